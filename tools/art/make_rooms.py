#!/usr/bin/env python3
"""Writes the room: the six backgrounds, the slot file, and the room pieces' placements.

Every background is drawn on the 1080 x 1920 portrait reference: wall, floor, a window whose
light falls on the middle of the floor, and a rug there, where the cat sits; the picture is
1800 x 3150, the reference in its middle and the wall and floor running on around it (BLEED_X,
BLEED_Y), so it covers screens from 4:3 to 21:9 while the pieces keep their places. The pieces
(house, toy, scaffold, bowl, water) are drawn by make_pieces.py, each exactly the size of its
slot, so that the home and decorate screens place every piece at its slot at native size and
any set of pieces composes into one room.

Output: art/decor/room/<id>.svg for the backgrounds and art/decor/room/slots.json (see SLOTS
below), and art/decor/bg/Decorate_1001_Guide.svg, the first room under the guide's welcome light; tools/art/render.sh decor renders and copies them to assets/Assets/Texture/Decorate/Room/.

Standard library only. Run from anywhere: python3 tools/art/make_rooms.py
"""

import math
import os

from artkit import (CREAM, CREAM_LIGHT, OUTLINE, ROOT, Pen, darker, dumps, ell, f, fill, g, lighter, line, mix,
                    poly, rr, star, svg_doc, write)

W, H = 1080, 1920
FLOOR_Y = 1160       # where the wall meets the floor
# Every background bleeds past the reference on all sides: the wall goes on up and sideways, the
# floor down and sideways, so the room covers screens from 4:3 to 21:9 even at the decorate
# screen's 0.8 zoom (4:3: 1440 / 0.8 = 1800 wide; 21:9: 2520 / 0.8 = 3150 high) while the
# reference stays in the middle, where the pieces and the cat are placed.
BLEED_X, BLEED_Y = 360, 615
X0, X1 = -BLEED_X, W + BLEED_X   # the picture's left and right edges in reference units
Y0, Y1 = -BLEED_Y, H + BLEED_Y   # its top and bottom
PW, PH = X1 - X0, Y1 - Y0        # 1800 x 3150
CAT_FEET = (540, 1470)

# Slots in the 1080 x 1920 reference, top-left origin, y down: (x, y, w, h). Each piece's
# picture is exactly w x h and stands on the bottom edge of its box (a soft contact shadow
# included); the cat slot is the room cat's frame, its feet at CAT_FEET.
SLOTS = {
    "scaffold": (20, 380, 360, 1000),
    "house": (680, 1000, 380, 380),
    "cat": (360, CAT_FEET[1] - 550 * 0.75, 360, 420),
    "toy": (250, 1440, 180, 160),
    "water": (790, 1440, 260, 300),
    "bowl": (40, 1590, 260, 160),
}
DRAW_ORDER = ["scaffold", "house", "cat", "toy", "water", "bowl"]  # back to front
TYPE_OF_SLOT = {"house": "House", "toy": "Toy", "scaffold": "Scaffold", "bowl": "Bowl", "water": "Water"}


def slots_json():
    def centred(x, y):  # top-left, y down -> from the screen centre, y up
        return [x - W / 2, H / 2 - y]

    slots = {}
    for name, (x, y, w, h) in SLOTS.items():
        s = {"rect": [x, y, w, h], "pos": centred(x + w / 2, y + h / 2), "size": [w, h], "pivot": [0.5, 0.5]}
        if name == "cat":
            s["feet"] = list(CAT_FEET)
            s["feet_pos"] = centred(*CAT_FEET)
            s["note"] = ("the room cat prefab's pivot is the middle of its feet: place it at feet_pos with "
                         "scale 1 (its rect is this slot's size)")
        else:
            s["type"] = TYPE_OF_SLOT[name]
        slots[name] = s
    return {
        "reference": [W, H],
        "coordinates": ("rect: [x, y, w, h] from the top-left corner of the 1080 x 1920 reference, y down; "
                        "pos: the centre of rect from the centre of the screen, y up (an anchored position "
                        "with centre anchors and pivot [0.5, 0.5]); pictures are drawn at their native size"),
        "background": {"rect": [X0, Y0, PW, PH], "pos": [0, 0], "size": [PW, PH], "pivot": [0.5, 0.5],
                       "floor_y": FLOOR_Y, "reference_rect": [0, 0, W, H],
                       "note": ("the picture bleeds past the reference on every side (the wall up and "
                                "sideways, the floor down and sideways) and is centred on it, so the room "
                                "covers screens from 4:3 to 21:9 at the decorate screen's 0.8 zoom")},
        "draw_order": ["background"] + DRAW_ORDER,
        "slots": slots,
    }


# ---------------------------------------------------------------------------------- themes
# wall, pattern colour, floor, floor seams, baseboard, window frame, curtain, rug, rug trim,
# light colour (the beam and the patch on the floor) and its strength.

THEMES = {
    "1001": dict(name="温馨小屋", wall="#FBE3C3", pattern="stripes", pat="#F6D6AE", wains=None,
                 floor="#DDA878", seam="#C48A5A", base="#FFF3E2", frame="#FFFDF8", curtain="#F9B26C",
                 rug="#FFF1DA", trim="#F4A259", light="#FFF3C8", strength=1.0, window="rect",
                 view="day"),
    "1002": dict(name="樱花窗台", wall="#FCE4E6", pattern="blossom", pat="#F7CCD3", wains=None,
                 floor="#E9C69E", seam="#D2A677", base="#FFF7F4", frame="#FFFDF8", curtain="#FFFFFF",
                 rug="#FFD6DE", trim="#F49BB0", light="#FFF6E0", strength=1.0, window="arch",
                 view="sakura"),
    "1003": dict(name="星空阁楼", wall="#5F5D93", pattern="attic", pat="#6A68A0", wains=None,
                 floor="#B9875E", seam="#9C6D47", base="#8E7CB0", frame="#D9B48A", curtain=None,
                 rug="#8E86C8", trim="#F6D77A", light="#CFE0FF", strength=0.85, window="skylight",
                 view="stars"),
    "1004": dict(name="海边木屋", wall="#EBCB9F", pattern="planks", pat="#D9B080", wains=None,
                 floor="#D8B68C", seam="#BE9566", base="#F6F1E6", frame="#FFFDF8", curtain="#7BC8F6",
                 rug="#E6F5FD", trim="#4C9FD6", light="#FFF8DC", strength=1.0, window="rect",
                 view="sea"),
    "1005": dict(name="雪夜暖炉", wall="#D9896B", pattern="diamond", pat="#CF7D60", wains="#B96B52",
                 floor="#A9714A", seam="#8C5A38", base="#8C5A3C", frame="#FFF3E2", curtain="#9C3F46",
                 rug="#E9C26A", trim="#C0423F", light="#FFB45E", strength=0.9, window="rect_small",
                 view="snow"),
    "1006": dict(name="秘密花园", wall="#D6E8C0", pattern="trellis", pat="#BDD6A2", wains=None,
                 floor="#E6AE86", seam="#CC8E66", base="#F3F8EA", frame="#FFFDF8", curtain=None,
                 rug="#9ED27A", trim="#6FB24F", light="#FFF8D8", strength=1.0, window="arch",
                 view="garden"),
}

# The attic's slopes: x = 300 - ATTIC_RUN * y on the left (mirrored on the right), meeting above
# the middle at ATTIC_RIDGE_Y.
ATTIC_RUN = 300 / 560
ATTIC_RIDGE_Y = -(540 - 300) / ATTIC_RUN

WINDOW = {"rect": (330, 190, 420, 590), "arch": (330, 170, 420, 610), "rect_small": (360, 150, 360, 430),
          "skylight": (320, 120, 440, 470)}


# ------------------------------------------------------------------------------ the parts

def wall(P, t):
    out = [f'<rect x="{X0}" y="{Y0}" width="{PW}" height="{FLOOR_Y + 10 - Y0}" fill="{t["wall"]}"/>']
    p, c = t["pattern"], t["pat"]
    if p == "stripes":
        for x in range(X0, X1 + 1, 90):
            out.append(f'<rect x="{x + 30}" y="{Y0}" width="30" height="{FLOOR_Y - Y0}" fill="{c}" fill-opacity="0.6"/>')
    elif p == "blossom":
        for row in range(-5, (FLOOR_Y - 60) // 130 + 1):
            y = 60 + 130 * row
            for x in range((60 if row % 2 else 125) - 4 * 130, X1, 130):
                out.append(fill(" ".join(ell(x + 9 * math.cos(math.radians(a)), y + 9 * math.sin(math.radians(a)), 7)
                                         for a in range(-90, 270, 72)), c))
                out.append(fill(ell(x, y, 4), "#FBEFF1"))
    elif p == "attic":
        # sloping ceiling boards on both sides, meeting at the ridge above the middle (seen on
        # tall screens); the back wall in the middle; past the sides the ceiling comes down to
        # a low knee wall at y 560
        ridge = ATTIC_RIDGE_Y
        roof = mix(t["wall"], OUTLINE, 0.22)
        for side in (-1, 1):
            def sx(x):
                return x if side < 0 else W - x
            ceiling = poly([(sx(X0), Y0), (sx(540), Y0), (sx(540), ridge), (sx(0), 560), (sx(X0), 560)])
            boards = "".join(line(f"M {f(sx(300 - 50 * i + ATTIC_RUN * (Y0 - 0) * -1))},{Y0} L {f(sx(300 - 50 * i - ATTIC_RUN * 600))},600",
                                  OUTLINE, 4, 0.18) for i in range(1, 40))
            out.append(fill(ceiling, roof))
            out.append(P.clip(ceiling, boards))
        for x in range(120 - 3 * 120, X1, 120):
            out.append(f'<rect x="{x - 3}" y="{Y0}" width="6" height="{FLOOR_Y - Y0}" fill="{c}"/>')
        # beams along the slopes, crossing at the ridge
        top = Y0 - 40
        for side in (-1, 1):
            def sx(x):
                return x if side < 0 else W - x
            out.append(P.shape(poly([(sx(300 - ATTIC_RUN * top), top), (sx(326 - ATTIC_RUN * top), top), (sx(16), 578),
                                     (sx(X0 - 40), 578), (sx(X0 - 40), 560), (sx(0), 560)]), "#A67C58", shade=False))
    elif p == "planks":
        for y in range(70 - 8 * 78, FLOOR_Y, 78):
            out.append(line(f"M {X0},{y} H {X1}", c, 5, 1))
            for x in range(((y // 78) % 3) * 140 + 60 - 420, X1, 420):
                out.append(line(f"M {x},{y - 70} V {y}", c, 4, 0.8))
                out.append(fill(ell(x + 14, y - 39, 3), c))
    elif p == "diamond":
        for row in range(-6, (FLOOR_Y - 1) // 110 + 1):
            y = 110 * row
            for x in range((-55 if row % 2 else 0) - 4 * 110, X1 + 110, 110):
                out.append(fill(poly([(x, y + 20), (x + 22, y + 55), (x, y + 90), (x - 22, y + 55)]), c))
    elif p == "trellis":
        for x in range(-1560, W + 1560, 120):
            out.append(line(f"M {x + Y0 * 0.6:.0f},{Y0} L {x + FLOOR_Y * 0.6:.0f},{FLOOR_Y}", c, 9, 0.9))
            out.append(line(f"M {x - Y0 * 0.6:.0f},{Y0} L {x - FLOOR_Y * 0.6:.0f},{FLOOR_Y}", c, 9, 0.9))
    if t["wains"]:
        out.append(f'<rect x="{X0}" y="860" width="{PW}" height="{FLOOR_Y - 860}" fill="{t["wains"]}"/>')
        out.append(f'<rect x="{X0}" y="846" width="{PW}" height="22" fill="{lighter(t["wains"], 0.25)}"/>')
        out.append(line(f"M {X0},868 H {X1}", OUTLINE, 4, 0.3))
        for x in range(70 - 2 * 190, X1, 190):
            out.append(f'<path d="{rr(x, 900, 130, 200, 14)}" fill="none" stroke="{darker(t["wains"], 0.2)}" stroke-width="6"/>')
    # a picture rail at the reference's top (the wall goes on above it on tall screens) and a
    # soft shade under it
    if p != "attic":
        out.append(f'<rect x="{X0}" width="{PW}" height="40" fill="{darker(t["wall"], 0.14)}"/>')
        out.append(f'<rect x="{X0}" y="40" width="{PW}" height="10" fill="{OUTLINE}" fill-opacity="0.08"/>')
    return "".join(out)


def floor(P, t):
    out = [f'<rect x="{X0}" y="{FLOOR_Y}" width="{PW}" height="{Y1 - FLOOR_Y}" fill="{t["floor"]}"/>']
    seam = t["seam"]
    vx = 540
    # the seams spread 1.9 x from the wall to the reference's bottom and keep spreading below it
    spread = 1 + 0.9 * (Y1 - FLOOR_Y) / (H - FLOOR_Y)
    if t["view"] == "garden":  # terracotta tiles, rows widening towards the viewer
        ys = [FLOOR_Y + (H - FLOOR_Y) * (i / 7) ** 1.25 for i in range(14)]
        for y in ys[1:]:
            if y < Y1:
                out.append(line(f"M {X0},{f(y)} H {X1}", seam, 7, 0.9))
        for i in range(-11, 13):
            xt = 540 + (i - 0.5) * 150
            out.append(line(f"M {f(xt)},{FLOOR_Y} L {f(vx + (xt - vx) * spread)},{Y1}", seam, 7, 0.9))
    else:  # boards running towards the viewer
        for i in range(-11, 13):
            xt = 540 + (i - 0.5) * 118
            xb = vx + (xt - vx) * 1.9
            out.append(line(f"M {f(xt)},{FLOOR_Y} L {f(vx + (xt - vx) * spread)},{Y1}", seam, 5, 0.9))
            # staggered board ends
            for j in range(7):
                y = FLOOR_Y + (H - FLOOR_Y) * ((j + (i % 3) / 3 + 0.35) / 4.2) ** 1.2
                if y > Y1 - 10:
                    continue
                s = (y - FLOOR_Y) / (H - FLOOR_Y)
                x0 = xt + (xb - xt) * s
                x1 = x0 + 118 * (1 + 0.9 * s)
                out.append(line(f"M {f(x0)},{f(y)} L {f(x1)},{f(y)}", seam, 4, 0.7))
    # a soft shade along the wall and towards the front (from the reference's last 160 units down)
    out.append(f'<rect x="{X0}" y="{FLOOR_Y}" width="{PW}" height="70" fill="{OUTLINE}" fill-opacity="0.10"/>')
    out.append(f'<rect x="{X0}" y="{H - 160}" width="{PW}" height="{Y1 - H + 160}" fill="{OUTLINE}" fill-opacity="0.05"/>')
    # baseboard
    out.append(f'<rect x="{X0}" y="{FLOOR_Y - 34}" width="{PW}" height="40" fill="{t["base"]}"/>')
    out.append(f'<rect x="{X0}" y="{FLOOR_Y - 6}" width="{PW}" height="8" fill="{OUTLINE}" fill-opacity="0.12"/>')
    out.append(line(f"M {X0},{FLOOR_Y - 34} H {X1}", OUTLINE, 4, 0.35))
    out.append(line(f"M {X0},{FLOOR_Y + 4} H {X1}", OUTLINE, 4, 0.45))
    return "".join(out)


def light(P, t):
    """The window's light: a faint beam and a bright patch on the floor around the cat."""
    x, y, w, h = WINDOW[t["window"]]
    s = t["strength"]
    cx = CAT_FEET[0]
    beam = poly([(x + 20, y + h), (x + w - 20, y + h), (cx + 330, 1560), (cx - 330, 1560)])
    patch = poly([(cx - 200, 1300), (cx + 200, 1300), (cx + 300, 1560), (cx - 300, 1560)])
    if t["view"] == "snow":  # the fire's warm glow instead of daylight
        return (P.glow(ell(540, 1250, 470, 260), t["light"], 0.28 * s, 44) +
                P.glow(ell(540, 1130, 260, 120), "#FFD27A", 0.35 * s, 28))
    if t["window"] == "skylight":
        beam = poly([(x + 30, y + h), (x + w - 30, y + h), (cx + 320, 1560), (cx - 320, 1560)])
    return P.glow(beam, t["light"], 0.16 * s, 16) + P.glow(patch, t["light"], 0.42 * s, 16)


def rug(P, t):
    cx, cy = CAT_FEET[0], CAT_FEET[1] - 10
    out = [P.shadow(cx, cy + 14, 330, 92, 0.15, 6)]
    out.append(P.shape(ell(cx, cy, 330, 96), t["trim"], shade=False))
    out.append(fill(ell(cx, cy - 4, 300, 80), t["rug"]))
    out.append(f'<path d="{ell(cx, cy - 4, 262, 64)}" fill="none" stroke="{t["trim"]}" stroke-width="6" '
               f'stroke-dasharray="18 14" stroke-opacity="0.7"/>')
    out.append(Pen.hl(cx - 110, cy - 40, 120, 20, 0.25))
    return "".join(out)


# ----------------------------------------------------------------------------- the window

def view(P, t, x, y, w, h):
    v = t["view"]
    out = []
    if v == "day":
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#BDE6FA"/>')
        out.append(f'<rect x="{x}" y="{y + h * 0.55}" width="{w}" height="{h}" fill="#D5F0FB"/>')
        out.append(P.glow(ell(x + w * 0.72, y + h * 0.22, 70), "#FFF6C2", 0.9, 10))
        out.append(fill(ell(x + w * 0.72, y + h * 0.22, 46), "#FFE27A"))
        for cx, cy, k in ((x + w * 0.28, y + h * 0.2, 1.0), (x + w * 0.6, y + h * 0.45, 0.8)):
            out.append(fill(" ".join(ell(cx + dx * k, cy + dy * k, r * k) for dx, dy, r in
                                     ((-40, 8, 26), (-8, -6, 36), (30, 6, 28), (0, 16, 30))), "#FFFFFF"))
        out.append(fill(f"M {x},{y + h * 0.86} Q {x + w * 0.3},{y + h * 0.74} {x + w * 0.6},{y + h * 0.84} "
                        f"T {x + w},{y + h * 0.8} V {y + h} H {x} Z", "#A9DB8C"))
        out.append(fill(f"M {x},{y + h * 0.93} Q {x + w * 0.5},{y + h * 0.84} {x + w},{y + h * 0.92} V {y + h} H {x} Z",
                        "#8BCB6C"))
    elif v == "sakura":
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#C6E8FA"/>')
        out.append(fill(f"M {x},{y + h * 0.88} Q {x + w * 0.5},{y + h * 0.8} {x + w},{y + h * 0.9} V {y + h} H {x} Z",
                        "#B7DFA0"))
        out.append(P.rope(f"M {x + w + 20},{y + h * 0.18} C {x + w * 0.7},{y + h * 0.22} {x + w * 0.45},{y + h * 0.12} "
                          f"{x + w * 0.1},{y + h * 0.3}", "#8A5A48", 22, k=0.7))
        out.append(P.rope(f"M {x + w * 0.62},{y + h * 0.19} C {x + w * 0.55},{y + h * 0.32} {x + w * 0.4},{y + h * 0.42} "
                          f"{x + w * 0.3},{y + h * 0.5}", "#8A5A48", 14, k=0.7))
        for i, (bx, by, r) in enumerate(((0.15, 0.22, 70), (0.38, 0.12, 80), (0.62, 0.16, 74), (0.85, 0.12, 70),
                                        (0.3, 0.44, 60), (0.55, 0.33, 56), (0.95, 0.3, 60))):
            out.append(fill(ell(x + w * bx, y + h * by, r, r * 0.85), "#FFC2D1" if i % 2 else "#FFB1C4"))
        for i in range(26):
            px = x + (i * 73) % w
            py = y + 40 + (i * 131) % int(h * 0.6)
            out.append(blossom(px, py, 9 + (i % 3) * 2, "#FFFFFF" if i % 3 else "#FFE3EA"))
    elif v == "stars":
        out.append(f'<rect x="{x - 50}" y="{y - 50}" width="{w + 100}" height="{h + 100}" fill="#2F3767"/>')
        out.append(fill(ell(x + w * 0.5, y + h * 1.05, w * 0.9, h * 0.35), "#3B4680"))
        out.append(fill(ell(x + w * 0.74, y + h * 0.28, 48), "#FFF3C4"))
        out.append(fill(ell(x + w * 0.74 + 20, y + h * 0.28 - 12, 42), "#2F3767"))
        for i in range(34):
            sx = x + 20 + (i * 97) % (w - 40)
            sy = y + 20 + (i * 53 + (i * i) % 37) % (h - 60)
            r = 4 + (i % 4) * 2.2
            out.append(fill(star(sx, sy, r, r * 0.45, 4, r * 0.1), "#FFF6D0" if i % 3 else "#FFE27A"))
        out.append(line(f"M {x + w * 0.15},{y + h * 0.2} L {x + w * 0.32},{y + h * 0.32}", "#FFFFFF", 5, 0.6))
    elif v == "sea":
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#A7DDF6"/>')
        out.append(fill(ell(x + w * 0.25, y + h * 0.22, 44), "#FFE27A"))
        out.append(fill(" ".join(ell(x + w * 0.68 + dx, y + h * 0.2 + dy, r) for dx, dy, r in
                                 ((-34, 6, 22), (-6, -6, 30), (26, 6, 22))), "#FFFFFF"))
        out.append(f'<rect x="{x}" y="{y + h * 0.46}" width="{w}" height="{h}" fill="#4FB1DC"/>')
        out.append(f'<rect x="{x}" y="{y + h * 0.46}" width="{w}" height="16" fill="#7FCBEA"/>')
        for j, yy in enumerate((0.56, 0.66, 0.76)):
            for i in range(6):
                sx = x + (i + (j % 2) * 0.5) * w / 5 - 30
                out.append(line(f"M {f(sx)},{f(y + h * yy)} q 18,-12 36,0 q 18,12 36,0", "#FFFFFF", 6, 0.75))
        out.append(fill(f"M {x},{y + h * 0.86} Q {x + w * 0.5},{y + h * 0.8} {x + w},{y + h * 0.84} V {y + h} H {x} Z",
                        "#F6DDA8"))
        # a little sailing boat
        bx, by = x + w * 0.62, y + h * 0.5
        out.append(fill(poly([(bx - 40, by), (bx + 40, by), (bx + 26, by + 18), (bx - 26, by + 18)]), "#E35F5F"))
        out.append(fill(poly([(bx, by - 70), (bx, by - 4), (bx + 40, by - 4)]), "#FFFFFF"))
        out.append(fill(poly([(bx - 4, by - 58), (bx - 4, by - 4), (bx - 34, by - 4)]), "#FFF3E0"))
    elif v == "snow":
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#3E4C84"/>')
        out.append(fill(ell(x + w * 0.76, y + h * 0.2, 34), "#FFF3C4"))
        out.append(fill(f"M {x},{y + h * 0.8} Q {x + w * 0.35},{y + h * 0.62} {x + w * 0.7},{y + h * 0.74} "
                        f"T {x + w},{y + h * 0.7} V {y + h} H {x} Z", "#E8F0FA"))
        for tx, ty, s in ((x + w * 0.25, y + h * 0.72, 1.0), (x + w * 0.78, y + h * 0.7, 0.75)):
            out.append(fill(poly([(tx, ty - 150 * s), (tx + 58 * s, ty), (tx - 58 * s, ty)]), "#3F7A5E"))
            out.append(fill(poly([(tx, ty - 150 * s), (tx + 30 * s, ty - 78 * s), (tx - 30 * s, ty - 78 * s)]), "#F4F8FC"))
        for i in range(40):
            sx = x + 10 + (i * 89) % (w - 20)
            sy = y + 10 + (i * 61 + (i * i) % 29) % (h - 30)
            out.append(fill(ell(sx, sy, 4 + (i % 3) * 2), "#FFFFFF"))
    elif v == "garden":
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#C9EBF7"/>')
        out.append(fill(ell(x + w * 0.5, y + h * 1.0, w * 0.9, h * 0.45), "#9BD37C"))
        out.append(fill(ell(x + w * 0.1, y + h * 0.62, 110, 90), "#7CC262"))
        out.append(fill(ell(x + w * 0.92, y + h * 0.58, 120, 100), "#6DB658"))
        for i in range(16):
            fx = x + 20 + (i * 67) % (w - 40)
            fy = y + h * 0.72 + (i * 37) % int(h * 0.22)
            col = ("#FF8FA3", "#FFD166", "#FFFFFF", "#C9A7F2")[i % 4]
            out.append(blossom(fx, fy, 11, col))
    return out


def blossom(x, y, r, col):
    petals = " ".join(ell(x + r * 0.9 * math.cos(math.radians(a)), y + r * 0.9 * math.sin(math.radians(a)), r * 0.62)
                      for a in range(-90, 270, 72))
    return fill(petals, col) + fill(ell(x, y, r * 0.35), "#FFD35C")


def window(P, t):
    x, y, w, h = WINDOW[t["window"]]
    kind = t["window"]
    frame = t["frame"]
    out = []
    if kind == "skylight":
        # a roof window seen from below: a wide frame in the sloping ceiling
        outer = poly([(x, y), (x + w, y), (x + w + 40, y + h), (x - 40, y + h)])
        inner = poly([(x + 30, y + 28), (x + w - 30, y + 28), (x + w + 8, y + h - 30), (x - 8, y + h - 30)])
        out.append(P.shadow(540, y + h + 10, w * 0.55, 20, 0.2, 10))
        out.append(P.shape(outer, frame, sc=("#7A4A2A", 0.2), so=(10, 14)))
        out.append(P.clip(inner, "".join(view(P, t, x - 10, y + 28, w + 20, h - 58))))
        out.append(f'<path d="{inner}" fill="none" stroke="{OUTLINE}" stroke-opacity="0.55" stroke-width="6"/>')
        out.append(P.shape(poly([(536, y + 28), (544, y + 28), (548, y + h - 30), (532, y + h - 30)]), frame, shade=False))
        out.append(P.shape(rr(x - 10, y + h * 0.5 - 8, w + 20, 16, 6), frame, shade=False))
        # fairy lights along the beams
        for i in range(-5, 9):  # on up the beams towards the ridge, for tall screens
            s = (i + 0.5) / 9
            for bx, by in ((313 - 305 * s, 14 + 560 * s), (W - 313 + 305 * s, 14 + 560 * s)):
                out.append(P.glow(ell(bx, by + 26, 20), "#FFE27A", 0.55, 6))
                out.append(fill(ell(bx, by + 26, 9), "#FFE9A0"))
        out.append(line("M 511,-350 Q 300,118 8,574", "#4A3A5E", 3, 0.8))
        out.append(line(f"M {W - 511},-350 Q {W - 300},118 {W - 8},574", "#4A3A5E", 3, 0.8))
        return "".join(out)
    if kind == "arch":
        outer = (f"M {x},{y + h} V {y + w / 2} A {w / 2},{w / 2} 0 0 1 {x + w},{y + w / 2} V {y + h} Z")
        ix, iy, iw, ih = x + 30, y + 30, w - 60, h - 50
        inner = (f"M {ix},{iy + ih} V {iy + iw / 2} A {iw / 2},{iw / 2} 0 0 1 {ix + iw},{iy + iw / 2} V {iy + ih} Z")
    else:
        outer = rr(x, y, w, h, 26)
        ix, iy, iw, ih = x + 30, y + 30, w - 60, h - 50
        inner = rr(ix, iy, iw, ih, 10)
    out.append(P.shadow(x + w / 2 + 8, y + h / 2 + 14, w / 2, h / 2, 0.14, 10))
    out.append(P.shape(outer, frame, so=(10, 12)))
    out.append(P.clip(inner, "".join(view(P, t, ix, iy, iw, ih))))
    out.append(f'<path d="{inner}" fill="none" stroke="{OUTLINE}" stroke-opacity="0.5" stroke-width="6"/>')
    # glass shine and the cross bars
    out.append(P.clip(inner, fill(poly([(ix + 40, iy + ih), (ix + 110, iy + ih), (ix + iw * 0.75, iy), (ix + iw * 0.6, iy)]),
                                  "#FFFFFF", 0.16)))
    out.append(P.shape(rr(x + w / 2 - 9, iy, 18, ih, 4), frame, shade=False, so=(3, 3)))
    out.append(P.shape(rr(ix, iy + ih * 0.46, iw, 18, 4), frame, shade=False, so=(3, 3)))
    # the sill
    out.append(P.shadow(x + w / 2, y + h + 34, w / 2 + 40, 12, 0.2, 6))
    out.append(P.shape(rr(x - 40, y + h - 12, w + 80, 40, 14), darker(frame, 0.06), so=(6, 8)))
    out.append(Pen.hl(x + 40, y + h - 2, 60, 5, 0.6))
    if t["curtain"]:
        out.append(curtains(P, t, x, y, w, h))
    return "".join(out)


def curtains(P, t, x, y, w, h):
    col = t["curtain"]
    out = []
    rod_y = y - 36
    for side in (-1, 1):
        cx = x + w / 2 + side * (w / 2 + 40)
        # a gathered curtain, tied back at 60 % of the window height
        tie = y + h * 0.62
        top0, top1 = cx - 70, cx + 70
        d = (f"M {f(top0)},{f(rod_y)} H {f(top1)} "
             f"C {f(top1 - side * 10)},{f(tie - 120)} {f(cx + side * 20)},{f(tie - 30)} {f(cx + side * 8)},{f(tie)} "
             f"C {f(cx + side * 60)},{f(tie + 80)} {f(cx + side * 70)},{f(y + h + 60)} {f(cx + side * 76)},{f(y + h + 140)} "
             f"H {f(cx - side * 40)} C {f(cx - side * 54)},{f(tie + 60)} {f(cx - side * 60)},{f(tie)} {f(cx - side * 64)},{f(tie - 40)} "
             f"C {f(top0 + 6)},{f(tie - 160)} {f(top0)},{f(rod_y + 90)} {f(top0)},{f(rod_y)} Z")
        if side < 0:
            d = (f"M {f(top0)},{f(rod_y)} H {f(top1)} "
                 f"C {f(top1)},{f(rod_y + 90)} {f(top1 - 6)},{f(tie - 160)} {f(cx + 64)},{f(tie - 40)} "
                 f"C {f(cx + 60)},{f(tie)} {f(cx + 54)},{f(tie + 60)} {f(cx + 40)},{f(y + h + 140)} "
                 f"H {f(cx - 76)} C {f(cx - 70)},{f(y + h + 60)} {f(cx - 60)},{f(tie + 80)} {f(cx - 8)},{f(tie)} "
                 f"C {f(cx - 20)},{f(tie - 30)} {f(top0 + 10)},{f(tie - 120)} {f(top0)},{f(rod_y)} Z")
        folds = "".join(line(f"M {f(cx + dx)},{f(rod_y + 10)} Q {f(cx + dx * 0.4)},{f(tie - 60)} {f(cx + dx * 0.2)},{f(tie - 10)}",
                             darker(col, 0.15), 6, 0.5) for dx in (-40, 0, 40))
        out.append(P.shape(d, col, folds, sc=("#7A4A2A", 0.16), so=(side * -10 if side < 0 else 10, 10)))
        out.append(P.shape(rr(cx - 24, tie - 12, 48, 26, 12), t["trim"], shade=False))
    # the rod
    out.append(P.shape(rr(x - 150, rod_y - 12, w + 300, 22, 11), "#B07A4E", shade=False))
    out.append(P.shape(ell(x - 150, rod_y - 1, 20), "#D9A66B", shade=False))
    out.append(P.shape(ell(x + w + 150, rod_y - 1, 20), "#D9A66B", shade=False))
    return "".join(out)


# ------------------------------------------------------------------------------ extras

def frame_picture(P, x, y, w, h, col, inner):
    out = [P.shadow(x + w / 2 + 6, y + h / 2 + 10, w / 2, h / 2, 0.16, 6),
           P.shape(rr(x, y, w, h, 12), col, so=(6, 8)),
           fill(rr(x + 16, y + 16, w - 32, h - 32, 6), "#FFFDF8"),
           P.clip(rr(x + 16, y + 16, w - 32, h - 32, 6), inner)]
    return "".join(out)


def plant(P, x, y, s, pot="#E38B5B", leaf="#7CC262"):
    """A potted plant standing on (x, y)."""
    out = []
    for ang, ln in ((-40, 70), (-15, 90), (10, 95), (35, 75), (60, 55), (-65, 55)):
        a = math.radians(ang - 90)
        lx, ly = x + math.cos(a) * ln * s, y - 48 * s + math.sin(a) * ln * s
        out.append(P.thin(f"M {f(x)},{f(y - 48 * s)} Q {f((x + lx) / 2 - 18 * s)},{f((y - 48 * s + ly) / 2)} {f(lx)},{f(ly)} "
                          f"Q {f((x + lx) / 2 + 18 * s)},{f((y - 48 * s + ly) / 2 + 8 * s)} {f(x)},{f(y - 48 * s)} Z",
                          leaf, shade=False))
    out.append(P.shape(rpoly_pot(x, y, s), pot, so=(4, 5)))
    out.append(P.shape(rr(x - 34 * s, y - 58 * s, 68 * s, 16 * s, 6 * s), darker(pot, 0.1), shade=False))
    return "".join(out)


def rpoly_pot(x, y, s):
    return poly([(x - 30 * s, y - 46 * s), (x + 30 * s, y - 46 * s), (x + 22 * s, y), (x - 22 * s, y)])


def extras(P, t, tid):
    out = []
    if tid == "1001":
        # a sunny sill with a pot, a cat portrait and a little shelf
        x, y, w, h = WINDOW["rect"]
        out.append(plant(P, x + 70, y + h - 12, 1.0))
        out.append(frame_picture(P, 800, 240, 170, 210, "#E9B47A",
                                 fill(ell(885, 360, 52, 46), "#F6A54E") +
                                 fill(poly([(838, 344), (846, 290), (872, 322)]), "#F6A54E") +
                                 fill(poly([(932, 344), (924, 290), (898, 322)]), "#F6A54E") +
                                 fill(f"M 865,360 q 6,-8 12,0 M 893,360 q 6,-8 12,0", "none") +
                                 line("M 862,362 q 7,-9 14,0 M 894,362 q 7,-9 14,0", "#3B2A22", 4, 1) +
                                 fill(ell(885, 385, 34, 14), "#FFE9CC", 0.9) +
                                 f'<rect x="816" y="400" width="138" height="34" fill="#BDE6FA"/>'))
        out.append(P.shape(rr(90, 300, 180, 22, 8), "#C98E5F"))
        out.append(P.shape(rr(112, 236, 40, 64, 6), "#7BC8F6", so=(4, 5)))
        out.append(P.shape(rr(156, 250, 36, 50, 6), "#FF9F43", so=(4, 5)))
        out.append(P.shape(rr(198, 226, 30, 74, 6), "#7ED957", so=(4, 5)))
    elif tid == "1002":
        x, y, w, h = WINDOW["arch"]
        # petals blown in over the sill and the floor
        for i in range(18):
            px = x - 30 + (i * 53) % (w + 60)
            py = y + h - 4 + (i % 3) * 6
            if i % 2 == 0:
                out.append(petal(P, px, py, 9, i * 37))
        for i in range(22):
            px = 120 + (i * 211) % 860
            py = 1200 + (i * 97) % 620
            out.append(petal(P, px, py, 11, i * 53))
        # and on over the floor's bleed, outside the reference
        for i in range(60):
            px = X0 + 40 + (i * 263) % (PW - 80)
            py = 1200 + (i * 151) % (Y1 - 1260)
            if not (0 <= px <= W and py <= H):
                out.append(petal(P, px, py, 11, i * 53))
        out.append(frame_picture(P, 820, 260, 160, 160, "#F4A9BA",
                                 blossom(900, 340, 40, "#FFB1C4")))
        out.append(frame_picture(P, 110, 250, 140, 180, "#F4A9BA",
                                 fill(ell(180, 370, 90, 40), "#B7DFA0") + blossom(180, 320, 26, "#FFFFFF")))
    elif tid == "1003":
        out.append(P.shape(rr(430, 700, 220, 28, 10), "#A67C58"))  # a little shelf under the skylight
        out.append(P.shape(ell(470, 672, 26), "#FFE27A", so=(3, 4)))  # a moon lamp
        out.append(P.glow(ell(470, 672, 60), "#FFE9A0", 0.5, 16))
        out.append(P.shape(ell(470, 672, 26), "#FFE27A", so=(3, 4)))
        out.append(P.shape(rr(530, 640, 26, 60, 5), "#F49BB0", so=(3, 4)))
        out.append(P.shape(rr(560, 654, 26, 46, 5), "#7BC8F6", so=(3, 4)))
        out.append(P.shape(rr(590, 630, 26, 70, 5), "#F6D77A", so=(3, 4)))
        for sx, sy, r in ((170, 760, 16), (930, 720, 14), (860, 900, 10), (220, 960, 11), (990, 1040, 9), (90, 1060, 9)):
            out.append(fill(star(sx, sy, r, r * 0.45, 4, r * 0.1), "#F6E6A8", 0.8))
    elif tid == "1004":
        # a life ring and a starfish on the planks, shells on the sill
        out.append(P.shadow(905, 345, 92, 92, 0.18, 6))
        out.append(P.shape(ell(900, 330, 90) + " " + ell(900, 330, 48), "#FFFFFF", shade=False))
        ring = "".join(P.clip(ell(900, 330, 90) + " " + ell(900, 330, 48),
                              fill(poly([(900, 330), (900 + 130 * math.cos(math.radians(a)), 330 + 130 * math.sin(math.radians(a))),
                                         (900 + 130 * math.cos(math.radians(a + 45)), 330 + 130 * math.sin(math.radians(a + 45)))]),
                                   "#FF6B6B")) for a in (20, 110, 200, 290))
        out.append(f'<g clip-rule="evenodd">{ring}</g>')
        out.append(f'<path d="{ell(900, 330, 90)} {ell(900, 330, 48)}" fill="none" stroke="{OUTLINE}" '
                   f'stroke-opacity="0.7" stroke-width="6"/>')
        out.append(P.shape(star(170, 300, 62, 26, 5, 12), "#FF9F6B", so=(5, 6)))
        for dx, dy in ((0, -28), (20, 6), (-20, 6)):
            out.append(fill(ell(170 + dx * 0.8, 300 + dy * 0.8, 4), "#FFD2B8"))
        x, y, w, h = WINDOW["rect"]
        out.append(P.shape(f"M {x + w - 90},{y + h - 12} a 26,22 0 0 1 52,0 Z", "#FFD9C7", so=(3, 3)))
        out.append(P.shape(f"M {x + 30},{y + h - 12} q 20,-40 40,0 Z", "#FFF1C9", so=(3, 3)))
    elif tid == "1005":
        out.append(fireplace(P))
        x, y, w, h = WINDOW["rect_small"]
        # a garland with stars over the window
        out.append(line(f"M {x - 160},{y - 50} Q {x + w / 2},{y + 40} {x + w + 160},{y - 50}", "#3F7A5E", 16, 1))
        for i in range(7):
            s = i / 6
            px = x - 160 + (w + 320) * s
            py = y - 50 + 90 * 4 * s * (1 - s) * 0.5 + 8
            out.append(fill(ell(px, py, 11), ("#FFD166", "#FF6B6B", "#7BC8F6")[i % 3]))
    elif tid == "1006":
        # vines climbing the walls, butterflies flying in
        out.append(vine(P, 0, 1150, [(60, 900), (20, 600), (90, 320), (40, 60)]))
        out.append(vine(P, W, 1150, [(W - 70, 860), (W - 20, 560), (W - 100, 300), (W - 40, 40)]))
        out.append(vine(P, 540, 40, [(360, 80), (200, 60), (60, 120)], hang=True))
        out.append(vine(P, 540, 40, [(720, 80), (880, 60), (1020, 120)], hang=True))
        for bx, by, s, col in ((860, 560, 1.0, "#FFB347"), (230, 760, 0.8, "#C9A7F2"), (700, 1000, 0.7, "#7BC8F6"),
                               (900, 1560, 0.6, "#FF8FA3")):
            out.append(butterfly(P, bx, by, s, col))
    return "".join(out)


def petal(P, x, y, r, rot):
    return (f'<g transform="rotate({rot % 360} {f(x)} {f(y)})">'
            + fill(f"M {f(x)},{f(y - r)} Q {f(x + r)},{f(y - r * 0.2)} {f(x)},{f(y + r)} Q {f(x - r)},{f(y - r * 0.2)} {f(x)},{f(y - r)} Z",
                   "#FFB1C4") + "</g>")


def vine(P, x0, y0, pts, hang=False):
    d = f"M {x0},{y0} " + " ".join(f"Q {f((a[0] + b[0]) / 2 + 30)},{f((a[1] + b[1]) / 2)} {f(b[0])},{f(b[1])}"
                                    for a, b in zip([(x0, y0)] + pts[:-1], pts))
    out = [line(d, "#6FA35A", 10, 1)]
    allp = [(x0, y0)] + pts
    for i, ((ax, ay), (bx, by)) in enumerate(zip(allp[:-1], allp[1:])):
        for s in (0.3, 0.7):
            lx, ly = ax + (bx - ax) * s, ay + (by - ay) * s
            side = 1 if (i + (s > 0.5)) % 2 else -1
            out.append(P.thin(leaf_d(lx, ly, 34, 40 * side + (90 if hang else 0)), "#86C766", shade=False))
        if i % 2 == 1:
            out.append(blossom(bx, by, 16, "#FFFFFF" if i % 4 == 1 else "#FF8FA3"))
    return "".join(out)


def leaf_d(x, y, s, ang):
    a = math.radians(ang - 90)
    tx, ty = x + math.cos(a) * s, y + math.sin(a) * s
    nx, ny = -math.sin(a) * s * 0.45, math.cos(a) * s * 0.45
    mx, my = (x + tx) / 2, (y + ty) / 2
    return f"M {f(x)},{f(y)} Q {f(mx + nx)},{f(my + ny)} {f(tx)},{f(ty)} Q {f(mx - nx)},{f(my - ny)} {f(x)},{f(y)} Z"


def butterfly(P, x, y, s, col):
    out = []
    for side in (-1, 1):
        out.append(P.thin(ell(x + side * 20 * s, y - 12 * s, 20 * s, 16 * s), col, shade=False))
        out.append(P.thin(ell(x + side * 16 * s, y + 12 * s, 13 * s, 11 * s), lighter(col, 0.3), shade=False))
    out.append(P.rope(f"M {f(x)},{f(y - 20 * s)} L {f(x)},{f(y + 20 * s)}", "#6B4A3A", 7 * s, k=0.4))
    out.append(line(f"M {f(x)},{f(y - 20 * s)} q -6,-14 -14,-16 M {f(x)},{f(y - 20 * s)} q 6,-14 14,-16",
                    "#6B4A3A", 3, 0.9))
    return "".join(out)


def fireplace(P):
    """A brick fireplace on the middle of the wall, its fire low and warm behind the cat."""
    out = [P.shadow(548, 1150, 280, 26, 0.25, 10)]
    out.append(P.shape(rr(300, 800, 480, 360, 18), "#E6D3BE", so=(10, 12)))
    bricks = "".join(f'<path d="{rr(300 + (i * 80 + (j % 2) * 40) % 520 - 20, 820 + j * 44, 70, 34, 6)}" '
                     f'fill="#D8C0A6"/>' for j in range(8) for i in range(7))
    out.append(P.clip(rr(300, 800, 480, 360, 18), bricks))
    out.append(P.shape("M 380,1160 V 960 A 160,120 0 0 1 700,960 V 1160 Z", "#4A3328", shade=False))
    out.append(P.glow(ell(540, 1120, 150, 60), "#FF9F43", 0.8, 16))
    for dx, hh, col in ((-60, 90, "#FF8A3D"), (50, 100, "#FF8A3D"), (-10, 130, "#FFB347"), (0, 80, "#FFE27A")):
        cx = 540 + dx
        out.append(fill(f"M {cx - 40},1130 C {cx - 44},{1130 - hh * 0.5} {cx - 6},{1130 - hh * 0.7} {cx},{1130 - hh} "
                        f"C {cx + 8},{1130 - hh * 0.6} {cx + 44},{1130 - hh * 0.5} {cx + 40},1130 Z", col))
    out.append(P.shape(rr(430, 1118, 220, 30, 14), "#8A5A3C", shade=False))
    out.append(P.shape(rr(270, 770, 540, 44, 14), "#A86A46", so=(6, 8)))
    out.append(Pen.hl(320, 780, 60, 6, 0.4))
    # candles and a stocking
    for cx, hh in ((340, 70), (380, 50)):
        out.append(P.shape(rr(cx - 12, 770 - hh, 24, hh, 6), "#FFF3E2", so=(3, 3)))
        out.append(P.glow(ell(cx, 770 - hh - 18, 22), "#FFD27A", 0.8, 6))
        out.append(fill(f"M {cx},{770 - hh - 30} q 10,14 0,22 q -10,-8 0,-22 Z", "#FFB347"))
    out.append(P.shape(f"M 700,814 h 46 v 70 q 0,30 -30,30 h -40 q -18,0 -18,-18 q 0,-18 18,-18 h 24 Z",
                       "#E35F5F", so=(4, 5)))
    out.append(P.shape(rr(694, 806, 58, 22, 8), "#FFFFFF", shade=False))
    return "".join(out)


def background_body(tid, outline_px=6):
    """The room's drawing in 1080 x 1920 units (the icons draw it again with thicker outlines)."""
    t = THEMES[tid]
    P = Pen(outline_px)
    body = [wall(P, t)]
    if tid == "1005":
        body.append(extras(P, t, tid))
    body.append(window(P, t))
    body.append(floor(P, t))
    body.append(light(P, t))
    body.append(rug(P, t))
    if tid != "1005":
        body.append(extras(P, t, tid))
    return "\n".join(body)


def background(tid):
    return svg_doc(PW, PH, background_body(tid), origin=(X0, Y0))


GUIDE_ROOM = "1001"  # the first room, shown behind the first-visit guide


def guide_background():
    """The first room as the guide shows it: the same drawing under a warm welcome light, a
    touch brighter all over and brightest around the rug, so the guide's dim overlay and the
    cut-outs in it stay easy to read."""
    t = THEMES[GUIDE_ROOM]
    x, y, w, h = WINDOW[t["window"]]
    cx, cy = CAT_FEET
    P = Pen()
    welcome = [f'<rect x="{X0}" y="{Y0}" width="{PW}" height="{PH}" fill="#FFF1D6" fill-opacity="0.10"/>',
               P.glow(poly([(x + 20, y + h), (x + w - 20, y + h), (cx + 360, 1600), (cx - 360, 1600)]),
                      t["light"], 0.12, 28),
               P.glow(ell(cx, cy - 30, 520, 280), "#FFE6B0", 0.26, 44)]
    return svg_doc(PW, PH, background_body(GUIDE_ROOM) + "\n" + "".join(welcome), origin=(X0, Y0))


def main():
    out = os.path.join(ROOT, "art", "decor", "room")
    for tid in THEMES:
        write(os.path.join(out, tid + ".svg"), background(tid))
    write(os.path.join(out, "slots.json"), dumps(slots_json()))
    write(os.path.join(ROOT, "art", "decor", "bg", "Decorate_" + GUIDE_ROOM + "_Guide.svg"), guide_background())


if __name__ == "__main__":
    main()
