#!/usr/bin/python3
"""Makes the resource root the page downloads from the assembled one (web/build_app.sh):
only the files the browser edition reads, fonts cut down to the characters the course can show
and drawings reduced to a palette. Files are redone only when their source is newer.

    web/pack_root.py STAGE PACKED SOURCE_TREE

STAGE holds content/, assets/ and data/ with the drawings pre-rendered beside their SVG
sources; PACKED is written; SOURCE_TREE is scanned for the characters of the course's text and
of the application's own strings. Prints "changed" when PACKED changed.
"""
import re
import shutil
import subprocess
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

# Ranges kept whether or not a text names them: what numbers, units, names and the notation of
# states can be made of at run time (a formatted number, a ket typed by the engine): Latin-1,
# Greek, punctuation, super- and subscripts, arrows, mathematical operators, angle brackets.
KEPT_RANGES = [
    (0x20, 0x7E), (0xA0, 0xFF), (0x370, 0x3FF), (0x2000, 0x206F), (0x2070, 0x209F),
    (0x2190, 0x21FF), (0x2200, 0x22FF), (0x27E8, 0x27EF), (0xFFFD, 0xFFFD),
]
TEXT_SUFFIXES = {'.json', '.md', '.txt', '.html', '.cpp', '.h', '.csv'}
ESCAPES = [re.compile(r'\\u([0-9a-fA-F]{4})'), re.compile(r'\\U([0-9a-fA-F]{8})'),
           re.compile(r'QChar\(\s*0x([0-9a-fA-F]+)\s*\)'), re.compile(r'char16_t\(\s*0x([0-9a-fA-F]+)\s*\)'),
           re.compile(r'char32_t\(\s*0x([0-9a-fA-F]+)\s*\)'), re.compile(r'&#x([0-9a-fA-F]+);')]


def course_characters(tree: Path) -> set[int]:
    characters = set()
    for low, high in KEPT_RANGES:
        characters.update(range(low, high + 1))
    for folder in ('content', 'data', 'src', 'assets'):
        for path in (tree / folder).rglob('*'):
            if path.suffix not in TEXT_SUFFIXES or not path.is_file():
                continue
            text = path.read_text(encoding='utf-8', errors='ignore')
            characters.update(ord(c) for c in text)
            for pattern in ESCAPES:
                characters.update(int(code, 16) for code in pattern.findall(text))
    return characters


def subset_font(source: Path, target: Path, characters: set[int]) -> None:
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.notdef_outline = True
    options.glyph_names = False
    font = TTFont(str(source))
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters & set(font.getBestCmap()))
    subsetter.subset(font)
    font.save(str(target))


def quantise_png(source: Path, target: Path) -> None:
    shutil.copyfile(source, target)
    # Line drawings and equations look the same with a palette; pngquant leaves a file alone
    # (status 98/99) when it cannot keep the quality asked for.
    subprocess.run(['pngquant', '--quality=80-100', '--speed=3', '--strip', '--force', '--skip-if-larger',
                    '--output', str(target), '--', str(source)], check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def wanted(stage: Path) -> dict[Path, Path]:
    """Relative path in PACKED -> file in STAGE."""
    files = {}
    for path in stage.rglob('*'):
        if not path.is_file() or path.name == '.stamp':
            continue
        relative = path.relative_to(stage)
        # A drawing ships as its pre-rendered picture; the browser never reads the source.
        if path.suffix in ('.svg', '.svgz') and path.with_name(path.name + '.png').exists():
            continue
        files[relative] = path
    return files


def main() -> int:
    stage, packed, tree = (Path(a).resolve() for a in sys.argv[1:4])
    packed.mkdir(parents=True, exist_ok=True)
    files = wanted(stage)
    changed = False
    characters = course_characters(tree)
    # A new character in the course makes every font again.
    record = packed.parent / (packed.name + '.characters')
    known = ''.join(map(chr, sorted(characters)))
    fonts_current = record.exists() and record.read_text(encoding='utf-8') == known
    for relative, source in sorted(files.items()):
        target = packed / relative
        font = source.suffix in ('.ttf', '.otf')
        if target.exists() and target.stat().st_mtime >= source.stat().st_mtime and (fonts_current or not font):
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        if font:
            subset_font(source, target, characters)
        elif source.suffix == '.png':
            quantise_png(source, target)
        else:
            shutil.copy2(source, target)
        changed = True
    for path in sorted(packed.rglob('*'), reverse=True):
        relative = path.relative_to(packed)
        if path.is_file() and relative not in files:
            path.unlink()
            changed = True
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()
    record.write_text(known, encoding='utf-8')
    # Beside the folder, not in it: the page would download it too.
    stamp = packed.parent / (packed.name + '.stamp')
    if changed or not stamp.exists():
        stamp.touch()
        print('changed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
