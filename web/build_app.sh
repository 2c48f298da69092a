#!/usr/bin/env bash
# The application half of scripts/web-build: assembles the resource root that the page
# preloads, builds the application with emscripten against Qt for WebAssembly, and puts the
# deployable files into build/web/site/.
#   web/build_app.sh QT_PREFIX NATIVE_BUILD_DIR JOBS
set -euo pipefail
qt=$1
native=$(cd "$2" 2>/dev/null && pwd || echo "$2")
jobs=$3
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/web
stage=$out/root
packed=$out/packed
site=$out/site

# Generated files (models, equation images, sample data) and the drawing renderer come from the
# native build as it is; nothing is built inside it.
prerender=$native/tools/svg_prerender
generated=$native/generated
if [[ ! -x "$prerender" || ! -d "$generated/assets/models" ]]; then
  echo "web-build: $native holds no built native tree (tools/svg_prerender, generated/); build it first (cmake --build $native)" >&2
  exit 1
fi

mkdir -p "$stage/data"
# Pre-rendered drawings are kept between runs; the renderer skips those that are current.
# Sources and generated files arrive in one pass each, so --delete never meets a folder that
# holds only kept drawings.
rsync -a --delete "$root/content/" "$stage/content/"
assets=("$root/assets/")
[[ -d "$generated/assets" ]] && assets+=("$generated/assets/")
rsync -a --delete --exclude '*.svg.png' "${assets[@]}" "$stage/assets/"
data=()
[[ -d "$root/data" ]] && data+=("$root/data/")
[[ -d "$generated/data" ]] && data+=("$generated/data/")
((${#data[@]})) && rsync -a --delete "${data[@]}" "$stage/data/"
find "$stage" -name '*.svg.png' | while read -r png; do
  [[ -f "${png%.png}" ]] || rm -f "$png"
done
QT_QPA_PLATFORM=offscreen "$prerender" "$stage" >/dev/null
# Only what the browser reads, fonts cut to the course's characters, drawings on a palette.
/usr/bin/python3 "$root/web/pack_root.py" "$stage" "$packed" "$root" >/dev/null

# A build tree made against another Qt cache (older inputs) starts afresh.
if [[ -f "$out/cmake/CMakeCache.txt" ]] && ! grep -q "^CMAKE_TOOLCHAIN_FILE:[A-Z]*=$qt/" "$out/cmake/CMakeCache.txt"; then
  rm -rf "$out/cmake"
fi
# Debian's emscripten finds its node modules only through NODE_PATH (set by web-build).
cmake -S "$root" -B "$out/cmake" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DORLAMUND_BUILD_TESTS=OFF -DORLAMUND_BUILD_BENCH=OFF \
  -DORLAMUND_WEB_ROOT="$packed" -DORLAMUND_WEB_OUTPUT="$out/app" >"$out/configure.log" 2>&1 \
  || { tail -30 "$out/configure.log" >&2; exit 1; }
cmake --build "$out/cmake" --parallel "$jobs" --target orlamund

"$root/web/make_site.sh" "$out/app" "$site"
echo "web-build: the course is in $site (copy it to any static web server, or serve it and open index.html)"
total_raw=0 total_gz=0
for file in "$site"/*; do
  [[ -f "$file" && $file != *.gz && $file != *.br ]] || continue
  raw=$(stat -c %s "$file")
  gz=$(stat -c %s "$file.gz" 2>/dev/null || stat -c %s "$file")
  total_raw=$((total_raw + raw)) total_gz=$((total_gz + gz))
  awk -v f="$(basename "$file")" -v r="$raw" -v g="$gz" 'BEGIN { printf "  %-16s %6.2f MB raw, %6.2f MB gzipped\n", f, r / 1048576, g / 1048576 }'
done
awk -v r="$total_raw" -v g="$total_gz" 'BEGIN { printf "  %-16s %6.2f MB raw, %6.2f MB gzipped\n", "in all", r / 1048576, g / 1048576 }'
