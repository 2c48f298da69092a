#!/usr/bin/env bash
# The application half of scripts/web-build: assembles the resource root that the page
# preloads, then builds the application with emscripten against Qt for WebAssembly.
#   web/build_app.sh QT_PREFIX NATIVE_BUILD_DIR JOBS
set -euo pipefail
qt=$1
native=$(cd "$2" 2>/dev/null && pwd || echo "$2")
jobs=$3
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/web
stage=$out/root

# Generated files come from the native build's generated/ folder when it has one; until then
# they live in the source tree (assets/models, assets/math, data/lab).
if [[ ! -f "$native/build.ninja" && ! -f "$native/Makefile" ]]; then
  echo "web-build: no native build in $native (run ./test or cmake --preset dev first, or pass --native=DIR)" >&2
  exit 1
fi
cmake --build "$native" --target svg_prerender >/dev/null
generated=$native/generated

manifest() { [[ -d "$stage" ]] && (cd "$stage" && find . -type f ! -name .stamp -printf '%P %s %T@\n' | sort) | sha256sum || true; }
before=$(manifest)
mkdir -p "$stage"
# Pre-rendered drawings are kept between runs; the renderer skips those that are current.
rsync -a --delete "$root/content/" "$stage/content/"
rsync -a --delete --exclude '*.svg.png' "$root/assets/" "$stage/assets/"
mkdir -p "$stage/data"
if [[ -d "$root/data" ]]; then rsync -a --delete "$root/data/" "$stage/data/"; fi
for part in assets data; do
  if [[ -d "$generated/$part" ]]; then rsync -a "$generated/$part/" "$stage/$part/"; fi
done
find "$stage" -name '*.svg.png' | while read -r png; do
  [[ -f "${png%.png}" ]] || rm -f "$png"
done
if ! compgen -G "$stage/assets/models/*.glb" >/dev/null; then
  echo "web-build: no 3D models in $generated/assets/models or assets/models (build the native tree first)" >&2
  exit 1
fi
QT_QPA_PLATFORM=offscreen "$native/tools/svg_prerender" "$stage" >/dev/null
after=$(manifest)
if [[ "$before" != "$after" || ! -f "$stage/.stamp" ]]; then
  touch "$stage/.stamp"
fi

# Debian's emscripten finds its node modules only through NODE_PATH (set by web-build).
cmake -S "$root" -B "$out/cmake" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DORLAMUND_BUILD_TESTS=OFF -DORLAMUND_BUILD_BENCH=OFF \
  -DORLAMUND_WEB_ROOT="$stage" -DORLAMUND_WEB_OUTPUT="$out" >"$out/configure.log" 2>&1 \
  || { tail -30 "$out/configure.log" >&2; exit 1; }
cmake --build "$out/cmake" --parallel "$jobs" --target orlamund

echo "web-build: the course is in $out (serve it, then open index.html)"
for file in orlamund.wasm orlamund.data orlamund.js; do
  raw=$(stat -c %s "$out/$file")
  gz=$(gzip -9 -c "$out/$file" | wc -c)
  awk -v f="$file" -v r="$raw" -v g="$gz" 'BEGIN { printf "  %-14s %6.1f MB raw, %6.1f MB gzipped\n", f, r / 1048576, g / 1048576 }'
done
