#!/usr/bin/env python3
"""Kills the real game with SIGKILL at random moments, many times, and checks every restart.

Each life runs the test build's bot on the saved data over the local game platform
(`meowt --headless --autoplay 1-N --on-saves`): it signs in, runs the start-up cloud sync,
then wins level after level from the saved level, uploading the cloud archive after each, and
prints a line per level won once the win is saved. The life is killed after a random time
(start-up, mid-level, mid-save or mid-upload alike). After every kill:

  * the preference store (prefs.sqlite3) and the platform database (platform.sqlite3) open
    and pass SQLite's integrity check, and no file was set aside as damaged;
  * the store's progress is not behind the last level the game reported won;
  * the next life starts from a saved level that is not behind it either.

At the end one life runs to its end (its levels upload), and a second device on the same
platform folder must restore at least the progress that life started from.

  tools/killtest/kill_game.py [--game build-dev/meowt] [--runs 200] [--seed N]
                              [--life-ms 150-2500] [--work DIR] [--keep]

Prints one line per life and a summary; exit code 0 when every check held.
"""
import argparse
import json
import os
import random
import re
import select
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WON = re.compile(r"^level\s+(\d+)\s.*success dialog$")
START = re.compile(r"^autoplay: saved level (\d+)$")


def read_lines(proc, deadline, on_line, pending):
    """Hands each whole stdout line of `proc` to on_line until `deadline` (monotonic seconds)."""
    fd = proc.stdout.fileno()
    while True:
        left = deadline - time.monotonic()
        ready, _, _ = select.select([fd], [], [], max(0.0, left))
        if not ready:
            return
        chunk = os.read(fd, 65536)
        if not chunk:
            return
        pending[0] += chunk
        while b"\n" in pending[0]:
            line, pending[0] = pending[0].split(b"\n", 1)
            on_line(line.decode("utf-8", "replace").strip())
        if left <= 0:
            return


def db_check(path, query=None):
    """(ok, rows): opens `path` read-only, runs the integrity check and `query`."""
    if not os.path.exists(path):
        return True, []
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=5)
        try:
            ok = db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
            rows = db.execute(query).fetchall() if query else []
        finally:
            db.close()
        return ok, rows
    except sqlite3.Error as e:
        print(f"    {path}: {e}")
        return False, []


def saved_level(data):
    ok, rows = db_check(os.path.join(data, "prefs.sqlite3"), "SELECT value FROM prefs WHERE key = CAST('GameCombatData' AS BLOB)")
    if not ok:
        return ok, None
    if not rows:
        return True, 1
    value = rows[0][0]
    record = json.loads(value.decode() if isinstance(value, bytes) else value)
    return True, max(record.get("m_GameShowLevel", 1), record.get("m_GameLevel", 1))


def damaged_files(*folders):
    out = []
    for folder in folders:
        if os.path.isdir(folder):
            out += [os.path.join(folder, n) for n in os.listdir(folder) if "corrupt" in n]
    return out


def life(game, data, platform, levels, life_s, env):
    """Runs one life for `life_s` seconds (None: to its end); returns (start level, last won, ended)."""
    cmd = [game, "--headless", "--data-dir", data, "--platform-dir", platform, "--autoplay", f"1-{levels}", "--on-saves"]
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    seen = {"start": None, "won": None}

    def on_line(line):
        m = START.match(line)
        if m:
            seen["start"] = int(m.group(1))
        m = WON.match(line)
        if m:
            seen["won"] = int(m.group(1))

    pending = [b""]
    deadline = time.monotonic() + (life_s if life_s is not None else 600)
    read_lines(proc, deadline, on_line, pending)
    ended = proc.poll() is not None
    if life_s is not None:
        proc.send_signal(signal.SIGKILL)
    proc.wait()
    read_lines(proc, time.monotonic(), on_line, pending)  # what it wrote before it died counts
    proc.stdout.close()
    return seen["start"], seen["won"], ended and life_s is not None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(ROOT, "build-dev", "meowt"))
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--seed", type=int, default=20261230)
    ap.add_argument("--life-ms", default="150-2500", help="range of a life's length before the kill")
    ap.add_argument("--work", help="work folder (default: a fresh temporary one)")
    ap.add_argument("--keep", action="store_true", help="keep the work folder")
    args = ap.parse_args()
    lo, hi = (int(x) for x in args.life_ms.split("-"))
    rnd = random.Random(args.seed)
    work = args.work or tempfile.mkdtemp(prefix="meowt-kill-")
    os.makedirs(work, exist_ok=True)
    data, platform = os.path.join(work, "data"), os.path.join(work, "platform")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")

    failures = []
    last_won = 0          # the highest level the game reported won (and so saved)
    kills = starts = wins = 0
    t0 = time.monotonic()
    for run in range(args.runs):
        life_s = rnd.uniform(lo, hi) / 1000.0
        start, won, ended = life(args.game, data, platform, 100000, life_s, env)
        kills += 0 if ended else 1
        problems = []
        if ended:
            problems.append("the life ended before its kill")
        if start is not None:
            starts += 1
            if start < last_won + 1:
                problems.append(f"started from level {start}, behind level {last_won} reported won")
        if won is not None:
            wins += 1 if won > last_won else 0
            last_won = max(last_won, won)
        ok, level = saved_level(data)
        if not ok:
            problems.append("the preference store does not pass the integrity check")
        elif last_won and level < last_won + 1:
            problems.append(f"the store holds level {level}, behind level {last_won} reported won")
        pok, accounts = db_check(os.path.join(platform, "platform.sqlite3"), "SELECT count(*) FROM accounts")
        if not pok:
            problems.append("the platform database does not pass the integrity check")
        bad = damaged_files(data, platform)
        if bad:
            problems.append("files set aside as damaged: " + ", ".join(bad))
        state = "ok" if not problems else "FAIL: " + "; ".join(problems)
        print(f"life {run + 1:3d}: {life_s * 1000:5.0f} ms, start {start}, won up to {won}, saved {level}  {state}", flush=True)
        failures += [f"life {run + 1}: {p}" for p in problems]

    # One life to its end (two levels: the first level's end uploads), then a second device.
    start, won, _ = life(args.game, data, platform, 2, None, env)
    if start is None or start < last_won + 1:
        failures.append(f"the final life started from {start}, behind level {last_won} reported won")
    device2 = os.path.join(work, "data2")
    restored, _, _ = life(args.game, device2, platform, 1, None, env)
    if restored is None or start is None or restored < start:
        failures.append(f"the second device restored level {restored}, behind level {start} the final life started from")

    print(f"\n{args.runs} lives, {kills} killed with SIGKILL, {starts} got past start-up, highest level reported won {last_won}, "
          f"final life started at {start}, second device restored level {restored}; {time.monotonic() - t0:.0f} s")
    print("every restart found a readable store and platform database and no lost progress" if not failures
          else f"{len(failures)} FAILURES:\n  " + "\n  ".join(failures))
    if not args.keep and not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
