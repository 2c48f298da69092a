"""Freezes a font's lining figures into its character map, in place.

Qt 6.4 cannot ask a font for an OpenType feature, and Playfair Display's default digits are
old-style ones, which in the italic read as letters ("6o°", "Lı"). This points the digits 0-9 at
the glyphs that the font's `lnum` feature substitutes for them. A font without the feature
(already lining, like Inter and JetBrains Mono), or one whose digits are lining already, is left
untouched, so running it twice is harmless. Writes through a temporary name.

Usage: freeze_lining_figures.py FONT.ttf [FONT.ttf ...]
"""
import os
import sys

from fontTools.ttLib import TTFont

DIGITS = range(ord("0"), ord("9") + 1)


def lining_substitutions(font):
    if "GSUB" not in font:
        return {}
    gsub = font["GSUB"].table
    if gsub.FeatureList is None or gsub.LookupList is None:
        return {}
    indices = set()
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag == "lnum":
            indices.update(record.Feature.LookupListIndex)
    mapping = {}
    for index in sorted(indices):
        lookup = gsub.LookupList.Lookup[index]
        for table in lookup.SubTable:
            kind = lookup.LookupType
            if kind == 7:  # an extension wraps the real subtable
                kind = table.ExtensionLookupType
                table = table.ExtSubTable
            if kind == 1:
                mapping.update(table.mapping)
    return mapping


def freeze(path):
    font = TTFont(path)
    lining = lining_substitutions(font)
    changed = False
    for table in font["cmap"].tables:
        if not table.isUnicode():
            continue
        for code in DIGITS:
            glyph = table.cmap.get(code)
            if glyph in lining and lining[glyph] != glyph:
                table.cmap[code] = lining[glyph]
                changed = True
    if not changed:
        return False
    part = path + ".part"
    font.save(part)
    os.replace(part, path)
    return True


def main(paths):
    for path in paths:
        if freeze(path):
            print(f"setup_fonts: lining figures in {os.path.basename(path)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
