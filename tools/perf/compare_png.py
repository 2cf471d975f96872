#!/usr/bin/env python3
"""Compares two screenshots of the same size pixel by pixel.

  tools/perf/compare_png.py BEFORE.png AFTER.png [--diff OUT.png]

Prints the share of pixels that differ at all, that differ by more than 8 in a channel, the
largest difference and the mean difference per channel; --diff writes a picture of the
differences (amplified 8 times). Reads 8-bit RGB or RGBA PNGs without interlacing (the
game's screenshots) with nothing but the standard library.
"""
import argparse
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA without interlacing")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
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
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + r for r in rows)
    chunk = lambda k, b: struct.pack(">I", len(b)) + k + b + struct.pack(">I", zlib.crc32(k + b) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("--diff")
    args = ap.parse_args()
    w1, h1, c1, a = read_png(args.before)
    w2, h2, c2, b = read_png(args.after)
    if (w1, h1) != (w2, h2):
        print(f"sizes differ: {w1}x{h1} and {w2}x{h2}")
        return 1
    differing = visible = worst = 0
    total = 0
    out = []
    for y in range(h1):
        ra, rb = a[y], b[y]
        line = bytearray(w1 * 3)
        for x in range(w1):
            d = [abs(ra[x * c1 + k] - rb[x * c2 + k]) for k in range(3)]
            m = max(d)
            total += sum(d)
            if m:
                differing += 1
            if m > 8:
                visible += 1
            worst = max(worst, m)
            for k in range(3):
                line[x * 3 + k] = min(255, d[k] * 8)
        out.append(bytes(line))
    n = w1 * h1
    print(f"{w1}x{h1}: {100.0 * differing / n:.2f}% of pixels differ, {100.0 * visible / n:.3f}% by more than 8, "
          f"largest difference {worst}, mean {total / (3.0 * n):.3f} per channel")
    if args.diff:
        write_png(args.diff, w1, h1, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
