#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what the desktop reads
# there: the launcher entry is valid and runs the installed program, the
# project and store order extensions resolve to their types, and the icon
# draws.
set -euo pipefail
source_dir=$1
build_dir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

entry="$prefix/share/applications/zevadezode.desktop"
[[ -f "$entry" ]] || fail "no launcher entry installed"
desktop-file-validate "$entry" || fail "desktop-file-validate refused $entry"
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[[ -x "$prefix/bin/$program" ]] || fail "Exec names $program, which is not installed in bin"

mime="$prefix/share/mime"
[[ -f "$mime/packages/zevadezode.xml" ]] || fail "no MIME package installed"
update-mime-database "$mime" || fail "update-mime-database refused the package"
for ext in mesk6 drvq6 fnp6 fns6 mesk5 drvq5 fnp5 fns5 mesk4 drvq4 fnp4 fns4 mesk3 mesk2; do
  grep -q "^[0-9]*:application/x-zevadezode-project:\*\.$ext\$" "$mime/globs2" \
    || fail "*.$ext does not resolve to the project type"
done
grep -q "MimeType=application/x-zevadezode-project;" "$entry" || fail "the entry opens no projects"
for ext in mivoorder mivoorder2; do
  grep -q "^[0-9]*:application/x-zevadezode-store-order:\*\.$ext\$" "$mime/globs2" \
    || fail "*.$ext does not resolve to the store order type"
done
grep -q "MimeType=.*application/x-zevadezode-store-order;" "$entry" || fail "the entry opens no store orders"

icon="$prefix/share/icons/hicolor/scalable/apps/zevadezode.svg"
[[ -f "$icon" ]] || fail "no icon installed"
rsvg-convert -w 48 -h 48 "$icon" -o "$prefix/icon.png" || fail "the icon does not draw"
[[ -s "$prefix/icon.png" ]] || fail "the icon drew nothing"
