#!/usr/bin/env bash
# The Debian package as a user gets it: unpacked into a folder of its own (dpkg-deb -x), its
# binary names no folder of this tree, its desktop entry and metainfo validate, lintian finds
# no error, and the unpacked binary, with the source tree out of its reach, exports the same
# numbers as the development build and reads a chapter without any warning.
#   installed_package.sh <package.deb> <development orlamund> <scratch folder>
# Needs an X server (the labs draw with OpenGL).
set -euo pipefail
deb=$1 dev_app=$2 work=$3
fail() { echo "installed_package: $*" >&2; exit 1; }

[[ -s "$deb" ]] || fail "no package $deb (scripts/package makes it)"
rm -rf "$work"
mkdir -p "$work/root" "$work/home" "$work/empty"
dpkg-deb -x "$deb" "$work/root"
app="$work/root/usr/bin/orlamund"
[[ -x "$app" ]] || fail "no usr/bin/orlamund in $deb"

source_tree=$(cd "$(dirname "$0")/../.." && pwd)
if strings "$app" | grep -F -e "$source_tree" -e "/build/" >"$work/paths.txt"; then
  fail "the packaged binary names build folders: $(head -3 "$work/paths.txt")"
fi

desktop-file-validate "$work/root/usr/share/applications/org.orlamund.Orlamund.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.orlamund.Orlamund.metainfo.xml"
for needed in usr/share/orlamund/content/course.json usr/share/orlamund/assets/fonts/Inter-Variable.ttf \
              usr/share/orlamund/assets/models/laser_405.glb usr/share/orlamund/assets/math/exp1/index.json \
              usr/share/orlamund/data/lab/experiment-2 usr/share/man/man1/orlamund.1.gz \
              usr/share/doc/orlamund/copyright usr/share/mime/packages/org.orlamund.Orlamund.xml \
              usr/share/icons/hicolor/48x48/apps/org.orlamund.Orlamund.png \
              usr/share/icons/hicolor/scalable/apps/org.orlamund.Orlamund.svg; do
  [[ -e "$work/root/$needed" ]] || fail "the package lacks $needed"
done

lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
cat "$work/lintian.txt"
if grep -q '^E:' "$work/lintian.txt"; then
  fail "lintian reports errors"
fi

# A fresh user, no system data folder: only ../share/orlamund beside the binary is left.
run_installed() {
  (cd "$work/empty" && env -u ORLAMUND_ROOT HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
     XDG_DATA_DIRS="$work/empty" "$app" "$@")
}
link='lab:exp3?P1.enabled=1&P1.angle=22.5&data=2'
run_installed "$link" --export="$work/installed.csv" >"$work/installed.log" 2>&1 ||
  fail "the installed export failed: $(cat "$work/installed.log")"
XDG_DATA_HOME="$work/home/dev" "$dev_app" "$link" --export="$work/dev.csv" >"$work/dev.log" 2>&1 ||
  fail "the development export failed: $(cat "$work/dev.log")"
# Everything but the date of the export.
if ! diff <(grep -v '^# date:' "$work/dev.csv") <(grep -v '^# date:' "$work/installed.csv"); then
  fail "the installed build exports other numbers than the development build"
fi

run_installed --go=chapter:exp1:1 --shot="$work/chapter.png" >"$work/chapter.log" 2>&1 ||
  fail "the chapter screenshot failed: $(cat "$work/chapter.log")"
if grep -i -e "not found" -e "no content" -e "missing" -e "font" "$work/chapter.log"; then
  fail "the installed build misses course files"
fi
grep -q "screenshot $work/chapter.png -> ok" "$work/chapter.log" || fail "no screenshot line"
echo "installed_package: $(grep -c '^W:' "$work/lintian.txt") lintian warnings, no errors"
