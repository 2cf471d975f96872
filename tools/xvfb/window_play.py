#!/usr/bin/env python3
"""Plays level 1 in a real window under Xvfb, every tap a real X input event.

Starts a private Xvfb server, runs the test build's bot in a window with --external-taps (the
bot names each tap as "tap X Y" in window pixels instead of tapping itself) and clicks each
named point with xdotool, so the taps travel the window system, SDL's event loop and the
game's input path as a player's would. Passes when the bot reports level 1 won (its success
dialog seen) and the game exits cleanly; writes a screenshot of the last frame.

  tools/xvfb/window_play.py [--game build-dev/meowt] [--out out/xvfb] [--timeout 120]

Exit code 0 on success, 77 when Xvfb or xdotool is missing (ctest counts it as skipped),
1 on failure.

The decorate screen: its hook is open_decorate() below; it does nothing until the home screen
offers the decorate button (DecorateUI), and then is to press login, wait for home and click
the button through xdotool the same way.
"""
import argparse
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TAP = re.compile(r"^tap (\d+) (\d+)$")
WON = re.compile(r"^autoplay: 1 of 1 levels won")


def start_xvfb(size):
    """A private X server on a free display; returns (process, display)."""
    read, write = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    deadline = time.monotonic() + 20
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([read], [], [], 1)
        if ready:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
    os.close(read)
    if not number.strip():
        proc.kill()
        raise RuntimeError("Xvfb did not start")
    return proc, ":" + number.decode().strip()


def find_window(env, pid, deadline):
    while time.monotonic() < deadline:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                             capture_output=True, text=True).stdout.split()
        if out:
            return out[-1]
        time.sleep(0.2)
    return None


def click(env, window, x, y):
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"], env=env, check=True)


def open_decorate(env, window):
    """Hook for the decorate screen; see the module's note. Returns a line for the report."""
    return "decorate screen: not on this build yet (hook: tools/xvfb/window_play.py open_decorate)"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(ROOT, "build-dev", "meowt"))
    ap.add_argument("--out", default=os.path.join(ROOT, "out", "xvfb"))
    ap.add_argument("--timeout", type=float, default=120)
    args = ap.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print(f"{tool} is missing (apt-get install xvfb xdotool): skipped")
            return 77
    os.makedirs(args.out, exist_ok=True)
    data = tempfile.mkdtemp(prefix="meowt-xvfb-")
    xvfb, display = start_xvfb("540x960")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11")
    # The window system's libraries (D-Bus, the GL driver) keep allocations past exit that
    # LeakSanitizer would report on a sanitizer build; the headless suites check the game's own.
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    shot = os.path.join(args.out, "level1_window.png")
    errors_path = os.path.join(args.out, "window_play.stderr.txt")
    errors = open(errors_path, "wb")
    game = subprocess.Popen([args.game, "--data-dir", data, "--size", "540x960", "--autoplay", "1-1", "--external-taps",
                             "--screenshot", shot], stdout=subprocess.PIPE, stderr=errors, env=env)
    t0 = time.monotonic()
    deadline = t0 + args.timeout
    taps = 0
    won = False
    ok = False
    try:
        window = find_window(env, game.pid, deadline)
        if window is None:
            print("the game's window did not appear")
            return 1
        print(f"window {window} on {display}")
        pending = b""
        fd = game.stdout.fileno()
        while time.monotonic() < deadline:
            ready, _, _ = select.select([fd], [], [], 0.5)
            if not ready:
                if game.poll() is not None:
                    break
                continue
            chunk = os.read(fd, 4096)
            if not chunk:
                break
            pending += chunk
            while b"\n" in pending:
                raw, pending = pending.split(b"\n", 1)
                line = raw.decode("utf-8", "replace").strip()
                m = TAP.match(line)
                if m:
                    click(env, window, int(m.group(1)), int(m.group(2)))
                    taps += 1
                elif line.startswith("level") or line.startswith("autoplay"):
                    print(line)
                    won = won or bool(WON.match(line))
        code = game.wait(timeout=max(1.0, deadline - time.monotonic()))
        print(open_decorate(env, window))
        ok = won and code == 0
        errors.close()
        if not ok:
            with open(errors_path, "rb") as f:
                tail = f.read().decode("utf-8", "replace").splitlines()[-40:]
            print("the game's last error lines:\n  " + "\n  ".join(tail))
        print(f"{taps} clicks through X, level 1 {'won' if won else 'NOT won'}, exit code {code}, "
              f"{time.monotonic() - t0:.1f} s; screenshot {shot if os.path.exists(shot) else '(none)'}")
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(data, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
