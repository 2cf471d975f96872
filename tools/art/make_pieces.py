#!/usr/bin/env python3
"""Draws the room pieces: six each of house, toy, scaffold (cat tree), bowl and water dispenser.

Each piece is drawn in its slot's own box (make_rooms.SLOTS: w x h, y down) and stands on the
bottom edge of the box with a soft contact shadow, so the game can place it at its slot at
native size. PIECES maps each decoration id to (slot, drawing function); the icons
(make_icons.py) draw the same functions again, smaller, with outlines kept readable.

Output: art/decor/room/<id>.svg (rendered by tools/art/render.sh decor).

Standard library only. Run from anywhere: python3 tools/art/make_pieces.py
"""

import math
import os

from artkit import (BLUE, CREAM, CREAM_LIGHT, GREEN, OUTLINE, ROOT, Pen, arc_pts, darker, ell, f, fill,
                    heart, lighter, line, mix, paw, pline, poly, rpoly, rr, star, svg_doc, write)
from make_rooms import SLOTS, blossom, leaf_d

KIBBLE = ("#B9773F", "#D3914F", "#A0612F")


def base_shadow(P, w, h, rx=None, op=0.22):
    return P.shadow(w / 2, h - 12, rx or w * 0.42, 11, op, 4)


def kibble(P, cx, cy, rx, ry, n=20, seed=1, cols=KIBBLE):
    """A heap of kibble: small round bits inside the ellipse (cx, cy, rx, ry), the heap rising."""
    out = [fill(ell(cx, cy, rx, ry), darker(cols[0], 0.15))]
    for i in range(n):
        a = (i * 137.5 + seed * 40) % 360
        r = math.sqrt((i + 0.5) / n)
        x = cx + math.cos(math.radians(a)) * r * rx * 0.85
        y = cy + math.sin(math.radians(a)) * r * ry * 0.7 - (1 - r) * ry * 0.9
        out.append(P.thin(ell(x, y, rx * 0.13, rx * 0.11), cols[i % len(cols)], shade=False, k=0.45))
    return "".join(out)


def bowl_shape(cx, top, rx, ry, depth, foot=0.62):
    """A bowl seen slightly from above: rim ellipse at `top`, round bottom `depth` below."""
    return (f"M {f(cx - rx)},{f(top)} C {f(cx - rx)},{f(top + depth * 0.9)} {f(cx - rx * foot)},{f(top + depth)} {f(cx)},{f(top + depth)} "
            f"C {f(cx + rx * foot)},{f(top + depth)} {f(cx + rx)},{f(top + depth * 0.9)} {f(cx + rx)},{f(top)} "
            f"A {f(rx)},{f(ry)} 0 0 1 {f(cx - rx)},{f(top)} Z")


# =================================================================================== houses

def house_box(P, w, h):
    out = [base_shadow(P, w, h, 170)]
    # back flap standing up, then the inside, then the front and the side flaps
    out.append(P.shape(rpoly([(70, 150), (110, 70), (280, 62), (310, 150)], 8), "#C98E58"))
    out.append(P.shape(rpoly([(40, 150), (340, 150), (320, 124), (60, 124)], 6), "#7E5234", shade=False))
    out.append(P.shape(ell(190, 142, 120, 22), "#F7B6C2", shade=False))  # a blanket inside
    out.append(P.shape(rr(36, 146, 308, 214, 14), "#DDA66B", so=(12, 12)))
    out.append(fill(rr(170, 146, 40, 214, 4), "#EBC08A", 0.9))  # tape
    out.append(P.ink("M 170,146 V 360 M 210,146 V 360", 2.5, 0.3))
    out.append(P.shape("M 120,360 V 282 A 70,62 0 0 1 260,282 V 360 Z", "#6E4A30", shade=False))  # door hole
    out.append(fill("M 136,360 V 290 A 54,48 0 0 1 244,290 V 360 Z", "#5A3D2B", 0.45))
    out.append(f'<g opacity="0.5">{fill(" ".join(paw(86, 196, 38)), "#8A5A3C")}</g>')
    out.append(P.ink("M 270,180 l 22,-18 l 22,18 M 292,162 v 40", 5, 0.5))  # "this side up"
    for sign, pts in ((-1, [(40, 150), (6, 96), (58, 86), (92, 150)]), (1, [(340, 150), (374, 96), (322, 86), (288, 150)])):
        out.append(P.shape(rpoly(pts, 6), "#E8B77E", so=(-6 * sign if sign < 0 else 6, 8)))
    out.append(Pen.hl(96, 176, 40, 8, 0.35))
    return "".join(out)


def house_basket(P, w, h):
    out = [base_shadow(P, w, h, 172)]
    out.append(P.shape(ell(190, 176, 162, 44), "#A8743F", shade=False))  # back rim
    out.append(P.shape(ell(190, 178, 140, 32), "#6E4A30", shade=False))
    # the blanket and yarn balls inside
    out.append(P.shape("M 60,190 C 70,130 120,136 150,150 C 180,118 230,122 250,148 C 280,130 320,140 322,190 Z",
                       "#F9C0CC"))
    out.append(yarn(P, 270, 150, 38, "#7BC8F6"))
    out.append(yarn(P, 110, 160, 30, "#FFD166"))
    out.append(P.rope("M 250,120 L 320,60", "#C98E5F", 7, k=0.6))
    out.append(P.rope("M 262,130 L 300,52", "#C98E5F", 7, k=0.6))
    out.append(P.shape(ell(320, 58, 8), "#FF9F43", shade=False))
    out.append(P.shape(ell(300, 50, 8), "#FF9F43", shade=False))
    body = bowl_shape(190, 182, 166, 44, 178, 0.7)
    weave = []
    for r, y in enumerate(range(200, 362, 26)):
        weave.append(line(f"M 0,{y} H 380", "#9C6A3A", 4, 0.55))
        for x in range(20 + (r % 2) * 26, 380, 52):
            weave.append(fill(rr(x, y + 4, 30, 18, 9), "#E8B877", 0.8))
    out.append(P.shape(body, "#D9A263", "".join(weave), so=(14, 14)))
    out.append(P.shape(f"M 24,182 A 166,44 0 0 0 356,182 A 166,38 0 0 1 24,182 Z", "#C48E52", shade=False))
    out.append(P.rope("M 28,182 A 162,42 0 0 0 352,182", "#B98152", 14, k=0.6))
    out.append(Pen.hl(90, 236, 40, 12, 0.3))
    return "".join(out)


def yarn(P, cx, cy, r, col):
    lines = "".join(line(f"M {f(cx - r)},{f(cy + dy)} Q {f(cx)},{f(cy + dy - r * 0.5)} {f(cx + r)},{f(cy + dy + r * 0.2)}",
                         darker(col, 0.2), r * 0.09, 0.7) for dy in (-r * 0.5, -r * 0.1, r * 0.3))
    lines += line(f"M {f(cx - r * 0.4)},{f(cy - r)} Q {f(cx + r * 0.3)},{f(cy)} {f(cx - r * 0.2)},{f(cy + r)}",
                  lighter(col, 0.3), r * 0.09, 0.8)
    return P.shape(ell(cx, cy, r), col, lines, so=(r * 0.14, r * 0.16))


def house_mushroom(P, w, h):
    out = [base_shadow(P, w, h, 150)]
    stem = "M 96,362 C 90,300 100,230 120,196 L 260,196 C 280,230 290,300 284,362 Z"
    out.append(P.shape(stem, "#FFF1DC", so=(12, 10)))
    out.append(P.shape("M 150,362 V 290 A 40,40 0 0 1 230,290 V 362 Z", "#B07A4E",
                       P.ink("M 190,252 V 362", 3, 0.4)))
    out.append(P.shape(ell(214, 318, 6), "#FFD166", shade=False))
    out.append(P.glow(ell(246, 244, 22), "#FFD27A", 0.7, 6))
    out.append(P.shape(ell(246, 244, 17), "#FFE9A0", P.ink("M 229,244 H 263 M 246,227 V 261", 3, 0.45), shade=False))
    cap = "M 14,190 C 14,80 100,26 190,26 C 280,26 366,80 366,190 C 330,214 250,222 190,222 C 130,222 50,214 14,190 Z"
    dots = "".join(fill(ell(x, y, r, r * 0.85), "#FFFDF8") for x, y, r in
                   ((90, 110, 26), (190, 70, 22), (290, 114, 28), (140, 170, 18), (246, 172, 20), (44, 168, 12), (336, 170, 12)))
    out.append(P.shape(cap, "#EF5F5B", dots, so=(14, 16)))
    out.append(Pen.hl(112, 66, 46, 16, 0.35, -25))
    for x in (70, 320):  # grass tufts
        out.append(P.thin(f"M {x - 24},362 Q {x - 18},330 {x - 8},352 Q {x},320 {x + 8},352 Q {x + 18},330 {x + 24},362 Z",
                          "#86C766", shade=False))
    return "".join(out)


def house_pumpkin(P, w, h):
    out = [base_shadow(P, w, h, 170)]
    col = "#F5993C"
    for cx, rx in ((96, 84), (284, 84), (140, 92), (240, 92)):
        out.append(P.shape(ell(cx, 232, rx, 130), darker(col, 0.08) if rx == 84 else col, so=(10, 12)))
    out.append(P.shape(ell(190, 234, 92, 134), lighter(col, 0.08), so=(10, 12)))
    out.append(P.rope("M 190,104 C 186,70 196,48 214,36", "#6FA35A", 22, k=0.8))
    out.append(P.thin(leaf_d(214, 60, 64, 60), "#86C766", P.ink("M 214,60 L 262,44", 3, 0.4), shade=False))
    out.append(line("M 200,70 C 150,50 140,90 160,96 C 178,100 176,76 164,80", "#6FA35A", 5, 1))
    out.append(P.shape("M 140,366 V 306 A 50,46 0 0 1 240,306 V 366 Z", "#7E5234", shade=False))
    out.append(fill("M 154,366 V 310 A 36,34 0 0 1 226,310 V 366 Z", "#5A3D2B", 0.5))
    out.append(P.shape(ell(190, 200, 34, 30), "#FFE9A0", P.ink("M 156,200 H 224 M 190,170 V 230", 3, 0.45), shade=False))
    out.append(Pen.hl(150, 150, 26, 40, 0.28, 20))
    return "".join(out)


def house_hammock(P, w, h):
    out = [base_shadow(P, w, h, 176)]
    wood = "#C98E5F"
    out.append(P.rope("M 48,352 C 36,260 36,140 62,56", wood, 22))
    out.append(P.rope("M 332,352 C 344,260 344,140 318,56", wood, 22))
    out.append(P.shape(rr(18, 340, 344, 28, 14), "#B98152"))
    out.append(P.shape(ell(62, 52, 14), "#D9A66B", shade=False))
    out.append(P.shape(ell(318, 52, 14), "#D9A66B", shade=False))
    out.append(line("M 62,60 L 98,206 M 62,60 L 128,196", "#8A6A50", 4, 0.9))
    out.append(line("M 318,60 L 282,206 M 318,60 L 252,196", "#8A6A50", 4, 0.9))
    cloud = ("M 90,214 C 60,214 60,178 92,176 C 96,146 140,140 156,162 C 170,128 222,128 232,160 "
             "C 252,140 292,150 288,180 C 320,180 322,216 290,218 C 250,262 130,262 90,214 Z")
    out.append(P.shape(cloud, "#FFFFFF", sc=("#7BA7E8", 0.3), so=(10, 14)))
    out.append(P.shape(star(196, 186, 24, 11, 5, 4), "#FFD166", shade=False))
    out.append(fill(ell(128, 212, 12, 7), "#FF8A8A", 0.3) + fill(ell(258, 212, 12, 7), "#FF8A8A", 0.3))
    return "".join(out)


def house_castle(P, w, h):
    out = [base_shadow(P, w, h, 176)]
    stone = "#EFE4D2"
    bricks = "".join(fill(rr(x, y, 34, 18, 4), "#E0D2BC") for y in range(150, 360, 34)
                     for x in range(60 + ((y // 34) % 2) * 20, 330, 62))
    keep = "M 92,362 V 150 H 288 V 362 Z"
    out.append(P.shape(keep, stone, bricks, so=(10, 12)))
    for x in range(92, 288, 40):  # battlements
        out.append(P.shape(rr(x, 124, 28, 32, 4), stone, shade=False))
    for cx in (62, 318):
        out.append(P.shape(rr(cx - 46, 120, 92, 242, 8), lighter(stone, 0.2), so=(8, 10)))
        out.append(P.shape(poly([(cx - 52, 128), (cx + 52, 128), (cx, 40)]), "#7FA8EA", so=(8, 10)))
        out.append(P.shape(f"M {cx - 16},236 V 212 A 16,16 0 0 1 {cx + 16},212 V 236 Z", "#5A6A9A", shade=False))
        out.append(P.rope(f"M {cx},42 V 14", "#8A5A3C", 4, k=0.5))
        out.append(P.thin(poly([(cx, 12), (cx + 30, 21), (cx, 30)]), "#FF5A5F" if cx < 100 else "#FFD166", shade=False))
    out.append(P.shape("M 140,362 V 276 A 50,50 0 0 1 240,276 V 362 Z", "#B07A4E",
                       P.ink("M 190,228 V 362 M 160,250 V 362 M 220,250 V 362", 3, 0.35)))
    out.append(P.shape(ell(206, 318, 6), "#FFD166", shade=False))
    out.append(P.shape(f"M 174,206 V 186 A 16,16 0 0 1 206,186 V 206 Z", "#5A6A9A", shade=False))
    out.append(P.shape(star(190, 102, 16, 7, 5, 3), "#FFD166", shade=False))
    return "".join(out)


# ===================================================================================== toys

def toy_yarn(P, w, h):
    out = [base_shadow(P, w, h, 66)]
    out.append(P.rope("M 118,128 C 150,150 170,120 150,108 C 136,100 130,128 162,140", "#FF7E8F", 6, k=0.5))
    out.append(yarn(P, 82, 90, 56, "#FF7E8F"))
    return "".join(out)


def toy_wand(P, w, h):
    out = [base_shadow(P, w, h, 70)]
    out.append(P.rope("M 22,146 L 112,46", "#C98E5F", 9, k=0.6))
    out.append(line("M 112,46 C 140,40 150,60 146,84", OUTLINE, 2.5, 0.7))
    for ang, col in ((-30, "#4FC3B5"), (10, "#FF7E8F"), (45, "#FFD166")):
        a = math.radians(ang + 90)
        out.append(P.thin(feather(146, 86, 46, ang), col, shade=False))
    out.append(P.shape(ell(146, 88, 11), "#FFD166", P.ink("M 138,91 H 154", 2, 0.5), so=(2, 3)))
    return "".join(out)


def feather(x, y, ln, ang):
    a = math.radians(ang + 90)
    tx, ty = x + math.cos(a) * ln, y + math.sin(a) * ln
    nx, ny = -math.sin(a) * ln * 0.28, math.cos(a) * ln * 0.28
    mx, my = x + (tx - x) * 0.55, y + (ty - y) * 0.55
    return f"M {f(x)},{f(y)} Q {f(mx + nx)},{f(my + ny)} {f(tx)},{f(ty)} Q {f(mx - nx)},{f(my - ny)} {f(x)},{f(y)} Z"


def toy_fish(P, w, h):
    out = [base_shadow(P, w, h, 72)]
    col = "#7BC8F6"
    out.append(P.shape("M 146,94 L 170,64 C 174,84 174,104 170,124 Z", "#FF9F43", so=(3, 4)))
    belly = fill(ell(84, 116, 60, 22), "#D8F0FD")
    stitches = f'<path d="M 40,98 Q 86,72 140,96" fill="none" stroke="{OUTLINE}" stroke-opacity="0.45" stroke-width="3" stroke-dasharray="7 6"/>'
    out.append(P.shape(ell(90, 98, 66, 44), col, belly + stitches, so=(8, 8)))
    out.append(P.thin("M 80,58 Q 100,36 120,60 Z", "#FF9F43", shade=False))
    out.append(P.shape(ell(52, 88, 12), "#FFFFFF", shade=False, so=(1, 1)))
    out.append(fill(ell(54, 89, 7), "#3B2A22") + fill(ell(51, 86, 2.5), "#FFFFFF"))
    out.append(fill(ell(58, 110, 9, 5), "#FF8A8A", 0.4))
    out.append(line("M 30,104 q 6,5 12,0", "#3B2A22", 3, 0.8))
    return "".join(out)


def toy_paper(P, w, h):
    out = [base_shadow(P, w, h, 64)]
    pts = [(40, 72), (64, 40), (98, 34), (130, 46), (146, 78), (140, 114), (112, 138), (74, 140), (44, 120), (30, 96)]
    creases = (P.ink("M 64,40 L 84,84 L 130,46 M 84,84 L 74,140 M 84,84 L 146,78 M 84,84 L 30,96 M 112,138 L 120,96 L 146,78", 3, 0.35)
               + line("M 56,66 h 30 M 100,60 h 22 M 58,110 h 18", "#7BC8F6", 3, 0.6))
    out.append(P.shape(rpoly(pts, 8), "#FFFDF8", creases, sc=("#8A7A6A", 0.2), so=(10, 10)))
    out.append(fill(poly([(84, 84), (130, 46), (146, 78)]), "#E8DDCF", 0.6))
    out.append(fill(poly([(84, 84), (74, 140), (44, 120), (30, 96)]), "#EFE6DA", 0.5))
    return "".join(out)


def toy_mouse(P, w, h):
    out = [base_shadow(P, w, h, 64)]
    col = "#B8B2AA"
    out.append(P.rope("M 140,118 C 170,120 176,96 160,90 C 150,86 146,100 156,104", "#E9A8B0", 5, k=0.5))
    for x in (64, 118):
        out.append(P.shape(ell(x, 136, 10), "#8A8A9A", shade=False))
    out.append(P.shape("M 18,118 C 26,74 70,52 108,58 C 140,64 152,96 146,124 C 110,134 50,134 18,118 Z", col, so=(8, 8)))
    out.append(P.shape(ell(62, 64, 18, 20), col, fill(ell(62, 66, 11, 13), "#F5B7B7"), so=(3, 3)))
    out.append(fill(ell(40, 92, 5), "#3B2A22") + fill(ell(38.5, 90, 1.8), "#FFFFFF"))
    out.append(P.shape(ell(18, 112, 7), "#F29A9A", shade=False))
    out.append(line("M 24,104 L 4,98 M 24,110 L 4,112", OUTLINE, 2, 0.5))
    # the key
    out.append(P.rope("M 110,62 L 118,38", "#E8B84A", 6, k=0.5))
    out.append(P.shape("M 118,38 C 98,24 98,10 112,12 C 118,14 118,26 118,38 C 118,26 122,14 128,12 C 142,10 142,24 118,38 Z",
                       "#F6C445", shade=False))
    return "".join(out)


def toy_laser(P, w, h):
    out = [base_shadow(P, w, h, 72, 0.18)]
    out.append(P.glow(ell(132, 116, 36, 18), "#FF5A5F", 0.55, 6))
    out.append(f'<path d="M 84,104 L 128,114" stroke="#FF5A5F" stroke-width="4" stroke-opacity="0.5" stroke-dasharray="7 6"/>')
    out.append(P.thin(ell(134, 116, 26, 13), "#FF5A5F", shade=False, k=0.5))
    out.append(fill(ell(128, 112, 9, 4.5), "#FFFFFF", 0.8))
    pen = rpoly([(8, 132), (18, 104), (88, 92), (92, 116)], 9)
    out.append(P.shape(pen, "#6C7BD8", fill(rr(40, 98, 16, 8, 4), "#FFD166") + Pen.hl(40, 108, 20, 3, 0.5, -12), so=(5, 5)))
    out.append(P.shape(ell(90, 104, 9, 12), "#C9CCE6", shade=False))
    return "".join(out)


# =================================================================================== scaffolds

def post(P, x0, x1, y0, y1, col, sisal=False):
    """A round post between y0 (top) and y1 (bottom)."""
    pat = ""
    if sisal:
        pat = "".join(line(f"M {x0 - 5},{y + 14} L {x1 + 5},{y}", darker(col, 0.18), 5, 0.7)
                      for y in range(y0, y1 + 20, 14))
    else:
        pat = "".join(line(f"M {x0 + (x1 - x0) * k},{y0 + 20} V {y1 - 20}", darker(col, 0.2), 4, 0.45)
                      for k in (0.25, 0.6))
    return P.shape(rr(x0, y0, x1 - x0, y1 - y0, (x1 - x0) * 0.35), col, pat, so=((x1 - x0) * 0.2, 0))


def platform(P, cx, y, rx, col="#D9A66B", top="#F6E6CF", thick=26):
    """A round platform: a disc seen slightly from above with a cushion on top."""
    side = (f"M {f(cx - rx)},{f(y)} V {f(y + thick)} A {f(rx)},{f(rx * 0.24)} 0 0 0 {f(cx + rx)},{f(y + thick)} "
            f"V {f(y)} Z")
    return (P.shape(side, col, so=(8, 6)) + P.shape(ell(cx, y, rx, rx * 0.24), top, shade=False) +
            Pen.hl(cx - rx * 0.35, y - rx * 0.06, rx * 0.3, rx * 0.05, 0.6))


def scaffold_log(P, w, h):
    out = [base_shadow(P, w, h, 160)]
    out.append(P.shape(rr(24, 926, 312, 58, 20), "#B98152"))
    out.append(post(P, 58, 112, 560, 940, "#C98E5F"))
    out.append(post(P, 150, 214, 170, 940, "#C98E5F", False))
    out.append(P.shape(rr(146, 700, 72, 200, 24), "#E3C08A",
                       "".join(line(f"M 140,{y + 12} L 224,{y}", "#C9A068", 5, 0.7) for y in range(700, 910, 13))))
    out.append(post(P, 250, 300, 360, 940, "#C98E5F"))
    out.append(platform(P, 102, 560, 86))
    out.append(platform(P, 268, 360, 82))
    out.append(platform(P, 182, 170, 120))
    # a ball hanging from the middle platform
    out.append(line("M 310,386 V 470", OUTLINE, 3, 0.7))
    out.append(yarn(P, 310, 486, 20, "#FF7E8F"))
    for cx, y, rx in ((182, 170, 120),):  # rings on the log tops
        out.append(f'<path d="{ell(cx, y, rx * 0.55, rx * 0.12)}" fill="none" stroke="#D9B48A" stroke-width="4"/>')
    return "".join(out)


def scaffold_tree(P, w, h):
    out = [base_shadow(P, w, h, 150)]
    trunk = "M 120,990 C 140,860 150,700 160,480 C 164,380 150,300 150,240 L 214,240 C 214,320 200,400 204,480 C 210,700 226,860 250,990 Z"
    bark = "".join(line(f"M {x},{y} q 8,40 0,80", "#7E5234", 4, 0.4) for x, y in ((170, 560), (190, 700), (176, 820), (196, 420)))
    out.append(P.shape(trunk, "#9C6B4A", bark, so=(12, 0)))
    out.append(P.rope("M 170,640 C 120,620 80,600 50,560", "#9C6B4A", 26))
    out.append(P.rope("M 196,470 C 240,450 290,430 316,400", "#9C6B4A", 22))
    out.append(P.shape(rr(10, 540, 130, 26, 8), "#D9A66B"))
    out.append(P.shape(rr(232, 384, 116, 26, 8), "#D9A66B"))
    canopy = [(92, 226, 80), (180, 156, 104), (272, 226, 80), (130, 300, 68), (236, 300, 72), (180, 88, 74)]
    for i, (cx, cy, r) in enumerate(canopy):
        out.append(P.shape(ell(cx, cy, r), "#7CC262" if i % 2 else "#6DB658", so=(10, 12)))
    # the house in the branches
    out.append(P.shape(rr(118, 236, 124, 110, 10), "#E8B77E",
                       "".join(line(f"M 118,{y} H 242", "#C98E5F", 3, 0.7) for y in range(262, 346, 26))))
    out.append(P.shape(rpoly([(100, 244), (180, 178), (260, 244)], 10), "#EF5F5B"))
    out.append(P.shape("M 158,346 V 300 A 22,22 0 0 1 202,300 V 346 Z", "#6E4A30", shade=False))
    for cx, cy in ((70, 200), (290, 190), (230, 110)):
        out.append(P.shape(ell(cx, cy, 9), "#FF7E8F", shade=False))
    out.append(P.thin("M 60,990 Q 80,950 100,990 Z M 260,990 Q 290,944 310,990 Z", "#86C766", shade=False))
    return "".join(out)


def scaffold_sisal(P, w, h):
    out = [base_shadow(P, w, h, 150)]
    out.append(P.shape(rr(40, 900, 280, 84, 26), "#E6D3BE", fill(rr(40, 900, 280, 30, 14), "#F0E2D0")))
    out.append(post(P, 122, 238, 220, 920, "#E3C08A", sisal=True))
    out.append(platform(P, 180, 210, 130, "#D9A66B", "#F6C9A8", 34))
    out.append(platform(P, 180, 560, 96, "#D9A66B", "#F6C9A8", 28))
    out.append(P.shape(ell(180, 550, 50, 12), "#F1B896", shade=False))
    out.append(line("M 300,238 V 380", OUTLINE, 3, 0.7))
    out.append(P.shape(ell(300, 396, 22), "#FFD166",
                       "".join(line(f"M {278 + i * 6},380 L {288 + i * 3},414", "#F0B53C", 3, 0.8) for i in range(6))))
    out.append(line("M 76,586 V 680", OUTLINE, 3, 0.7))
    out.append(yarn(P, 76, 696, 18, "#7BC8F6"))
    return "".join(out)


def scaffold_ladder(P, w, h):
    out = [base_shadow(P, w, h, 160)]
    out.append(P.rope("M 70,968 L 108,150", "#C98E5F", 22))
    out.append(P.rope("M 290,968 L 252,150", "#C98E5F", 22))
    cols = ("#FFB5C2", "#BDE6FA", "#FFE29A", "#C8EBB0")
    for i, y in enumerate(range(880, 200, -100)):
        s = (986 - y) / (986 - 150)
        x0 = 70 + 38 * s - 18
        x1 = 290 - 38 * s + 18
        out.append(P.shape(rr(x0, y, x1 - x0, 30, 12), "#D9A66B"))
        out.append(P.shape(rr(x0 + 12, y - 14, x1 - x0 - 24, 22, 11), cols[i % 4], shade=False))
    cloud = ("M 60,150 C 20,150 24,98 64,100 C 66,56 124,44 148,74 C 168,30 240,30 254,76 "
             "C 290,56 342,80 326,118 C 354,130 342,166 308,164 C 240,190 120,190 60,150 Z")
    out.append(P.shape(cloud, "#FFFFFF", sc=("#7BA7E8", 0.3), so=(12, 14)))
    out.append(P.shape(star(180, 104, 20, 9, 5, 3), "#FFD166", shade=False))
    out.append(P.shape(rr(30, 946, 300, 36, 16), "#B98152"))
    return "".join(out)


def scaffold_space(P, w, h):
    out = [base_shadow(P, w, h, 160)]
    white = "#F4F6FA"
    sc = ("#5A6A9A", 0.18)
    for side in (-1, 1):  # fins
        out.append(P.shape(rpoly([(180 + side * 60, 700), (180 + side * 160, 930), (180 + side * 160, 984),
                                  (180 + side * 60, 960)], 14), "#FF7A5A", so=(8, 8)))
    body = "M 110,984 V 300 C 110,200 140,130 180,90 C 220,130 250,200 250,300 V 984 Z"
    bands = (fill(rr(100, 420, 160, 30, 0), "#FF9F43") + fill(rr(100, 740, 160, 30, 0), "#FF9F43"))
    out.append(P.shape(body, white, bands, sc=sc, so=(16, 0)))
    out.append(P.shape("M 146,130 C 160,108 170,98 180,90 C 190,98 200,108 214,130 Z", "#FF5A5F", shade=False))
    out.append(P.rope("M 180,90 V 40", "#B8B2AA", 6, k=0.6))
    out.append(P.shape(star(180, 34, 20, 9, 5, 3), "#FFD166", shade=False))
    for cy in (250, 560, 860):
        out.append(P.shape(ell(180, cy, 40), "#B8C4DA", fill(ell(180, cy, 28), "#7BC8F6") +
                           Pen.hl(170, cy - 10, 12, 8, 0.6), shade=False))
    # a ring platform round the middle
    ring_back = f"M 20,600 A 160,40 0 0 1 340,600"
    out.append(P.rope(ring_back, "#B8C4DA", 18))
    out.append(P.shape(rr(20, 590, 320, 36, 18), "#DCE3F0", sc=sc))
    out.append(P.shape(rr(60, 574, 240, 22, 11), "#FFB5C2", shade=False))
    out.append(P.shape("M 140,984 V 930 A 40,40 0 0 1 220,930 V 984 Z", "#C9D3E6", P.ink("M 180,890 V 984", 3, 0.4)))
    out.append(Pen.hl(136, 320, 10, 70, 0.5))
    return "".join(out)


def scaffold_candy(P, w, h):
    out = [base_shadow(P, w, h, 150)]
    stripes = "".join(line(f"M 160,{y + 30} L 200,{y}", "#FF5A5F", 12, 1) for y in range(90, 990, 40))
    out.append(P.shape(rr(162, 100, 36, 880, 18), "#FFFDF8", stripes, so=(8, 0)))
    layers = [(930, 150, "#FFB5C2"), (776, 130, "#BDEBD6"), (628, 116, "#FFE29A"), (490, 104, "#D8C8F4"), (360, 92, "#FFB5C2")]
    for y, rx, col in layers:
        out.append(macaron(P, 180, y, rx, col))
    out.append(P.rope("M 180,300 V 170", "#FFFDF8", 12, k=0.6))
    swirl = "".join(line(f"M 180,110 m {r},0 a {r},{r} 0 1 0 {-2 * r},0", "#FFFFFF", 9, 0.9) for r in (16, 34, 52))
    out.append(P.shape(ell(180, 110, 68), "#FF7E8F", swirl, so=(10, 10)))
    out.append(Pen.hl(152, 76, 20, 12, 0.5))
    return "".join(out)


def macaron(P, cx, y, rx, col):
    """A fat candy layer: two domes with a cream band, sprinkles on top."""
    ry = rx * 0.36
    out = [P.shape(f"M {f(cx - rx)},{f(y)} A {f(rx)},{f(ry)} 0 0 0 {f(cx + rx)},{f(y)} Z", darker(col, 0.05), so=(8, 6))]
    out.append(P.shape(rr(cx - rx * 0.94, y - 18, rx * 1.88, 22, 11), "#FFFDF8", shade=False))
    spr = "".join(fill(rr(cx + math.cos(i * 2.4) * rx * 0.6 - 6, y - 36 - ry * 0.4 + math.sin(i * 2.4) * ry * 0.4, 12, 5, 2.5),
                       ("#FF5A5F", "#7BC8F6", "#7ED957", "#FFD166")[i % 4]) for i in range(7))
    out.append(P.shape(f"M {f(cx - rx)},{f(y - 20)} A {f(rx)},{f(ry * 1.3)} 0 0 1 {f(cx + rx)},{f(y - 20)} Z", col, spr,
                       so=(8, 6)))
    return "".join(out)


# ===================================================================================== bowls

def bowl_clay(P, w, h):
    out = [base_shadow(P, w, h, 104)]
    out.append(P.shape(bowl_shape(130, 70, 112, 26, 78), "#D9825B",
                       line("M 18,98 Q 130,130 242,98", "#F0A97C", 8, 0.9), so=(12, 10)))
    out.append(P.shape(ell(130, 70, 112, 26), "#C06C48", shade=False))
    out.append(kibble(P, 130, 70, 96, 22, 26))
    out.append(Pen.hl(62, 104, 18, 8, 0.3))
    return "".join(out)


def bowl_fish(P, w, h):
    out = [base_shadow(P, w, h, 110)]
    col = "#7BC8F6"
    out.append(P.shape("M 208,90 L 246,58 C 250,86 250,112 246,136 Z", "#4C9FD6", so=(4, 4)))
    scales = "".join(f'<path d="M {x},{y} q 12,12 24,0" fill="none" stroke="#4C9FD6" stroke-width="4" stroke-opacity="0.6"/>'
                     for x in range(90, 190, 26) for y in (118, 132))
    out.append(P.shape(f"M 14,92 C 20,56 70,46 130,46 C 190,46 222,66 222,94 C 222,130 180,148 118,148 C 56,148 10,130 14,92 Z",
                       col, scales, so=(10, 10)))
    out.append(P.shape(ell(128, 76, 84, 22), "#4C9FD6", shade=False))
    out.append(kibble(P, 128, 76, 74, 18, 22, 2))
    out.append(fill(ell(40, 104, 9), "#FFFFFF") + fill(ell(41, 105, 5), "#3B2A22"))
    return "".join(out)


def bowl_paw(P, w, h):
    out = [base_shadow(P, w, h, 104)]
    col = "#FFB5C2"
    out.append(P.shape(bowl_shape(130, 70, 112, 28, 76), col,
                       f'<g opacity="0.6">{fill(" ".join(paw(130, 116, 34)), "#FFFFFF")}</g>', so=(12, 10)))
    out.append(P.shape(ell(130, 70, 112, 28), "#F7DCE2", shade=False))
    out.append(fill(" ".join(paw(130, 74, 40)), "#F49BB0", 0.9))
    out.append(P.clip(ell(130, 70, 100, 22), kibble(P, 74, 64, 50, 16, 12, 3)))
    out.append(Pen.hl(62, 102, 18, 8, 0.35))
    return "".join(out)


def bowl_double(P, w, h):
    out = [base_shadow(P, w, h, 118)]
    out.append(P.shape(rr(8, 86, 244, 62, 28), "#BDEBD6", fill(rr(8, 86, 244, 24, 12), "#D3F3E4"), so=(10, 10)))
    for cx, col, treats in ((72, "#FF9F43", False), (188, "#7BC8F6", True)):
        out.append(P.shape(bowl_shape(cx, 66, 54, 15, 50), col, so=(8, 6)))
        out.append(P.shape(ell(cx, 66, 54, 15), darker(col, 0.15), shade=False))
        if treats:
            out.append(fill(ell(cx, 66, 46, 11), "#E8B77E"))
            for dx, dy, rot in ((-24, -4, 20), (0, -10, -15), (22, -2, 30), (-6, 2, -40), (14, -14, 10)):
                out.append(f'<g transform="rotate({rot} {cx + dx} {66 + dy})">' +
                           P.thin(f"M {cx + dx - 12},{66 + dy} q 12,-9 20,0 l 6,-5 v 10 l -6,-5 q -8,9 -20,0 Z",
                                  "#F6A54E", shade=False, k=0.4) + "</g>")
        else:
            out.append(kibble(P, cx, 66, 46, 12, 14, 4))
    return "".join(out)


def bowl_bamboo(P, w, h):
    out = [base_shadow(P, w, h, 110)]
    green = "#9CCB6B"
    for x0, x1 in ((40, 200), (220, 60)):
        out.append(P.rope(f"M {x0},138 L {x1},70", green, 14))
    for x0, x1 in ((40, 200), (220, 60)):
        for s in (0.35, 0.7):
            x = x0 + (x1 - x0) * s
            y = 138 - 68 * s
            out.append(line(f"M {f(x - 7)},{f(y)} h 14", "#6FA35A", 4, 1))
    weave = "".join(line(f"M {x},62 l 10,30", "#B98152", 4, 0.6) for x in range(40, 230, 16))
    out.append(P.shape(rr(22, 58, 216, 36, 14), "#E6C07A", weave, so=(8, 6)))
    out.append(P.shape(bowl_shape(130, 40, 84, 20, 40), CREAM_LIGHT, sc=("#8A7A6A", 0.18), so=(8, 6)))
    out.append(P.shape(ell(130, 40, 84, 20), "#EADDC8", shade=False))
    out.append(kibble(P, 130, 40, 72, 16, 18, 5))
    return "".join(out)


def bowl_gold(P, w, h):
    out = [base_shadow(P, w, h, 96)]
    out.append(P.shape(rr(96, 128, 68, 22, 8), "#F2C14E", so=(4, 3)))
    flowers = "".join(blossom(x, 104, 10, "#7BA7E8") for x in (60, 130, 200))
    flowers += line("M 24,92 Q 130,116 236,92", "#7BA7E8", 4, 0.8)
    out.append(P.shape(bowl_shape(130, 66, 112, 26, 68, 0.55), "#FFFDF8", flowers, sc=("#7BA7E8", 0.22), so=(12, 10)))
    out.append(P.rope("M 18,66 A 112,26 0 0 0 242,66 A 112,26 0 0 0 18,66", "#F2C14E", 8, k=0.6))
    out.append(P.shape(ell(130, 66, 104, 22), "#EDF2FA", shade=False))
    out.append(kibble(P, 130, 66, 92, 20, 26, 6))
    out.append(P.shape(star(212, 40, 10, 4, 4, 1), "#FFE27A", shade=False))
    return "".join(out)


# ============================================================================ water dispensers

def water_bowl(P, w, h):
    out = [base_shadow(P, w, h, 100)]
    out.append(P.shape(bowl_shape(130, 222, 104, 24, 60), "#7BC8F6",
                       line("M 30,246 Q 130,272 230,246", "#A6DBF9", 7, 0.9), so=(10, 8)))
    out.append(P.shape(ell(130, 222, 104, 24), "#4C9FD6", shade=False))
    out.append(fill(ell(130, 224, 92, 18), "#CDEFFC"))
    out.append(f'<path d="{ell(130, 226, 40, 8)}" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-opacity="0.8"/>')
    out.append(P.shape("M 130,130 C 146,156 152,168 152,178 C 152,192 142,200 130,200 C 118,200 108,192 108,178 C 108,168 114,156 130,130 Z",
                       "#9ED8F6", Pen.hl(122, 178, 6, 10, 0.7), so=(4, 4)))
    return "".join(out)


def water_fountain(P, w, h):
    out = [base_shadow(P, w, h, 116)]
    white = "#F4F8FB"
    sc = ("#4C9FD6", 0.2)
    # streams falling from the top bowl into the basin
    for side in (-1, 1):
        out.append(line(f"M {130 + side * 54},150 C {130 + side * 90},170 {130 + side * 96},200 {130 + side * 98},222",
                        "#8FD8F0", 10, 0.9))
    out.append(P.shape(bowl_shape(130, 220, 118, 26, 64, 0.7), white, sc=sc, so=(10, 8)))
    out.append(P.shape(ell(130, 220, 118, 26), "#8FD8F0", shade=False))
    out.append(f'<path d="{ell(130, 222, 60, 11)}" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-opacity="0.8"/>')
    out.append(P.shape(rr(112, 140, 36, 84, 12), white, sc=sc, so=(6, 0)))
    out.append(P.shape(bowl_shape(130, 140, 62, 15, 36, 0.6), white, sc=sc, so=(6, 5)))
    out.append(P.shape(ell(130, 140, 62, 15), "#8FD8F0", shade=False))
    out.append(P.shape(rr(122, 92, 16, 50, 8), white, sc=sc, so=(3, 0)))
    # the spout and its droplets
    out.append(P.shape("M 130,40 C 142,58 146,68 146,76 C 146,86 138,92 130,92 C 122,92 114,86 114,76 C 114,68 118,58 130,40 Z",
                       "#9ED8F6", shade=False))
    for dx, dy in ((-40, 80), (42, 70), (-24, 40), (30, 30)):
        out.append(fill(ell(130 + dx, dy + 30, 6, 8), "#8FD8F0"))
    return "".join(out)


def water_lotus(P, w, h):
    out = [base_shadow(P, w, h, 120)]
    # a lotus flower on its stem behind the leaf
    out.append(P.rope("M 206,240 C 212,200 208,160 200,130", "#6FA35A", 8, k=0.6))
    for ang in (-50, -25, 0, 25, 50):
        out.append(P.thin(feather(200, 128, 50, 180 + ang), "#FFB5C2" if ang % 50 else "#FF9FB4", shade=False, k=0.7))
    out.append(P.shape(ell(200, 124, 10), "#FFD166", shade=False))
    leaf = f"M 130,288 C 40,288 6,262 10,232 C 14,204 70,190 130,190 C 190,190 250,204 250,234 C 250,262 220,288 130,288 Z"
    veins = "".join(line(f"M 130,238 L {f(130 + 118 * math.cos(math.radians(a)))},{f(238 + 44 * math.sin(math.radians(a)))}",
                         "#5DA04A", 4, 0.6) for a in range(0, 360, 40))
    out.append(P.shape(leaf, "#7CC262", veins, so=(10, 8)))
    out.append(fill(ell(130, 234, 82, 26), "#BDEBF7"))
    out.append(f'<path d="{ell(140, 236, 34, 8)}" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-opacity="0.8"/>')
    # the frog visiting on the rim
    out.append(P.shape(ell(54, 232, 30, 22), "#8FD36E", fill(ell(54, 240, 18, 10), "#D8F3C6"), so=(4, 4)))
    for ex in (40, 68):
        out.append(P.shape(ell(ex, 210, 11), "#8FD36E", shade=False))
        out.append(fill(ell(ex, 210, 6), "#3B2A22") + fill(ell(ex - 2, 208, 2), "#FFFFFF"))
    out.append(line("M 44,232 q 10,8 20,0", "#3B2A22", 3, 0.8))
    out.append(fill(ell(34, 226, 6, 4), "#FF8A8A", 0.4) + fill(ell(74, 226, 6, 4), "#FF8A8A", 0.4))
    return "".join(out)


def water_drop(P, w, h):
    out = [base_shadow(P, w, h, 108)]
    out.append(P.shape(rr(30, 236, 200, 52, 24), "#FFFFFF", fill(rr(30, 256, 200, 12, 0), "#7BC8F6"),
                       sc=("#4C9FD6", 0.2)))
    out.append(P.shape(ell(130, 236, 74, 14), "#BDEBF7", shade=False))
    drop = "M 130,20 C 176,84 200,124 200,164 C 200,206 168,232 130,232 C 92,232 60,206 60,164 C 60,124 84,84 130,20 Z"
    bubbles = "".join(f'<path d="{ell(x, y, r)}" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-opacity="0.85"/>'
                      for x, y, r in ((118, 190, 9), (146, 160, 6), (124, 130, 5), (150, 204, 5)))
    out.append(P.shape(drop, "#9ED8F6", fill(ell(130, 200, 64, 34), "#7BC8F6", 0.7) + bubbles, sc=("#4C9FD6", 0.25)))
    out.append(Pen.hl(98, 130, 10, 30, 0.6, 20))
    return "".join(out)


def water_whale(P, w, h):
    out = [base_shadow(P, w, h, 118)]
    col = "#5FA8E8"
    # the spout
    for dx in (-30, 0, 30):
        out.append(line(f"M 120,140 C {120 + dx * 0.4},100 {120 + dx},80 {120 + dx * 1.4},96", "#9ED8F6", 10, 0.9))
    for dx, dy in ((-46, 100), (46, 96), (0, 56)):
        out.append(fill(ell(120 + dx, dy, 7, 9), "#9ED8F6"))
    out.append(P.shape("M 210,202 C 228,174 240,158 246,150 C 250,176 244,198 232,214 Z", col, so=(4, 4)))
    body = "M 14,220 C 14,166 70,140 130,140 C 196,140 232,176 236,214 C 240,262 200,288 126,288 C 60,288 14,262 14,220 Z"
    out.append(P.shape(body, col, fill("M 22,236 C 60,272 180,280 232,236 C 220,282 60,292 22,236 Z", "#D8F0FD"), so=(10, 8)))
    out.append(P.shape(ell(128, 156, 60, 13), "#3F86C8", shade=False))
    out.append(fill(ell(128, 158, 52, 9), "#BDEBF7"))
    out.append(line("M 48,206 q 10,-10 20,0", "#3B2A22", 4, 0.9))
    out.append(fill(ell(46, 224, 10, 6), "#FF8A8A", 0.45))
    out.append(line("M 40,244 q 16,10 30,0", "#3B2A22", 3, 0.6))
    return "".join(out)


def water_crystal(P, w, h):
    out = [base_shadow(P, w, h, 90)]
    out.append(P.glow(ell(130, 150, 110, 120), "#D9D2F7", 0.65, 16))
    glass = "#E6E0FA"
    out.append(P.shape(rr(70, 262, 120, 26, 12), glass, sc=("#7A6AC8", 0.25)))
    out.append(P.shape(rr(120, 190, 20, 80, 8), glass, sc=("#7A6AC8", 0.2), so=(4, 0)))
    cup = "M 46,56 L 214,56 C 214,140 184,196 130,200 C 76,196 46,140 46,56 Z"
    facets = (fill("M 46,56 L 90,56 L 96,180 C 66,160 46,120 46,56 Z", "#FFFFFF", 0.35) +
              line("M 130,56 V 200 M 172,56 L 160,190", "#FFFFFF", 4, 0.5) +
              fill("M 52,100 C 100,112 160,112 208,100 C 200,160 170,194 130,196 C 90,194 60,160 52,100 Z", "#A9D8F6", 0.75))
    out.append(P.shape(cup, glass, facets, sc=("#7A6AC8", 0.22), so=(10, 8)))
    out.append(P.shape(ell(130, 56, 84, 14), "#F4F1FE", shade=False))
    out.append(fill("M 120,124 A 24,24 0 1 0 148,152 A 18,18 0 1 1 120,124 Z", "#FFF3C4"))
    for x, y, r in ((40, 30, 12), (224, 90, 10), (206, 24, 8), (28, 170, 8)):
        out.append(fill(star(x, y, r, r * 0.4, 4, r * 0.1), "#FFFFFF"))
    return "".join(out)


# ============================================================================== the catalogue

PIECES = {
    "4001": ("house", house_box), "4002": ("house", house_basket), "4003": ("house", house_mushroom),
    "4004": ("house", house_pumpkin), "4005": ("house", house_hammock), "4006": ("house", house_castle),
    "5001": ("toy", toy_yarn), "5002": ("toy", toy_wand), "5003": ("toy", toy_fish),
    "5004": ("toy", toy_paper), "5005": ("toy", toy_mouse), "5006": ("toy", toy_laser),
    "6001": ("scaffold", scaffold_log), "6002": ("scaffold", scaffold_tree), "6003": ("scaffold", scaffold_sisal),
    "6004": ("scaffold", scaffold_ladder), "6005": ("scaffold", scaffold_space), "6006": ("scaffold", scaffold_candy),
    "7001": ("bowl", bowl_clay), "7002": ("bowl", bowl_fish), "7003": ("bowl", bowl_paw),
    "7004": ("bowl", bowl_double), "7005": ("bowl", bowl_bamboo), "7006": ("bowl", bowl_gold),
    "8001": ("water", water_bowl), "8002": ("water", water_fountain), "8003": ("water", water_lotus),
    "8004": ("water", water_drop), "8005": ("water", water_whale), "8006": ("water", water_crystal),
}

# The outline of room pieces in room pixels: 6 px like the UI kit's frames; toys, bowls and
# water dispensers are small, so 5 px.
OUTLINE_PX = {"house": 6, "scaffold": 6, "toy": 5, "bowl": 5, "water": 5}


def piece_body(pid, outline_px=None, scale=1.0):
    slot, fn = PIECES[pid]
    _, _, w, h = SLOTS[slot]
    P = Pen(outline_px or OUTLINE_PX[slot], scale)
    return fn(P, w, h), w, h


def main():
    out = os.path.join(ROOT, "art", "decor", "room")
    for pid in PIECES:
        body, w, h = piece_body(pid)
        write(os.path.join(out, pid + ".svg"), svg_doc(w, h, body))


if __name__ == "__main__":
    main()
