#!/usr/bin/env bash
# Sets up, builds and runs every test: in a clang build with AddressSanitizer
# and UndefinedBehaviorSanitizer (in the environment's locale, then in a
# decimal-comma one), and once in the optimised build scripts/run.sh starts
# the program from.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"

# clang's AddressSanitizer also catches faults in stack frames that gcc's
# misses. The benchmarks are built by neither of the test command's builds.
asan="$root/build/asan"
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DZV_SANITIZERS=ON -DZV_WERROR=ON -DZV_BUILD_BENCH=OFF >/dev/null
cmake --build "$asan"
release=$(bash "$root/scripts/configure-run-build.sh")
cmake --build "$release"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan_suppressions.txt
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The GTK display's tests run against a real X server: a private Xvfb on a
# free display number, stopped when the script ends.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$display_file")"
export ZV_REQUIRE_DISPLAY=1

# run_tests BUILD [NAME=VALUE...] [-- CTEST-OPTIONS...]: runs the suite of
# BUILD (all of it, unless options such as -R pick some) with the given
# variables added to the environment.
run_tests() {
    local build=$1
    shift
    local variables=()
    while (($#)) && [[ $1 != -- ]]; do
        variables+=("$1")
        shift
    done
    (($#)) && shift
    echo "test: $(basename "$build") ${variables[*]} $*"
    env "${variables[@]}" ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
}

run_tests "$asan"
# A number written in the user's locale instead of the "C" one fails here.
run_tests "$asan" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
# Optimisation brings out reads of uninitialised values and other undefined
# behaviour that the sanitized build happens to hide.
run_tests "$release" LANG=C LC_ALL=C
