#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests in a clang build whose
# libraries carry AddressSanitizer and UndefinedBehaviorSanitizer, in a
# Turkish locale (a decimal comma, and case rules that differ from ASCII
# ones), with the GTK display's tests once more on a desktop scaled by two and
# on a headless Wayland compositor; then, in the optimised build
# scripts/run.sh starts the program from and in the "C" locale, the unit
# tests of the libraries below the user interface once more (a fault that
# shows only when optimised fails there), the real-file tables (only there)
# and the running program's tests.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh" --tests

# clang's AddressSanitizer also catches faults in stack frames that gcc's
# misses. Its libraries are shared ones: the test programs link only their own
# objects. The benchmarks are built by neither of the test command's builds.
asan="$root/build/asan"
# A folder configured for another compiler starts afresh: CMake would reset
# its cache and drop the options given here.
if [[ -f "$asan/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' "$asan/CMakeCache.txt"; then
    rm -rf "$asan"
fi
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DZV_SANITIZERS=ON -DZV_WERROR=ON -DZV_BUILD_BENCH=OFF -DZV_TEST_SET=units \
      -DZV_SHARED_LIBRARIES=ON >/dev/null
cmake --build "$asan"
echo "test: set-up and the sanitized build took $SECONDS s"
release=$(bash "$root/scripts/configure-run-build.sh" --program-tests)
build_start=$SECONDS
cmake --build "$release"
echo "test: the optimised build took $((SECONDS - build_start)) s"

# Full stacks for every allocation: the system libraries have no frame
# pointers, and the leak suppressions name the function inside them that
# loses the memory. GTK's dialogs allocate some 30 frames below the
# program's own, so the stacks are kept deeper than the default 30.
# The test programs but the display's switch to the fast unwinder: their calls
# into the libraries that lose memory are left out of the leak check
# (tests/CMakeLists.txt).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0:malloc_context_size=64
export LSAN_OPTIONS=suppressions=$root/tests/lsan_suppressions.txt
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# wait_for TEST...: waits (at most 10 s) until the test command succeeds.
wait_for() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    echo "test: gave up waiting for: $*" >&2
    return 1
}

# The GTK display's tests run against a real X server, and once more on a
# headless Wayland compositor: private ones, stopped when the script ends.
display_file=$(mktemp)
wayland_dir=$(mktemp -d)
chmod 700 "$wayland_dir"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
XDG_RUNTIME_DIR="$wayland_dir" weston --backend=headless-backend.so --socket=wayland-zv \
    --idle-time=0 --no-config >"$wayland_dir/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$xvfb_pid" "$weston_pid" 2>/dev/null || true; rm -rf "$display_file" "$wayland_dir"' EXIT
wait_for test -s "$display_file"
wait_for test -S "$wayland_dir/wayland-zv"
export DISPLAY=":$(head -n1 "$display_file")"
export ZV_REQUIRE_DISPLAY=1

# run_tests BUILD [NAME=VALUE...] [-- CTEST-OPTIONS...]: runs the suite of
# BUILD (all of it, unless options such as -R pick some) with the given
# variables added to the environment, one program more at once than there
# are cores: the longer ones wait on timers, servers and windows for part of
# their time.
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
    local start=$SECONDS
    env "${variables[@]}" ctest --test-dir "$build" --output-on-failure -j "$(($(nproc) + 1))" "$@"
    echo "test: that pass took $((SECONDS - start)) s"
}

# A number written in the user's locale instead of the "C" one fails here:
# Turkish writes a decimal comma, as German does, and its case rules differ
# from ASCII ones ("i" upper-cases to a dotted capital); some tests switch to
# a German locale themselves. The real-file tables (label real_file_table)
# measure what the readers draw beside a reference program's picture, not
# their memory: they run once, in the optimised build below, and draw their
# references once a run. Here the same readers' hostile-file and fault tests
# run under the sanitizers all the same (the rest of each test program).
run_tests "$asan" LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 -- -LE real_file_table
# Backing stores drawn at the display's density, input and screenshots in
# logical pixels.
run_tests "$asan" GDK_SCALE=2 -- -R 'test_platform_winsys_gtk$'
run_tests "$asan" XDG_RUNTIME_DIR="$wayland_dir" WAYLAND_DISPLAY=wayland-zv \
    ZV_REQUIRE_WAYLAND=1 -- -R 'test_platform_winsys_gtk_wayland$'
# The optimised build's unit tests: the code as users run it, with the
# real-file tables.
run_tests "$release" LANG=C LC_ALL=C -- -LE program
# The running program's tests run after the others, in the optimised build,
# where the program runs at the speed a user sees. Each waits on its own X
# server, on xdotool's paced input and on the program's redraws for most of
# its time: twice as many run at once as there are cores. Three times as
# many lost a click under load on two cores.
run_tests "$release" LANG=C LC_ALL=C -- -L program -j "$((2 * $(nproc)))"
