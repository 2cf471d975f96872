#!/usr/bin/python3
"""Writes tools/web/packs.json: the content files a new player's game opens before the login
("start") and on its way through the tutorial into the first levels and home ("game"), as
strace sees a test build open them on a fresh data folder (see make-packs.py).

  trace-packs.py --game build-dev/meowt
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUNS = {
    "start": ["--frames", "240"],
    "game": ["--press-login", "--follow-guide", "--frames", "3300"],
}


def opened(game, extra):
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "trace")
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", SDL_AUDIODRIVER="dummy")
        subprocess.run(["strace", "-f", "-qq", "-e", "trace=openat,open", "-o", trace, game, "--headless",
                        "--data-dir", os.path.join(tmp, "data"), "--assets", ROOT] + extra,
                       check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        found = set()
        prefix = ROOT + os.sep
        with open(trace, encoding="utf-8", errors="replace") as f:
            for line in f:
                if "ENOENT" in line:
                    continue
                m = re.search(r'"([^"]+)"', line)
                if m and m.group(1).startswith(prefix):
                    rel = os.path.relpath(m.group(1), ROOT)
                    if rel.startswith(("assets/", "config/")) and os.path.isfile(m.group(1)):
                        found.add(rel)
        return found


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--game", required=True, help="a test build of the game")
    args = ap.parse_args()
    start = opened(args.game, RUNS["start"])
    game = opened(args.game, RUNS["game"]) - start
    out = {"start": sorted(start), "game": sorted(game)}
    with open(os.path.join(ROOT, "tools", "web", "packs.json"), "w", encoding="utf-8") as f:
        json.dump(out, f, indent=1)
        f.write("\n")
    print(f"start: {len(start)} files, game: {len(game)} files")


if __name__ == "__main__":
    sys.exit(main())
