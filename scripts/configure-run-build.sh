#!/usr/bin/env bash
# Configures the program's own build (clang, optimised, no sanitizers) in
# build/release and prints its folder. With --tests every test is configured
# too; with --program-tests the running program's and the unit tests of the
# libraries below the user interface (platform to importexport), which is
# how scripts/test.sh builds it: every unit test runs in the sanitized build,
# and those once more where the code is optimised as users run it, since an
# uninitialised read or undefined behaviour that the sanitizers miss may show
# only there. The unit tests of the libraries above them (the user interface
# up to the online store) are left out here: with an empty compiler cache
# their own code takes minutes of processor time to compile, even
# unoptimised as the tests' code is in this build (tests/CMakeLists.txt), and
# their programs some 5 minutes to run, on two cores, where the test
# command's two builds alone take half its half hour. The program started after the tests reuses every object
# they compiled. The benchmarks are left out: no test needs them, and the
# test command must stay quick on two cores. clang, as in the sanitized
# build: it compiles the program in about 60 % of gcc's time.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/release"
# A folder configured for another compiler starts afresh: CMake would reset
# its cache and drop the options given here.
if [[ -f "$build/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' "$build/CMakeCache.txt"; then
    rm -rf "$build"
fi
tests=OFF
test_set=all
case "${1:-}" in
  --tests) tests=ON ;;
  --program-tests) tests=ON test_set=program-and-core ;;
esac
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DZV_BUILD_TESTS=$tests -DZV_TEST_SET=$test_set -DZV_BUILD_BENCH=OFF >/dev/null
echo "$build"
