#!/usr/bin/env python3
"""Measures the game's own memory per screen and prints the table of docs/performance.md.

  tools/perf/memory.py [--release build/meowt] [--dev build-dev/meowt]
                       [--baseline build/tools/window_baseline] [--settle 8] [--skip-autoplay]

Everything runs in one go, on one private Xvfb server (real windows, the software GL driver),
one program at a time so that no two share pages while they are measured:

  * the baseline: tools/perf/window_baseline, a bare SDL window with the game's GL renderer
    presenting a cleared frame at 120 frames a second; what SDL, the GL driver (libLLVM among
    it) and the window system cost any program;
  * the game on each screen: the loading panel of a fresh install and home of a mid-game player
    (release build), combat on the 210-cat board of bench/fixtures/Level70_210Cats.json, the
    decorate screen with the toy list open and the atlas (optimised test build: --level and
    --decorate are test-build options);
  * for each: resident memory (VmRSS) and the proportional set size (Pss from smaps_rollup,
    shared library pages split between the programs using them), the median of samples taken
    every 0.25 s over 3 s once the screen has settled (--settle seconds after start), and the
    peak (VmHWM). The game's own share is its figure minus the baseline's. The textures live at
    that moment come from the engine's census line ("Textures: N live, X MB") in the log;
  * headless autoplay of levels 1 to 70 (test build): resident memory after each level; flat
    means the last levels cost what the first ones did.

The combat board is played through a content folder of links to assets/, with level 70 of the
first level group replaced by the fixture (--level 70 then opens it); nothing in assets/ changes.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "xvfb"))
sys.path.insert(0, os.path.join(ROOT, "tools", "perf"))
from window_play import start_xvfb  # noqa: E402
from measure import machine, prepare_home  # noqa: E402

ENV = dict(os.environ, SDL_AUDIODRIVER="dummy")
FIXTURE = os.path.join(ROOT, "bench", "fixtures", "Level70_210Cats.json")


def read_kib(path, field):
    try:
        with open(path) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def sample(pid):
    """(RSS, PSS, peak) of a live process in MiB, or None when it has gone."""
    rss = read_kib(f"/proc/{pid}/status", "VmRSS")
    hwm = read_kib(f"/proc/{pid}/status", "VmHWM")
    pss = read_kib(f"/proc/{pid}/smaps_rollup", "Pss")
    if rss is None or pss is None:
        return None
    return rss / 1024.0, pss / 1024.0, (hwm or rss) / 1024.0


def fixture_content_root():
    """A content folder that is assets/ and config/ by links, with level 70 the 210-cat fixture."""
    root = tempfile.mkdtemp(prefix="meowt-perf-content-")
    os.symlink(os.path.join(ROOT, "config"), os.path.join(root, "config"))
    os.makedirs(os.path.join(root, "assets", "Assets", "Levels"))
    os.symlink(os.path.join(ROOT, "assets", "Resources"), os.path.join(root, "assets", "Resources"))
    for name in os.listdir(os.path.join(ROOT, "assets", "Assets")):
        if name != "Levels":
            os.symlink(os.path.join(ROOT, "assets", "Assets", name), os.path.join(root, "assets", "Assets", name))
    levels = os.path.join(ROOT, "assets", "Assets", "Levels")
    for name in os.listdir(levels):
        shutil.copy(os.path.join(levels, name), os.path.join(root, "assets", "Assets", "Levels", name))
    group = os.path.join(root, "assets", "Assets", "Levels", "CombatLevelDataGroup_0.asset")
    with open(group, encoding="utf-8") as f:
        data = json.load(f)
    with open(FIXTURE, encoding="utf-8") as f:
        fixture = f.read().strip()
    if json.loads(fixture).get("m_GameID") != 70 or json.loads(data["m_GameDataLists"][69]).get("m_GameID") != 70:
        raise RuntimeError("the fixture or the first level group no longer holds level 70 at place 70")
    data["m_GameDataLists"][69] = fixture
    with open(group, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=2)
    return root


def last_census(data):
    try:
        with open(os.path.join(data, "logs", "meowt.log"), encoding="utf-8", errors="replace") as f:
            lines = [line for line in f if "Textures: " in line]
    except OSError:
        return None
    return lines[-1].split("Textures: ", 1)[1].strip() if lines else None


def measure_window(cmd, env, settle):
    """Starts `cmd`, waits `settle` s, samples 3 s; returns (rss, pss, peak) medians in MiB."""
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        samples = []
        for _ in range(12):
            s = sample(proc.pid)
            if s is not None:
                samples.append(s)
            time.sleep(0.25)
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    if not samples:
        return None, None, None
    return (statistics.median(s[0] for s in samples), statistics.median(s[1] for s in samples),
            max(s[2] for s in samples))


def screens(args, env):
    content = fixture_content_root()
    stats = ["--frame-stats", "120"]
    cases = [
        ("loading panel, fresh install (release)", args.release, None, []),
        ("home, mid-game player (release)", args.release, "home", []),
        ("combat, 210-cat fixture board, idle (test build, --level 70)", args.dev, None,
         ["--assets", content, "--level", "70"]),
        ("home, mid-game player (test build, for the two rows below)", args.dev, "home", []),
        ("decorate, toy list open (test build, --decorate toy)", args.dev, "home", ["--decorate", "toy"]),
        ("atlas, decorations tab (test build, --decorate atlas)", args.dev, "home", ["--decorate", "atlas"]),
    ]
    rows = []
    try:
        base = measure_window([args.baseline], env, args.settle)
        rows.append(("baseline: bare SDL + GL window (tools/perf/window_baseline)", base, None))
        for name, binary, kind, extra in cases:
            data = prepare_home(args.dev) if kind == "home" else tempfile.mkdtemp(prefix="meowt-perf-")
            figures = measure_window([binary, "--data-dir", data] + stats + extra, env, args.settle)
            rows.append((name, figures, last_census(data)))
            shutil.rmtree(data, ignore_errors=True)
    finally:
        shutil.rmtree(content, ignore_errors=True)
    return base, rows


def autoplay(dev):
    """Headless bot over levels 1-70: (level, RSS MiB) after each level and the peak."""
    data = tempfile.mkdtemp(prefix="meowt-perf-bot-")
    proc = subprocess.Popen([dev, "--headless", "--data-dir", data, "--autoplay", "1-70"], env=ENV,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    after = []
    peak = 0.0
    for line in proc.stdout:
        if line.startswith("level "):
            s = sample(proc.pid)
            if s is not None:
                after.append((int(line.split()[1]), s[0]))
                peak = max(peak, s[2])
    proc.wait()
    shutil.rmtree(data, ignore_errors=True)
    return after, peak


def fmt(v):
    return "–" if v is None else f"{v:.1f}"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--release", default=os.path.join(ROOT, "build", "meowt"))
    ap.add_argument("--dev", default=os.path.join(ROOT, "build-dev", "meowt"))
    ap.add_argument("--baseline", default=os.path.join(ROOT, "build", "tools", "window_baseline"))
    ap.add_argument("--settle", type=float, default=8.0)
    ap.add_argument("--skip-autoplay", action="store_true")
    args = ap.parse_args()

    print("## Machine\n")
    print("\n".join(machine()))
    xvfb, display = start_xvfb("540x960")
    env = dict(ENV, DISPLAY=display, SDL_VIDEODRIVER="x11")
    try:
        base, rows = screens(args, env)
    finally:
        xvfb.terminate()
        xvfb.wait()
    load = os.getloadavg()
    print(f"\n## The game's own memory (windows under Xvfb; load after the run {load[0]:.1f} / {load[1]:.1f} / {load[2]:.1f})\n")
    print("| screen | RSS (MiB) | own: RSS − baseline | PSS (MiB) | own: PSS − baseline | peak RSS | textures live |")
    print("| --- | --- | --- | --- | --- | --- | --- |")
    for i, (name, (rss, pss, peak), census) in enumerate(rows):
        own = ("", "") if i == 0 else (fmt(None if rss is None or base[0] is None else rss - base[0]),
                                       fmt(None if pss is None or base[1] is None else pss - base[1]))
        print(f"| {name} | {fmt(rss)} | {own[0]} | {fmt(pss)} | {own[1]} | {fmt(peak)} | {census or ''} |")
    if not args.skip_autoplay:
        after, peak = autoplay(args.dev)
        print("\n## Headless autoplay, levels 1-70 (test build)\n")
        if after:
            picks = [a for a in after if a[0] in (1, 10, 20, 30, 40, 50, 60, 70)]
            print("| after level | " + " | ".join(str(level) for level, _ in picks) + " | peak |")
            print("| --- " * (len(picks) + 2) + "|")
            print("| RSS (MiB) | " + " | ".join(f"{rss:.0f}" for _, rss in picks) + f" | {peak:.0f} |")
        else:
            print("the bot printed no level lines")
    return 0


if __name__ == "__main__":
    sys.exit(main())
