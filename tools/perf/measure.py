#!/usr/bin/env python3
"""Measures the figures of docs/performance.md and prints them as Markdown.

  tools/perf/measure.py [--release build/meowt] [--dev build-dev/meowt]
                        [--bench build/bench/meowt_bench] [--runs 5] [--skip-bench] [--skip-window]

What it measures, and how:
  * the machine: cores, processor, memory, kernel, compiler, and the load while measuring;
  * cold start: a fresh process of the release build to its first drawn frame (the engine
    logs "First frame drawn N ms after start"; the loading panel with its login button is
    the first interactive frame of a fresh install), median of --runs fresh data folders;
    and the benchmark BM_ColdStartToLevelOne (in-process, to level 1's first interactive frame);
  * per screen (headless; the release build where it reaches the screen by itself, the
    optimised test build for combat on the 210-cat fixture):
    resident memory (VmRSS sampled every 20 ms over the last third of the run, median, and
    the peak VmHWM) and the frame time p50/p99 of the last 300 frames (--frame-stats 300):
    the loading panel, home (a mid-game player), combat on the 210-cat fixture idle, the decorate screen
    with the toy list open and the atlas (both opened from home by the test build's driver),
    and combat at level 70 played by the bot (its own p50/p99 over the level);
  * one tap's and one save's cost: the benchmarks BM_TapBlockedCatLargestLevel and
    BM_RecordWriteToDisk (make bench);
  * in a real window under Xvfb (software GL), left alone: the frame time p50/p99 (medians of
    the --frame-stats windows) and the CPU used over 10 s (`perf stat -e task-clock` where perf
    works, else user + system seconds from /proc) per wall second, on home (release), the first
    level (release, a fresh install's player signed in), combat on the 210-cat board
    (bench/fixtures/Level70_210Cats.json, played through the test build's --replay with one long
    wait) and the decorate screen with the toy list open (test build).

The 210-cat board is the benchmarks' fixture rather than a shipped level, so combat figures stay
comparable when the shipped levels change.
"""
import argparse
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TICK = os.sysconf("SC_CLK_TCK")
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy")
FIXTURE = None  # the replay file that plays the 210-cat fixture (main makes it)


def sh(cmd):
    return subprocess.run(cmd, shell=True, capture_output=True, text=True).stdout.strip()


def machine():
    cpu = sh("lscpu | sed -n 's/^Model name: *//p'") or platform.processor()
    mem = sh("free -h | awk '/^Mem:/ {print $2}'")
    load = os.getloadavg()
    return [
        f"- processor: {cpu}, {os.cpu_count()} cores seen by the process",
        f"- memory: {mem}; kernel {platform.release()}; {sh('g++ --version | head -1')}",
        f"- SDL {sh('pkg-config --modversion sdl2')}, SQLite {sh('pkg-config --modversion sqlite3')}",
        f"- load average while measuring: {load[0]:.1f} / {load[1]:.1f} / {load[2]:.1f} (shared with other work)",
    ]


def proc_status(pid, field):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        return None
    return None


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def run_game(cmd, data, expect_seconds):
    """Runs the game to its end, sampling memory; returns (stdout, log text, rss MiB, peak MiB)."""
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=ENV)
    samples = []
    peak = None
    t0 = time.monotonic()
    while proc.poll() is None:
        rss = proc_status(proc.pid, "VmRSS")
        hwm = proc_status(proc.pid, "VmHWM")
        if rss is not None:
            samples.append((time.monotonic() - t0, rss))
        if hwm is not None or rss is not None:
            peak = max(v for v in (peak, hwm, rss) if v is not None)
        time.sleep(0.02)
    out = proc.stdout.read()
    with open(os.path.join(data, "logs", "meowt.log"), encoding="utf-8", errors="replace") as f:
        log = f.read()
    total = samples[-1][0] if samples else 0
    # The last third before the teardown (the last 5 % of the run).
    steady = [r for t, r in samples if total * 0.6 <= t <= total * 0.95] or [r for _, r in samples]
    return out, log, statistics.median(steady) if steady else None, peak


def last_frame_stats(log):
    found = re.findall(r"Frame stats, frames (\d+)-(\d+): p50 ([\d.]+) ms, p99 ([\d.]+) ms", log)
    return (float(found[-1][2]), float(found[-1][3])) if found else (None, None)


def first_frame_ms(log):
    m = re.search(r"First frame drawn (\d+) ms after start", log)
    return int(m.group(1)) if m else None


def fixture_replay():
    """A replay file that plays the 210-cat fixture and then waits (a day of game time)."""
    with open(os.path.join(ROOT, "bench", "fixtures", "Level70_210Cats.json"), encoding="utf-8") as f:
        level = f.read()
    fd, path = tempfile.mkstemp(prefix="meowt-perf-fixture-", suffix=".json")
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        json.dump({"level": level, "actions": [{"wait": 86400}]}, f)
    return path


def prepare_home(dev):
    data = tempfile.mkdtemp(prefix="meowt-perf-home-")
    subprocess.run([sys.executable, os.path.join(ROOT, "tools/dev/home_look_data.py"), data], check=True,
                   stdout=subprocess.DEVNULL)
    # One headless start signs in on the local platform, so later starts go straight home.
    subprocess.run([dev, "--headless", "--data-dir", data, "--press-login", "--frames", "300"], env=ENV,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return data


def prepare_fresh(dev):
    """A fresh install's player signed in on the local platform: a plain start enters level 1."""
    data = tempfile.mkdtemp(prefix="meowt-perf-fresh-")
    subprocess.run([dev, "--headless", "--data-dir", data, "--press-login", "--frames", "120"], env=ENV,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return data


def screens(release, dev):
    rows = []
    # The release build reaches the loading panel and (with a signed-in player) home by itself;
    # combat at a chosen level needs the test build's --level.
    cases = [
        ("loading panel (fresh install), release", release, None, ["--frames", "600"]),
        ("home (mid-game player), release", release, "home", ["--frames", "1200"]),
        ("combat, 210-cat fixture, idle, test build", dev, None, ["--replay", FIXTURE, "--frames", "900"]),
        # The decorate screen and the atlas are opened by the test build's driver from home.
        ("decorate, toy list open (mid-game player), test build", dev, "home", ["--decorate", "toy", "--frames", "1200"]),
        ("atlas, decorations tab (mid-game player), test build", dev, "home", ["--decorate", "atlas", "--frames", "1200"]),
    ]
    for name, binary, kind, args in cases:
        data = prepare_home(dev) if kind == "home" else tempfile.mkdtemp(prefix="meowt-perf-")
        out, log, rss, peak = run_game([binary, "--headless", "--data-dir", data, "--frame-stats", "300"] + args, data, 10)
        p50, p99 = last_frame_stats(log)
        rows.append((name, rss, peak, p50, p99))
        shutil.rmtree(data, ignore_errors=True)
    data = tempfile.mkdtemp(prefix="meowt-perf-")
    out, log, rss, peak = run_game([dev, "--headless", "--data-dir", data, "--autoplay", "70-70"], data, 10)
    m = re.search(r"frame p50\s+([\d.]+)ms p99\s+([\d.]+)ms", out)
    rows.append(("combat, level 70, played by the bot, test build", rss, peak, float(m.group(1)) if m else None,
                 float(m.group(2)) if m else None))
    shutil.rmtree(data, ignore_errors=True)
    return rows


def task_clock_seconds(pid, seconds):
    """CPU seconds the process used over the next `seconds`: perf's task-clock, else /proc."""
    if shutil.which("perf"):
        out = subprocess.run(["perf", "stat", "-e", "task-clock", "-p", str(pid), "--", "sleep", str(seconds)],
                             capture_output=True, text=True).stderr
        m = re.search(r"([\d.,]+)\s+msec task-clock", out)
        if m:
            return float(m.group(1).replace(",", "")) / 1000.0
    c0 = cpu_seconds(pid)
    time.sleep(seconds)
    return cpu_seconds(pid) - c0


def window_frame_stats(log):
    """Medians of the p50 and p99 of the --frame-stats windows in `log`."""
    found = re.findall(r"Frame stats, frames (\d+)-(\d+): p50 ([\d.]+) ms, p99 ([\d.]+) ms", log)
    if not found:
        return None, None
    return statistics.median(float(f[2]) for f in found), statistics.median(float(f[3]) for f in found)


def idle_cpu(release, dev):
    if not shutil.which("Xvfb"):
        return []
    sys.path.insert(0, os.path.join(ROOT, "tools", "xvfb"))
    from window_play import start_xvfb  # noqa: E402
    xvfb, display = start_xvfb("540x960")
    env = dict(ENV, DISPLAY=display, SDL_VIDEODRIVER="x11")
    rows = []
    try:
        for name, binary, kind, args in [("home, release", release, "home", []),
                                         ("level 1, release (a fresh player, signed in)", release, "fresh", []),
                                         ("combat, 210-cat fixture, test build", dev, None, ["--replay", FIXTURE]),
                                         ("decorate, toy list open, test build", dev, "home", ["--decorate", "toy"])]:
            data = prepare_home(dev) if kind == "home" else prepare_fresh(dev) if kind == "fresh" else tempfile.mkdtemp(prefix="meowt-perf-")
            proc = subprocess.Popen([binary, "--data-dir", data, "--frame-stats", "120"] + args, env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(8)  # start-up, transitions and the screen's opening animations
            log_path = os.path.join(data, "logs", "meowt.log")
            with open(log_path, encoding="utf-8", errors="replace") as f:
                skip = len(f.read())
            t0 = time.monotonic()
            used = task_clock_seconds(proc.pid, 10)
            t1 = time.monotonic()
            rss = proc_status(proc.pid, "VmRSS")
            proc.terminate()
            proc.wait()
            with open(log_path, encoding="utf-8", errors="replace") as f:
                p50, p99 = window_frame_stats(f.read()[skip:])
            rows.append((name, used / (t1 - t0) * 100.0, p50, p99, rss))
            shutil.rmtree(data, ignore_errors=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
    return rows


def cold_start(release, runs):
    times = []
    for _ in range(runs):
        data = tempfile.mkdtemp(prefix="meowt-perf-cold-")
        t0 = time.monotonic()
        subprocess.run([release, "--headless", "--data-dir", data, "--frames", "1"], env=ENV,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall = (time.monotonic() - t0) * 1000
        with open(os.path.join(data, "logs", "meowt.log"), encoding="utf-8", errors="replace") as f:
            first = first_frame_ms(f.read())
        times.append((first, wall))
        shutil.rmtree(data, ignore_errors=True)
    firsts = [f for f, _ in times if f is not None]
    return statistics.median(firsts) if firsts else None, statistics.median(w for _, w in times)


def bench(binary):
    # Each in a process of its own: the cold start wants a process that has run nothing else.
    rows = []
    for pattern in ["BM_ColdStartToLevelOne", "BM_TapBlockedCatLargestLevel|BM_TapBlockedCatThousandCats",
                    "BM_RecordWriteToDisk", "BM_FrameLargestLevel|BM_IdleSecondLargestLevel", "BM_TickWith210Buttons"]:
        out = subprocess.run([binary, f"--benchmark_filter={pattern}", "--benchmark_format=json"], capture_output=True,
                             text=True, env=ENV).stdout
        data = json.loads(out[out.index("{"):])
        for b in data["benchmarks"]:
            extra = ", ".join(f"{k} {v:.4g}" for k, v in b.items()
                              if k.endswith(("_ms", "_us", "_frame", "_s", "_walk")) or k in ("cats", "draws"))
            if b.get("error_occurred"):
                extra = "error: " + b.get("error_message", "")
            rows.append((b["name"], b.get("real_time", 0.0), b.get("cpu_time", 0.0), b.get("time_unit", ""), extra))
    return rows


def fmt(v, unit=""):
    return "–" if v is None else f"{v:.1f}{unit}" if isinstance(v, float) else f"{v}{unit}"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--release", default=os.path.join(ROOT, "build", "meowt"))
    ap.add_argument("--dev", default=os.path.join(ROOT, "build-dev", "meowt"))
    ap.add_argument("--bench", default=os.path.join(ROOT, "build", "bench", "meowt_bench"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--skip-bench", action="store_true")
    ap.add_argument("--skip-window", action="store_true")
    args = ap.parse_args()
    global FIXTURE
    FIXTURE = fixture_replay()

    print("## Machine\n")
    print("\n".join(machine()))
    first, wall = cold_start(args.release, args.runs)
    print(f"\n## Cold start (release build, {args.runs} fresh data folders, median)\n")
    print(f"- process start to the first drawn frame (the loading panel, interactive): {fmt(first, ' ms')}")
    print(f"- whole process for one frame, exit included: {fmt(wall, ' ms')}")
    print("\n## Per screen (headless)\n")
    print("| screen | resident memory (median, MiB) | peak (MiB) | frame p50 (ms) | frame p99 (ms) |")
    print("| --- | --- | --- | --- | --- |")
    for name, rss, peak, p50, p99 in screens(args.release, args.dev):
        print(f"| {name} | {fmt(rss)} | {fmt(peak)} | {fmt(p50)} | {fmt(p99)} |")
    print("| decorate, atlas | not built yet | | | |")
    if not args.skip_window:
        print("\n## In a window (Xvfb, software GL, 10 s untouched)\n")
        print("| screen | CPU (% of one core) | frame p50 (ms) | frame p99 (ms) | resident memory (MiB) |")
        print("| --- | --- | --- | --- | --- |")
        for name, cpu, p50, p99, rss in idle_cpu(args.release, args.dev):
            print(f"| {name} | {cpu:.1f} | {fmt(p50)} | {fmt(p99)} | {fmt(rss)} |")
    if not args.skip_bench:
        print("\n## Benchmarks (release build, make bench)\n")
        print("| benchmark | real | CPU | counters |")
        print("| --- | --- | --- | --- |")
        for name, real, cpu, unit, extra in bench(args.bench):
            print(f"| {name} | {real:.3g} {unit} | {cpu:.3g} {unit} | {extra} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
