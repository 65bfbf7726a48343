#!/usr/bin/env bash
# Configures the program's own build (gcc, optimised, no sanitizers) in
# build/release and prints its folder; with --tests the tests are configured
# too. scripts/run.sh builds the program there; scripts/test.sh builds the
# tests beside it and runs them once in it, so the program started after the
# tests reuses every object they compiled. The benchmarks are left out: no
# test needs them, and the test command must stay quick on two cores.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/release"
# A folder configured for another compiler starts afresh: CMake would reset
# its cache and drop the options given here.
if [[ -f "$build/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*g++$' "$build/CMakeCache.txt"; then
    rm -rf "$build"
fi
tests=OFF
[[ "${1:-}" == "--tests" ]] && tests=ON
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
      -DZV_BUILD_TESTS=$tests -DZV_BUILD_BENCH=OFF >/dev/null
echo "$build"
