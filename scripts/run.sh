#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
build=$(bash "$root/scripts/configure-run-build.sh")
cmake --build "$build" --target zevadezode
exec "$build/app/zevadezode" "$@"
