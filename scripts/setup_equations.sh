#!/usr/bin/env bash
# Renders the equations of every chapter (the TeX in content/<chapter>/equations.json) to SVG
# images and assets/math/<chapter>/index.json, with MathJax from the npm registry installed
# into tools/equations/node_modules. Safe to run again: quick, and without Node, when no
# chapter's equations changed since they were last rendered.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tool="$root/tools/equations"

stale=()
for source in "$root"/content/*/equations.json; do
    [[ -e "$source" ]] || continue
    chapter="$(basename "$(dirname "$source")")"
    index="$root/assets/math/$chapter/index.json"
    if [[ ! -s "$index" || "$source" -nt "$index" || "$tool/render.mjs" -nt "$index" ||
          "$tool/package-lock.json" -nt "$index" ]]; then
        stale+=("$chapter")
    fi
done
((${#stale[@]})) || exit 0

if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    echo "setup_equations: needs node and npm (Debian packages nodejs and npm)" >&2
    exit 1
fi
# npm records the installed tree in node_modules/.package-lock.json.
if [[ ! -s "$tool/node_modules/.package-lock.json" || "$tool/package-lock.json" -nt "$tool/node_modules/.package-lock.json" ]]; then
    (cd "$tool" && npm ci --silent --no-audit --no-fund)
fi
node "$tool/render.mjs" "$root" "${stale[@]}"
