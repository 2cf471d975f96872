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

Two kinds of trouble can be added:

  * --header-damage P: before that share of the lives, one field of the store's file header is
    set to a value SQLite refuses or only reads (each kind in turn: the schema format, the
    write and read versions, the payload fractions, the page size, the format text, the text
    encoding). Those lives are short (--repair-life-ms), so kills land before, during and after
    the repair. Until the repair is done the saved level is read from a copy with the header
    put back (or from the repaired copy waiting beside it); once it is done the damaged file
    set aside must be the file as it was damaged, and nothing saved may be lost.
  * --full-disk: the data folder is a small filesystem of its own (tmpfs, needs root), which a
    filler file fills before some lives or in the middle of one, and which gets room again
    later. The bot marks a win the store could only keep in memory ("success dialog, not
    saved"); such wins are not counted as saved, and every win saved before must survive.

  tools/killtest/kill_game.py [--game build-dev/meowt] [--runs 200] [--seed N]
                              [--life-ms 150-2500] [--header-damage P] [--repair-life-ms 30-150]
                              [--full-disk] [--work DIR] [--keep]

Prints one line per life and a summary; exit code 0 when every check held.
"""
import argparse
import glob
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
import threading
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WON = re.compile(r"^level\s+(\d+)\s.*success dialog$")
UNSAVED = re.compile(r"^level\s+(\d+)\s.*success dialog, not saved$")
START = re.compile(r"^autoplay: saved level (\d+)$")
PREFS = "prefs.sqlite3"

# Header fields of the store's file set to a value SQLite refuses or only reads: (name, offset, bytes).
HEADER_DAMAGE = [
    ("schema format 9", 44, b"\x00\x00\x00\x09"),
    ("write version 3", 18, b"\x03"),
    ("read version 3", 19, b"\x03"),
    ("payload fraction 65", 21, b"\x41"),
    ("page size 768", 16, b"\x03\x00"),
    ("format text", 0, b"SQLite format 4"),
    ("text encoding 7", 56, b"\x00\x00\x00\x07"),
]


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


def db_check(path, query=None, fix=None):
    """(ok, rows): runs the integrity check and `query` on a private copy of `path` and its log
    (so that nothing is created beside the original), after writing fix = (offset, bytes) into it."""
    if not os.path.exists(path):
        return True, []
    scratch = tempfile.mkdtemp(prefix="meowt-kill-check-")
    try:
        copy = os.path.join(scratch, "copy.sqlite3")
        shutil.copyfile(path, copy)
        if os.path.exists(path + "-wal"):
            shutil.copyfile(path + "-wal", copy + "-wal")
        if fix is not None:
            with open(copy, "r+b") as f:
                f.seek(fix[0])
                f.write(fix[1])
        db = sqlite3.connect(copy, timeout=5)
        try:
            ok = db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
            rows = db.execute(query).fetchall() if query else []
        finally:
            db.close()
        return ok, rows
    except (sqlite3.Error, OSError) as e:
        print(f"    {path}: {e}")
        return False, []
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def header_bytes(path, offset, size):
    try:
        with open(path, "rb") as f:
            f.seek(offset)
            return f.read(size)
    except OSError:
        return None


def saved_level(data, damage=None):
    """(ok, level): the level the store holds. While an injected header damage is not repaired
    yet (damage = (offset, original bytes, damaged bytes)), from the repaired copy waiting beside
    the file, else from the file with its header put back."""
    path = os.path.join(data, PREFS)
    fix = None
    if damage is not None:
        ready = sorted(glob.glob(os.path.join(data, PREFS + ".repaired-*")))
        if ready:
            path = ready[-1]
        elif header_bytes(path, damage[0], len(damage[2])) == damage[2]:
            fix = (damage[0], damage[1])
    ok, rows = db_check(path, "SELECT value FROM prefs WHERE key = CAST('GameCombatData' AS BLOB)", fix)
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


def life(game, data, platform, levels, life_s, env, during=None):
    """Runs one life for `life_s` seconds (None: to its end); returns (start level, last saved
    win, ended, unsaved wins). `during` (seconds, action) runs the action that long into the life."""
    cmd = [game, "--headless", "--data-dir", data, "--platform-dir", platform, "--autoplay", f"1-{levels}", "--on-saves"]
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    seen = {"start": None, "won": None, "unsaved": 0}
    timer = threading.Timer(during[0], during[1]) if during else None
    if timer:
        timer.start()

    def on_line(line):
        m = START.match(line)
        if m:
            seen["start"] = int(m.group(1))
        m = WON.match(line)
        if m:
            seen["won"] = int(m.group(1))
        if UNSAVED.match(line):
            seen["unsaved"] += 1

    pending = [b""]
    deadline = time.monotonic() + (life_s if life_s is not None else 600)
    read_lines(proc, deadline, on_line, pending)
    ended = proc.poll() is not None
    if life_s is not None:
        proc.send_signal(signal.SIGKILL)
    proc.wait()
    if timer:
        timer.cancel()
        timer.join()
    read_lines(proc, time.monotonic(), on_line, pending)  # what it wrote before it died counts
    proc.stdout.close()
    return seen["start"], seen["won"], ended and life_s is not None, seen["unsaved"]


class SmallDisk:
    """The data folder as a filesystem of its own (tmpfs) that a filler file can fill up."""

    def __init__(self, folder, size_mb):
        self.folder = folder
        self.filler = os.path.join(folder, "filler")
        os.makedirs(folder, exist_ok=True)
        r = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size_mb}m", "tmpfs", folder],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if r.returncode != 0:
            raise OSError(f"cannot mount a small filesystem at {folder}: {r.stdout.decode().strip()}")
        self.full = False

    def fill(self):
        chunk = b"\0" * (1 << 16)
        try:
            with open(self.filler, "ab") as f:
                while True:
                    f.write(chunk)
                    f.flush()
        except OSError:
            pass
        # What is left is smaller than a chunk: take it too.
        try:
            with open(self.filler, "ab") as f:
                while True:
                    f.write(b"\0" * 512)
                    f.flush()
        except OSError:
            pass
        self.full = True

    def free(self):
        try:
            os.remove(self.filler)
        except FileNotFoundError:
            pass
        self.full = False

    def close(self):
        subprocess.run(["umount", "-l", self.folder])


def inject_header_damage(data, kind):
    """Damages the store's header with HEADER_DAMAGE[kind]; returns (offset, original, damaged, copy
    of the damaged file) or None when there is no store yet."""
    path = os.path.join(data, PREFS)
    name, offset, damaged = HEADER_DAMAGE[kind]
    original = header_bytes(path, offset, len(damaged))
    if original is None or len(original) != len(damaged) or original == damaged:
        return None
    with open(path, "r+b") as f:
        f.seek(offset)
        f.write(damaged)
    with open(path, "rb") as f:
        content = f.read()
    return (offset, original, damaged, content, name)


def repair_state(data, damage):
    """Where the repair of `damage` stands after a kill: "before" it (the damaged file in place,
    nothing built beside it), "building" the copy, "placing" it (the copy is ready, the old files
    are being moved aside) or "done"."""
    path = os.path.join(data, PREFS)
    if glob.glob(os.path.join(data, PREFS + ".repaired-*")) or not os.path.exists(path):
        return "placing"
    if header_bytes(path, damage[0], len(damage[2])) == damage[2]:
        return "building" if os.path.exists(path + ".repairing") else "before"
    return "done"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(ROOT, "build-dev", "meowt"))
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--seed", type=int, default=20261230)
    ap.add_argument("--life-ms", default="150-2500", help="range of a life's length before the kill")
    ap.add_argument("--header-damage", type=float, default=0.0, help="share of the lives that start on a damaged header")
    ap.add_argument("--repair-life-ms", default="30-150", help="range of the length of a life that starts on a damaged header")
    ap.add_argument("--full-disk", action="store_true", help="the data folder on a small filesystem that fills up (root)")
    ap.add_argument("--disk-mb", type=int, default=24, help="the size of that filesystem")
    ap.add_argument("--work", help="work folder (default: a fresh temporary one)")
    ap.add_argument("--keep", action="store_true", help="keep the work folder")
    args = ap.parse_args()
    lo, hi = (int(x) for x in args.life_ms.split("-"))
    rlo, rhi = (int(x) for x in args.repair_life_ms.split("-"))
    rnd = random.Random(args.seed)
    work = args.work or tempfile.mkdtemp(prefix="meowt-kill-")
    os.makedirs(work, exist_ok=True)
    data, platform = os.path.join(work, "data"), os.path.join(work, "platform")
    aside_archive = os.path.join(work, "set-aside")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    disk = None
    if args.full_disk:
        disk = SmallDisk(data, args.disk_mb)

    failures = []
    last_won = 0          # the highest level the game reported won and saved
    kills = starts = wins = unsaved_wins = 0
    damage = None         # the header damage not repaired yet
    damage_kind = 0
    repairs = {"before": 0, "building": 0, "placing": 0, "done": 0}
    full_kills = fills = frees = 0
    t0 = time.monotonic()
    try:
        for run in range(args.runs):
            notes = []
            life_s = rnd.uniform(lo, hi) / 1000.0
            if damage is None and args.header_damage > 0 and rnd.random() < args.header_damage:
                damage = inject_header_damage(data, damage_kind % len(HEADER_DAMAGE))
                if damage is not None:
                    damage_kind += 1
                    notes.append(f"header damaged: {damage[4]}")
            if damage is not None:
                life_s = rnd.uniform(rlo, rhi) / 1000.0
            during = None
            if disk is not None:
                r = rnd.random()
                if not disk.full and r < 0.15:
                    disk.fill()
                    fills += 1
                    notes.append("disk full")
                elif disk.full and r < 0.35:
                    disk.free()
                    frees += 1
                    notes.append("disk has room")
                elif not disk.full and r < 0.30:
                    when = rnd.uniform(0, life_s)
                    during = (when, disk.fill)
                    notes.append(f"disk fills at {when * 1000:.0f} ms")
            was_full = disk is not None and disk.full
            start, won, ended, unsaved = life(args.game, data, platform, 100000, life_s, env, during)
            fills += 1 if during is not None and disk.full and not was_full else 0
            kills += 0 if ended else 1
            full_kills += 1 if disk is not None and disk.full and not ended else 0
            unsaved_wins += unsaved
            if unsaved:
                notes.append(f"{unsaved} wins not saved")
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
            ok, level = saved_level(data, damage)
            if not ok:
                problems.append("the preference store does not pass the integrity check")
            elif last_won and level < last_won + 1:
                problems.append(f"the store holds level {level}, behind level {last_won} reported won")
            pok, accounts = db_check(os.path.join(platform, "platform.sqlite3"), "SELECT count(*) FROM accounts")
            if not pok:
                problems.append("the platform database does not pass the integrity check")
            if damage is not None:
                state = repair_state(data, damage)
                repairs[state] += 1
                notes.append(f"killed {state} the repair" if state != "done" else "repaired")
                if state == "done":
                    # The file set aside must be the file as it was damaged; it leaves the data folder.
                    aside = sorted(n for n in os.listdir(data) if n.startswith(PREFS + ".corrupt-") and not n.endswith(("-wal", "-shm", "-journal")))
                    if len(aside) != 1:
                        problems.append(f"after the repair {len(aside)} files were set aside, not one")
                    else:
                        with open(os.path.join(data, aside[0]), "rb") as f:
                            if f.read() != damage[3]:
                                problems.append(f"the file set aside ({aside[0]}) is not the damaged file as it was")
                    os.makedirs(aside_archive, exist_ok=True)
                    for n in os.listdir(data):
                        if n.startswith(PREFS + ".corrupt-"):
                            shutil.move(os.path.join(data, n), os.path.join(aside_archive, f"{run + 1}-{n}"))
                    damage = None
            bad = damaged_files(data, platform)
            if damage is not None:  # a repair cut short has set the damaged file aside already
                bad = [b for b in bad if not os.path.basename(b).startswith(PREFS + ".corrupt-")]
            if bad:
                problems.append("files set aside as damaged: " + ", ".join(bad))
            state = "ok" if not problems else "FAIL: " + "; ".join(problems)
            extra = f" [{'; '.join(notes)}]" if notes else ""
            print(f"life {run + 1:3d}: {life_s * 1000:5.0f} ms, start {start}, won up to {won}, saved {level}  {state}{extra}", flush=True)
            failures += [f"life {run + 1}: {p}" for p in problems]

        # One life to its end (two levels: the first level's end uploads), then a second device.
        if disk is not None:
            disk.free()
        start, won, _, _ = life(args.game, data, platform, 2, None, env)
        if start is None or start < last_won + 1:
            failures.append(f"the final life started from {start}, behind level {last_won} reported won")
        device2 = os.path.join(work, "data2")
        restored, _, _, _ = life(args.game, device2, platform, 1, None, env)
        if restored is None or start is None or restored < start:
            failures.append(f"the second device restored level {restored}, behind level {start} the final life started from")
    finally:
        if disk is not None:
            disk.close()

    print(f"\n{args.runs} lives, {kills} killed with SIGKILL, {starts} got past start-up, highest level reported won {last_won}, "
          f"final life started at {start}, second device restored level {restored}; {time.monotonic() - t0:.0f} s")
    if args.header_damage > 0:
        print(f"header damage: {damage_kind} injected; kills before the repair {repairs['before']}, while it built the copy "
              f"{repairs['building']}, while it put the copy in place {repairs['placing']}; lives that finished it {repairs['done']}")
    if disk is not None:
        print(f"full disk: filled {fills} times, room again {frees} times, {full_kills} kills while full, {unsaved_wins} wins reported not saved")
    print("every restart found a readable store and platform database and no lost progress" if not failures
          else f"{len(failures)} FAILURES:\n  " + "\n  ".join(failures))
    if not args.keep and not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
