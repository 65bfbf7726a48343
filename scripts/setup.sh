#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are missing;
# with --tests also those of scripts/packages-test.txt and the locales the
# tests run under. Quiet and quick when everything is already there.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
lists=("$here/packages.txt")
tests=false
if [[ "${1:-}" == "--tests" ]]; then
  tests=true
  lists+=("$here/packages-test.txt")
fi

wanted=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  wanted+=("$pkg")
done < <(cat "${lists[@]}")
# One dpkg query for the whole list (a query a package took some seconds);
# a package dpkg does not know counts as missing.
declare -A installed=()
while read -r name status; do
  [[ "$status" == "install ok installed" ]] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for pkg in "${wanted[@]}"; do
  [[ -n "${installed[$pkg]:-}" ]] || missing+=("$pkg")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

$tests || exit 0

# The test command runs the suite once more under a Turkish locale (a decimal
# comma, and case rules that differ from ASCII ones); some tests switch to a
# German one themselves.
for test_locale in de_DE.UTF-8 tr_TR.UTF-8; do
  name=${test_locale%%.*}
  locale -a 2>/dev/null | grep -qix "$name\.utf-\?8" && continue
  echo "setup: generating the $test_locale locale"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  entry="$test_locale UTF-8"
  if grep -qx "# *$entry" /etc/locale.gen 2>/dev/null; then
    $sudo sed -i "s/^# *$entry\$/$entry/" /etc/locale.gen
  elif ! grep -qx "$entry" /etc/locale.gen 2>/dev/null; then
    echo "$entry" | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen >/dev/null
done
