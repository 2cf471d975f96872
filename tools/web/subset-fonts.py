#!/usr/bin/python3
"""Cuts the two Noto Sans CJK faces down to the characters the browser page can draw.

Kept: every character in the shipped content (assets/ and config/ text files: tables,
prefabs, texts) and in the game's own string literals (src/), the 3,755 common characters
of GB 2312 level 1 (what a player most likely types in a name), full-width and CJK
punctuation and printable ASCII. The Simplified Chinese face (collection face 2) of each
file is written as a plain OpenType font.

A second, small cut goes to OUT_DIR/start/: the characters of the content the page needs
before the login (the "start" files of tools/web/packs.json) and of the game's own strings,
with ASCII and the punctuation; the page starts with it and switches to the full cut once
that has arrived.

  subset-fonts.py SOURCE_ROOT FONT_DIR OUT_DIR
"""
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_SUFFIXES = {".json", ".txt", ".prefab", ".asset", ".csv", ".cpp", ".h", ".hpp", ".cc"}
FACES = (("NotoSansCJK-Regular.ttc", "NotoSansCJK-Regular.otf"),
         ("NotoSansCJK-Bold.ttc", "NotoSansCJK-Bold.otf"))
SIMPLIFIED_CHINESE_FACE = 2


def file_characters(path):
    if os.path.splitext(path)[1].lower() not in TEXT_SUFFIXES:
        return set()
    try:
        with open(path, encoding="utf-8") as f:
            return set(f.read())
    except (UnicodeDecodeError, OSError):
        return set()  # not a text file after all


def content_characters(root, tops=("assets", "config", "src")):
    chars = set()
    for top in tops:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                chars |= file_characters(os.path.join(folder, name))
    return chars


def start_characters(root):
    with open(os.path.join(root, "tools", "web", "packs.json"), encoding="utf-8") as f:
        start = json.load(f)["start"]
    chars = content_characters(root, ("src", "config"))
    for rel in start:
        chars |= file_characters(os.path.join(root, rel))
    return chars


def gb2312_level1():
    chars = set()
    for lead in range(0xB0, 0xD8):
        for trail in range(0xA1, 0xFF):
            try:
                chars.add(bytes((lead, trail)).decode("gb2312"))
            except UnicodeDecodeError:
                pass  # the unused cells at the end of row 55
    return chars


def with_punctuation(chars):
    chars = set(chars)
    chars.update(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0x3000, 0x3040))   # CJK punctuation
    chars.update(chr(c) for c in range(0xFF00, 0xFFF0))   # full-width forms
    chars.update("…—–·“”‘’•×÷√→←↑↓★☆♥❤")
    return {c for c in chars if c.isprintable() or c == " "}


def wanted_characters(root):
    return with_punctuation(content_characters(root) | gb2312_level1())


def cut(font_dir, source, chars, out):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = False
    font = TTFont(os.path.join(font_dir, source), fontNumber=SIMPLIFIED_CHINESE_FACE, lazy=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    font.save(out + ".part")
    os.replace(out + ".part", out)
    print(f"{os.path.relpath(out)}: {len(chars)} characters, {os.path.getsize(out)} bytes")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    root, font_dir, out_dir = sys.argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    chars = wanted_characters(root)
    start = with_punctuation(start_characters(root))
    os.makedirs(os.path.join(out_dir, "start"), exist_ok=True)
    for source, target in FACES:
        cut(font_dir, source, chars, os.path.join(out_dir, target))
        cut(font_dir, source, start, os.path.join(out_dir, "start", target))

if __name__ == "__main__":
    main()
