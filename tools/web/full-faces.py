#!/usr/bin/python3
"""Writes the whole Simplified Chinese face of each Noto Sans CJK file as a plain OpenType font
(for the browser page: fetched only when a player types a character that the packed cut of
the faces lacks, then kept in the browser's IndexedDB), and coverage.txt, the code point
ranges the regular face holds ("4e00-9fa5" per line, hexadecimal), which the page packs so the
game knows which characters the whole faces would bring.

  full-faces.py FONT_DIR OUT_DIR
"""
import os
import sys

from fontTools.ttLib import TTFont

FACES = (("NotoSansCJK-Regular.ttc", "NotoSansCJK-Regular.otf"),
         ("NotoSansCJK-Bold.ttc", "NotoSansCJK-Bold.otf"))
SIMPLIFIED_CHINESE_FACE = 2


def ranges(codepoints):
    out = []
    for cp in sorted(codepoints):
        if out and cp == out[-1][1] + 1:
            out[-1][1] = cp
        else:
            out.append([cp, cp])
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    font_dir, out_dir = sys.argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    coverage = None
    for source, target in FACES:
        font = TTFont(os.path.join(font_dir, source), fontNumber=SIMPLIFIED_CHINESE_FACE, lazy=True)
        if coverage is None:
            coverage = set(font.getBestCmap())
        out = os.path.join(out_dir, target)
        font.save(out + ".part")
        os.replace(out + ".part", out)
        print(f"{target}: {os.path.getsize(out)} bytes")
    with open(os.path.join(out_dir, "coverage.txt.part"), "w", encoding="ascii") as f:
        for first, last in ranges(coverage):
            f.write(f"{first:x}-{last:x}\n")
    os.replace(os.path.join(out_dir, "coverage.txt.part"), os.path.join(out_dir, "coverage.txt"))


if __name__ == "__main__":
    main()
