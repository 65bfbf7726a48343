#!/usr/bin/env bash
# Runs a command with a desktop keyring of its own: a private session bus and
# a keyring daemon whose files live in a scratch folder, both gone afterwards.
# ZV_REQUIRE_KEYRING tells the tests that a keyring must answer.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_RUNTIME_DIR="$scratch" XDG_DATA_HOME="$scratch/data" \
       XDG_CONFIG_HOME="$scratch/config" ZV_REQUIRE_KEYRING=1
exec dbus-run-session -- bash -c '
  eval "$(printf keyring-password | gnome-keyring-daemon --unlock --components=secrets)"
  exec "$@"' keyring "$@"
