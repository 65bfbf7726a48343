#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
build="$root/build/asan"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZERS=ON -DZV_WERROR=ON >/dev/null
cmake --build "$build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0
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
cd "$build"
ctest --output-on-failure -j "$(nproc)"
# Once more, same build, under a decimal-comma locale: a number written in the
# user's locale instead of the "C" one fails here.
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ctest --output-on-failure -j "$(nproc)"
# And under a locale whose case rules are not ASCII's (a dotted capital I):
# text of the system's own folded with the user's locale fails here.
LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 ctest --output-on-failure -j "$(nproc)"
