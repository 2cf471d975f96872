#!/usr/bin/python3
"""Splits the game's content into the browser page's packs and packs each one.

- start: what the loading panel and the login need (the files listed under "start" in
  tools/web/packs.json, every configuration file and table, and faces cut down to the
  characters of that content and of the game's own strings); the page waits for it before the
  game starts,
- game: what a new player meets next, through the tutorial into the first levels and home
  (the files listed under "game", and the faces with every character the page can draw); it
  loads in the background and the loading panel waits for it after the login,
- more: everything else (the decorate screen's other pictures, the atlas, the platform screens,
  later levels' art, sounds heard later); it loads after "game" and a panel that needs it opens
  once it has arrived.

Pictures are packed as palette PNGs from pngquant where that keeps them close to the original
(quality 85-98) and is smaller; the results are cached by content in $WEB_CACHE/png.
tools/web/trace-packs.py writes packs.json from the files the game opens on those paths.

The ranges of characters the whole faces hold (COVERAGE, from full-faces.py) go with the start
pack, so the game knows when a typed character is worth fetching them for.

  make-packs.py SOURCE_ROOT START_FONTS_DIR FULL_FONTS_DIR COVERAGE OUT_DIR
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys

PACKS = ("start", "game", "more")
FILE_PACKAGER = "/usr/share/emscripten/tools/file_packager.py"


def content_files(root):
    out = []
    for top in ("assets", "config"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                out.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(out)


def quantized(root, rel, cache):
    """The bytes to pack for a picture: pngquant's palette version when it is smaller."""
    src = os.path.join(root, rel)
    with open(src, "rb") as f:
        data = f.read()
    key = hashlib.sha256(data).hexdigest()
    hit = os.path.join(cache, key + ".png")
    miss = os.path.join(cache, key + ".keep")
    if os.path.exists(hit):
        return hit
    if os.path.exists(miss) or shutil.which("pngquant") is None:
        return src
    tmp = hit + ".part"
    r = subprocess.run(["pngquant", "--quality", "85-98", "--speed", "1", "--strip", "--skip-if-larger",
                        "--force", "--output", tmp, src], capture_output=True)
    if r.returncode == 0 and os.path.exists(tmp) and os.path.getsize(tmp) < len(data):
        os.replace(tmp, hit)
        return hit
    if os.path.exists(tmp):
        os.remove(tmp)
    open(miss, "w").close()
    return src


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    root, start_fonts, full_fonts, coverage, out = sys.argv[1:]
    with open(os.path.join(root, "tools", "web", "packs.json"), encoding="utf-8") as f:
        listed = json.load(f)
    files = content_files(root)
    known = set(files)
    start = {f for f in listed["start"] if f in known}
    start |= {f for f in files if f.startswith("config/") or f.startswith("assets/Resources/")}
    game = {f for f in listed["game"] if f in known} - start
    pack_of = {f: ("start" if f in start else "game" if f in game else "more") for f in files}
    cache = os.path.join(os.environ.get("WEB_CACHE") or os.path.expanduser("~/.cache/meowt-web"), "png")
    os.makedirs(cache, exist_ok=True)
    stage = os.path.join(out, "pack-stage")
    shutil.rmtree(stage, ignore_errors=True)
    counts = {p: 0 for p in PACKS}
    for rel in files:
        pack = pack_of[rel]
        dst = os.path.join(stage, pack, "meowt", rel)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        src = quantized(root, rel, cache) if rel.lower().endswith(".png") else os.path.join(root, rel)
        shutil.copyfile(src, dst)
        counts[pack] += 1
    for pack, fonts, folder in (("start", start_fonts, "fonts/start"), ("game", full_fonts, "fonts")):
        for name in sorted(os.listdir(fonts)):
            if name.endswith(".otf"):
                dst = os.path.join(stage, pack, "meowt", folder, name)
                os.makedirs(os.path.dirname(dst), exist_ok=True)
                shutil.copyfile(os.path.join(fonts, name), dst)
                counts[pack] += 1
    dst = os.path.join(stage, "start", "meowt", "fonts", "coverage.txt")
    shutil.copyfile(coverage, dst)
    counts["start"] += 1
    for pack in PACKS:
        # Written with the rest of the pack: the game knows the pack has arrived when it is there.
        marker = os.path.join(stage, pack, "meowt", "packs", pack + ".ready")
        os.makedirs(os.path.dirname(marker), exist_ok=True)
        open(marker, "w").close()
        r = subprocess.run([sys.executable, FILE_PACKAGER, os.path.join(out, pack + ".data"),
                            "--preload", os.path.join(stage, pack, "meowt") + "@/meowt",
                            "--js-output=" + os.path.join(out, pack + ".js"), "--no-node"],
                           capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit(f"make-packs: packing {pack} failed: {r.stderr.strip()}")
        print(f"{pack}: {counts[pack]} files, {os.path.getsize(os.path.join(out, pack + '.data')):,} bytes")


if __name__ == "__main__":
    main()
