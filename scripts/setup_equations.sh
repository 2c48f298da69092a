#!/usr/bin/env bash
# Installs MathJax from the npm registry into tools/equations/node_modules, for the build to
# render the equations of every chapter (tools/equations/render.mjs). Safe to run again: quick,
# and without npm, when the installed tree matches package-lock.json.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tool="$root/tools/equations"

# A source archive (scripts/dist) holds every chapter's equations rendered already.
prerendered=1
for source in "$root"/content/*/equations.json; do
    chapter=$(basename "$(dirname "$source")")
    [[ -s "$root/assets/math/$chapter/index.json" ]] || prerendered=0
done
if ((prerendered)); then
    exit 0
fi

# npm records the installed tree in node_modules/.package-lock.json.
installed="$tool/node_modules/.package-lock.json"
if [[ -s "$installed" && ! "$tool/package-lock.json" -nt "$installed" ]]; then
    exit 0
fi
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    echo "setup_equations: needs node and npm (Debian packages nodejs and npm)" >&2
    exit 1
fi
(cd "$tool" && npm ci --silent --no-audit --no-fund)
