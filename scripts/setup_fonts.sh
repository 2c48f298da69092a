#!/usr/bin/env bash
# Puts the application's fonts into assets/fonts/. Safe to run again: files already there are kept.
#
# Qt 6.4 draws only the default instance of a variable font that the application loads, so beside
# each variable file this also writes static instances at the weights the theme uses
# (<name>-Medium.ttf, <name>-SemiBold.ttf, <name>-Bold.ttf next to <name>-Variable.ttf).
#
# Every file written here gets lining figures frozen into its character map
# (freeze_lining_figures.py); the stamp .lining-figures says that the fonts in place have them.
#
# Needs Debian's fonts-inter-variable, fonts-jetbrains-mono, fonts-dejavu-core, python3-fonttools
# and python3-brotli, and npm.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dest="$root/assets/fonts"
debian_fonts=/usr/share/fonts/truetype
playfair_package=@fontsource-variable/playfair-display@5.3.0
# Debian's interpreter, which has fonttools; a python3 of pyenv or a venv earlier on PATH may not.
python=/usr/bin/python3

weight_names=(Medium SemiBold Bold)
weight_values=(500 600 700)

wanted=(Inter-Variable.ttf OrlamundDisplay-Variable.ttf OrlamundDisplay-Italic-Variable.ttf
        JetBrainsMono-Variable.ttf DejaVuSans.ttf Symbola.ttf)
for variable in Inter-Variable.ttf OrlamundDisplay-Variable.ttf OrlamundDisplay-Italic-Variable.ttf \
                JetBrainsMono-Variable.ttf; do
    for name in "${weight_names[@]}"; do
        wanted+=("${variable/Variable/$name}")
    done
done

stamp="$dest/.lining-figures"

missing=0
for file in "${wanted[@]}"; do
    [[ -s "$dest/$file" ]] || missing=1
done
[[ -f "$stamp" ]] || missing=1
if (( missing == 0 )); then
    exit 0
fi

mkdir -p "$dest"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

freeze_lining() { "$python" "$root/scripts/freeze_lining_figures.py" "$@"; }

fonttools_ok() { "$python" -c 'import fontTools.varLib.instancer, brotli' 2>/dev/null; }
if ! fonttools_ok; then
    echo "setup_fonts: $python needs the Debian packages python3-fonttools and python3-brotli" >&2
    exit 1
fi

# Copies through a temporary name so that an interrupted run leaves no half-written font.
install_file() {
    local source="$1" target="$dest/$2"
    [[ -s "$target" ]] && return 0
    if [[ ! -s "$source" ]]; then
        echo "setup_fonts: missing $source" >&2
        exit 1
    fi
    cp "$source" "$target.part"
    freeze_lining "$target.part"
    mv "$target.part" "$target"
}

# Writes the static instances of one variable file at the theme's weights.
install_instances() {
    local variable="$1" i target
    for i in "${!weight_names[@]}"; do
        target="$dest/${variable/Variable/${weight_names[$i]}}"
        [[ -s "$target" ]] && continue
        "$python" -m fontTools.varLib.instancer --quiet --update-name-table \
            -o "$target.part" "$dest/$variable" "wght=${weight_values[$i]}"
        freeze_lining "$target.part"
        mv "$target.part" "$target"
    done
}

# Decodes a WOFF2 file into a plain TrueType file under the family name given. Playfair Display
# reserves its name for the original (SIL OFL, Reserved Font Name), and a decoded, instanced file
# with frozen figures is a modified version: it must carry a name of its own. Only the names the
# family is known by change; the copyright and licence records stay as they are.
install_woff2() {
    local source="$1" target="$dest/$2" original="$3" renamed="$4"
    [[ -s "$target" ]] && return 0
    "$python" - "$source" "$target.part" "$original" "$renamed" <<'PY'
import sys
from fontTools.ttLib import TTFont
source, target, original, renamed = sys.argv[1:5]
FAMILY_NAMES = {1, 3, 4, 6, 16, 18, 21, 25}  # family, unique id, full, PostScript, typographic, variations prefix
font = TTFont(source)
font.flavor = None
for record in font["name"].names:
    if record.nameID in FAMILY_NAMES:
        text = record.toUnicode()
        record.string = text.replace(original, renamed).replace(original.replace(" ", ""), renamed.replace(" ", ""))
font.save(target)
PY
    freeze_lining "$target.part"
    mv "$target.part" "$target"
}

# Files of checkouts from before the display family had a name of its own: nothing may ship them.
rm -f "$dest"/PlayfairDisplay-*.ttf

# Fonts cut before their figures were frozen are mended in place, so that nothing is cut twice.
if [[ ! -f "$stamp" ]]; then
    shopt -s nullglob
    freeze_lining "$dest"/*.ttf
    shopt -u nullglob
fi

# The roman file carries the weight axis alone; Inter.var.ttf also has a slant axis.
install_file "$debian_fonts/inter-vf/Inter-roman.var.ttf" Inter-Variable.ttf
install_instances Inter-Variable.ttf

install_file "$debian_fonts/dejavu/DejaVuSans.ttf" DejaVuSans.ttf
# Last resort for the few symbols DejaVu Sans lacks (the circled i of the note callouts).
install_file "$debian_fonts/ancient-scripts/Symbola_hint.ttf" Symbola.ttf

# Debian ships JetBrains Mono as static instances only: the regular one stands in for the
# variable file's default instance.
install_file "$debian_fonts/jetbrains-mono/JetBrainsMono-Regular.ttf" JetBrainsMono-Variable.ttf
for name in "${weight_names[@]}"; do
    install_file "$debian_fonts/jetbrains-mono/JetBrainsMono-$name.ttf" "JetBrainsMono-$name.ttf"
done

if [[ ! -s "$dest/OrlamundDisplay-Variable.ttf" || ! -s "$dest/OrlamundDisplay-Italic-Variable.ttf" ]]; then
    (cd "$work" && npm pack --silent "$playfair_package" >/dev/null)
    tar -xzf "$work"/*.tgz -C "$work"
    files="$work/package/files"
    install_woff2 "$files/playfair-display-latin-wght-normal.woff2" OrlamundDisplay-Variable.ttf \
        "Playfair Display" "Orlamund Display"
    install_woff2 "$files/playfair-display-latin-wght-italic.woff2" OrlamundDisplay-Italic-Variable.ttf \
        "Playfair Display" "Orlamund Display"
fi
install_instances OrlamundDisplay-Variable.ttf
install_instances OrlamundDisplay-Italic-Variable.ttf
touch "$stamp"

echo "setup_fonts: fonts ready in $dest"
