#!/usr/bin/env python3
"""Plays level 1 and opens the decorate screen in real windows under Xvfb, every tap a real X event.

Starts a private Xvfb server, runs the test build's bot in a window with --external-taps (the
bot names each tap as "tap X Y" in window pixels instead of tapping itself) and clicks each
named point with xdotool, so the taps travel the window system, SDL's event loop and the
game's input path as a player's would. Passes when the bot reports level 1 won (its success
dialog seen) and the game exits cleanly; writes a screenshot of the last frame.

  tools/xvfb/window_play.py [--game build-dev/meowt] [--out out/xvfb] [--timeout 120]

Exit code 0 on success, 77 when Xvfb or xdotool is missing (ctest counts it as skipped),
1 on failure.

Then the decorate screen: a mid-game player (tools/dev/home_look_data.py, signed in by one
headless start) starts in a window, the home screen's cat-house button and then the toy type
button are clicked through X, the game is ended with SIGTERM (its quit notice), and the last
frame must show the decorate screen (its blue return button where home has the avatar) with
the toy list open (the list's cream card over the lower half).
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
import zlib
import struct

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


def png_pixel(path, x, y):
    """The (r, g, b) of one pixel of an 8-bit RGB or RGBA PNG (the game's screenshots)."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + size
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytearray(stride)
    for row in range(y + 1):
        kind = raw[row * (stride + 1)]
        line = bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
    return tuple(prev[x * bpp:x * bpp + 3])


def open_decorate(env, game, out, deadline):
    """Opens the decorate screen and its toy list by X clicks; returns (passed, report line)."""
    data = tempfile.mkdtemp(prefix="meowt-xvfb-home-")
    shot = os.path.join(out, "decorate_window.png")
    try:
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "dev", "home_look_data.py"), data], check=True,
                       stdout=subprocess.DEVNULL)
        # One headless start signs in on the local platform, so the windowed start goes home.
        subprocess.run([game, "--headless", "--data-dir", data, "--press-login", "--frames", "300"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=max(10, deadline - time.monotonic()))
        proc = subprocess.Popen([game, "--data-dir", data, "--size", "540x960", "--screenshot", shot], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window = find_window(env, proc.pid, deadline)
            if window is None:
                return False, "decorate screen: the game's window did not appear"
            # Loading panel, cloud sync and the home screen's opening, with room for a sanitizer
            # build on a small machine.
            time.sleep(12)
            click(env, window, 65, 745)  # the cat-house button (小窝)
            time.sleep(3)
            click(env, window, 489, 150)  # the toy type button (玩具)
            time.sleep(3)
            proc.terminate()
            code = proc.wait(timeout=max(5, deadline - time.monotonic()))
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        if not os.path.exists(shot):
            return False, f"decorate screen: no screenshot (exit code {code})"
        back = png_pixel(shot, 130, 65)  # the decorate screen's blue return button
        card = png_pixel(shot, 270, 600)  # the open list's cream card (the cat on home)
        opened = back[2] > back[0] + 40
        listed = min(card) > 200
        ok = opened and listed and code == 0
        return ok, (f"decorate screen: 2 clicks through X, screen {'open' if opened else 'NOT open'} "
                    f"(return button {back}), toy list {'open' if listed else 'NOT open'} (card {card}), "
                    f"exit code {code}; screenshot {shot}")
    finally:
        shutil.rmtree(data, ignore_errors=True)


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
        decorated, line = open_decorate(env, args.game, args.out, deadline)
        print(line)
        ok = won and code == 0 and decorated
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
