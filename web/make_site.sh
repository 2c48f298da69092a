#!/usr/bin/env bash
# The deployable folder of the browser edition, made from the linker's output: the page, its
# script, the optimised wasm, the preloaded data, a favicon, the offline service worker, an
# example server configuration, and a gzip and a brotli copy beside every file.
#   web/make_site.sh APP_DIR SITE_DIR
set -euo pipefail
app=$1
site=$2
web=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$site"

newer() { [[ ! -f "$2" || "$1" -nt "$2" ]]; }

if newer "$app/orlamund.wasm" "$site/orlamund.wasm"; then
  # Emscripten's release link optimises for speed; the download matters more here.
  wasm-opt -Oz --enable-mutable-globals --enable-sign-ext --enable-bulk-memory \
    "$app/orlamund.wasm" -o "$site/orlamund.wasm.tmp"
  mv "$site/orlamund.wasm.tmp" "$site/orlamund.wasm"
fi
newer "$app/orlamund.data" "$site/orlamund.data" && cp "$app/orlamund.data" "$site/orlamund.data"
# The file packager writes the build folder's absolute path into the script.
sed "s|$(dirname "$app")/[^'\"]*/orlamund\.data|orlamund.data|g" "$app/orlamund.js" >"$site/orlamund.js.tmp"
cmp -s "$site/orlamund.js.tmp" "$site/orlamund.js" 2>/dev/null && rm "$site/orlamund.js.tmp" \
  || mv "$site/orlamund.js.tmp" "$site/orlamund.js"

# The edition: new files get new addresses, so no cache keeps an old one.
version=$(cat "$site/orlamund.js" "$site/orlamund.wasm" "$site/orlamund.data" | sha256sum | cut -c1-12)
sizes=$(printf '{"version":"%s","orlamund.wasm":%d,"orlamund.data":%d}' "$version" \
          "$(stat -c %s "$site/orlamund.wasm")" "$(stat -c %s "$site/orlamund.data")")
place() { # template, target: written only when its text changes
  local text
  text=$(sed -e "s|@ORLAMUND_FILES@|$sizes|g" -e "s|@ORLAMUND_VERSION@|$version|g" "$1")
  [[ -f "$2" && "$(cat "$2")" == "$text" ]] || printf '%s\n' "$text" >"$2"
}
place "$web/index.html" "$site/index.html"
place "$web/sw.js" "$site/sw.js"
place "$web/favicon.svg" "$site/favicon.svg"
place "$web/server/htaccess" "$site/.htaccess"

for file in index.html orlamund.js orlamund.wasm orlamund.data sw.js favicon.svg; do
  newer "$site/$file" "$site/$file.gz" && gzip -9 -n -c "$site/$file" >"$site/$file.gz"
  newer "$site/$file" "$site/$file.br" && brotli -q 11 -f -o "$site/$file.br" "$site/$file"
done
# Nothing else belongs to the site.
find "$site" -mindepth 1 -maxdepth 1 ! -name .htaccess ! -name 'index.html*' ! -name 'orlamund.*' \
  ! -name 'sw.js*' ! -name 'favicon.svg*' -exec rm -rf {} +
