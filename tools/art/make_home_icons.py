#!/usr/bin/env python3
"""Writes the home menu's button icons as SVG (art/ui/home_<name>.svg, 144 px on a 96-unit
drawing); tools/art/render.sh ui renders them into assets/Assets/UI/Common/. They sit on the face
of btn_round_base.png above the button's caption: flat colour, one light patch at the top left,
the house outline of #5A3D2B at 70 %. Standard library only: python3 tools/art/make_home_icons.py
"""
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "art", "ui")
LINE = 'stroke="#5A3D2B" stroke-opacity="0.7" stroke-width="4.5" stroke-linejoin="round" stroke-linecap="round"'
GOLD, GOLD_EDGE = "#FFC94D", "#E0A22B"
BLUE, PINK, ORANGE, RED, WHITE, GREY = "#7BC8F6", "#FF8A98", "#FF9F43", "#FF5A5F", "#FFFFFF", "#B8B2AA"


def doc(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="144" height="144" viewBox="0 0 96 96">\n'
            + body + "\n</svg>\n")


def shine(cx, cy, rx, ry, rot=-30):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#FFFFFF" fill-opacity="0.55" transform="rotate({rot} {cx} {cy})"/>'


def paw(cx, cy, s, color):
    toes = "".join(f'<ellipse cx="{cx + dx * s:.1f}" cy="{cy + dy * s:.1f}" rx="{3.6 * s:.1f}" ry="{4.4 * s:.1f}" fill="{color}"/>'
                   for dx, dy in ((-7.5, -5), (-2.6, -10), (2.6, -10), (7.5, -5)))
    return toes + f'<ellipse cx="{cx}" cy="{cy + 3 * s:.1f}" rx="{8 * s:.1f}" ry="{6.5 * s:.1f}" fill="{color}"/>'


def star_path(cx, cy, ro, ri, n=5):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(-90 + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


def group():  # 社群: a chat bubble with a paw
    bubble = ("M 22 14 H 74 Q 88 14 88 28 V 54 Q 88 68 74 68 H 40 L 24 82 L 27 68 H 22 Q 8 68 8 54 V 28 "
              "Q 8 14 22 14 Z")
    return doc(f'<path d="{bubble}" fill="{BLUE}" {LINE}/>' + shine(26, 26, 10, 5) + paw(48, 43, 1.6, WHITE))


def rank():  # 排行: a trophy
    cup = "M 26 14 H 70 V 36 Q 70 58 48 60 Q 26 58 26 36 Z"
    handles = (f'<path d="M 26 22 H 14 Q 12 40 28 44" fill="none" {LINE}/>'
               f'<path d="M 70 22 H 82 Q 84 40 68 44" fill="none" {LINE}/>')
    base = (f'<rect x="42" y="58" width="12" height="14" fill="{GOLD_EDGE}" {LINE}/>'
            f'<rect x="28" y="70" width="40" height="14" rx="5" fill="#C98E5F" {LINE}/>')
    star = f'<path d="{star_path(48, 34, 11, 5)}" fill="#FFFFFF" fill-opacity="0.9"/>'
    return doc(handles + base + f'<path d="{cup}" fill="{GOLD}" {LINE}/>' + shine(35, 24, 6, 3.5, -60) + star)


def friend():  # 好友: two hearts
    def heart(cx, cy, s, color, extra=""):
        d = (f"M {cx} {cy + 14 * s:.1f} C {cx - 22 * s:.1f} {cy:.1f} {cx - 16 * s:.1f} {cy - 18 * s:.1f} {cx} {cy - 8 * s:.1f} "
             f"C {cx + 16 * s:.1f} {cy - 18 * s:.1f} {cx + 22 * s:.1f} {cy:.1f} {cx} {cy + 14 * s:.1f} Z")
        return f'<path d="{d}" fill="{color}" {LINE}{extra}/>'
    return doc(heart(60, 40, 1.25, "#FFB3BE") + heart(40, 52, 1.75, PINK) + shine(30, 40, 6, 3.5, -40))


def achievement():  # 成就: a medal on its ribbon
    ribbon = (f'<path d="M 30 8 L 44 8 L 52 40 L 38 44 Z" fill="{BLUE}" {LINE}/>'
              f'<path d="M 66 8 L 52 8 L 44 40 L 58 44 Z" fill="{RED}" {LINE}/>')
    medal = f'<circle cx="48" cy="60" r="26" fill="{GOLD}" {LINE}/>'
    inner = f'<circle cx="48" cy="60" r="17" fill="none" stroke="{GOLD_EDGE}" stroke-width="3"/>'
    star = f'<path d="{star_path(48, 61, 11, 5)}" fill="#FFFFFF"/>'
    return doc(ribbon + medal + inner + star + shine(36, 48, 6, 3.5, -45))


def review():  # 评价: a big star
    return doc(f'<path d="{star_path(48, 52, 42, 19)}" fill="{ORANGE}" {LINE}/>' + shine(36, 40, 7, 4, -35)
               + f'<path d="{star_path(48, 52, 42, 19)}" fill="none" stroke="#FFFFFF" stroke-opacity="0.0"/>')


def remove_ads():  # 免广告: a video screen crossed out
    screen = f'<rect x="10" y="18" width="76" height="54" rx="12" fill="{BLUE}" {LINE}/>'
    play = f'<path d="M 40 33 L 60 45 L 40 57 Z" fill="#FFFFFF"/>'
    stand = f'<rect x="36" y="72" width="24" height="8" rx="4" fill="#C98E5F" {LINE}/>'
    ring = (f'<circle cx="48" cy="45" r="30" fill="none" stroke="{RED}" stroke-width="8"/>'
            f'<path d="M 27 24 L 69 66" stroke="{RED}" stroke-width="8" stroke-linecap="round"/>')
    return doc(screen + shine(22, 28, 7, 3.5) + play + stand + ring)


def gm():  # GM: a wrench
    d = ("M 64 10 Q 80 10 86 24 L 74 30 L 70 40 L 80 46 Q 70 58 56 52 L 28 82 Q 20 90 12 82 Q 4 74 14 66 "
         "L 44 38 Q 40 22 52 14 Q 57 10 64 10 Z")
    return doc(f'<path d="{d}" fill="{GREY}" {LINE}/>' + f'<circle cx="19" cy="77" r="4" fill="#8A5A3C"/>'
               + shine(58, 20, 6, 3, -30))


ICONS = {"group": group, "rank": rank, "friend": friend, "achievement": achievement, "review": review,
         "remove_ads": remove_ads, "gm": gm}

if __name__ == "__main__":
    for name, draw in ICONS.items():
        with open(os.path.join(OUT, f"home_{name}.svg"), "w", encoding="utf-8") as out:
            out.write(draw())
    print("wrote", len(ICONS), "home icons to", OUT)
