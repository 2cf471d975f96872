#!/usr/bin/env python3
"""The start-up screens' art: the loading panel and the transition curtain.

Writes
  art/loading/ui/*.svg          title picture, progress bar frame / fill / knob, login button, backdrop
  art/loading/transition/*.svg  the two curtain halves, their plain fabric and the centre badge
  assets/Assets/Spine/Transition/CatCurtain.skel.json   the transition skeleton
  assets/Assets/UI/Loading/LoadingUI.prefab, LoadingSceneUI.prefab
render.sh renders the SVGs next to them. The pet cat in the title and on the badge is the room
cat's own head (art/cats/room/orange_tabby), so run "render.sh cats" first when coats change.

The transition's one animation, "animation" (not looping): the curtains close from both sides
(0 - 0.52 s), the badge pops in, the event "Transition" fires at 0.78 s while the screen is
fully covered (the panel freezes here while the next screen is built), then the badge goes and
the curtains open (to 1.45 s). The setup pose is the open curtains with no badge, so the first
and last frames show the screen underneath.

Panel components are written once their classes are registered with the prefab loader (the
script looks for their names in src/home/HomeComponents.cpp); until then the prefabs carry
the layout alone, with every object named after the field that will bind it."""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artkit import (BLUE, BLUE_EDGE, BROWN, CREAM, CREAM_EDGE, CREAM_LIGHT, GREEN, ORANGE,  # noqa: E402
                    ORANGE_EDGE, OUTLINE, ROOT, WOOD, WOOD_DARK, WOOD_SHADE, Pen, dumps, ell, f, lighter,
                    mix, paw, rr, svg_doc, write)

ART = os.path.join(ROOT, "art", "loading")
ROOM_CAT = os.path.join(ROOT, "art", "cats", "room", "orange_tabby")
ROOM_PARTS = os.path.join(ROOT, "art", "cats", "room", "parts.json")
SPINE = os.path.join(ROOT, "assets", "Assets", "Spine", "Transition")
UI_OUT = os.path.join(ROOT, "assets", "Assets", "UI", "Loading")
COMPONENTS = os.path.join(ROOT, "src", "home", "HomeComponents.cpp")
FONT = "Noto Sans CJK SC"

FABRIC = "#FF9F43"         # the curtain: the primary orange
FABRIC_FOLD = "#F28A2C"    # the shade inside each fold
FABRIC_LIGHT = "#FFB867"   # the lit ridge of each fold
TRIM = CREAM
TRIM_EDGE = CREAM_EDGE

# ------------------------------------------------------------------------ the room cat's parts

_nest = [0]


def nested_part(name, eyes_dir=ROOM_CAT):
    """The room cat's part SVG as a nested <svg> in the 480 x 560 frame, its ids made unique."""
    parts = json.load(open(ROOM_PARTS))["parts"]
    key = "eyes_open" if name.startswith("eyes") else name
    p = parts[key]
    text = open(os.path.join(eyes_dir, name + ".svg"), encoding="utf-8").read()
    _nest[0] += 1
    pre = f"n{_nest[0]}_"
    text = re.sub(r'id="([^"]+)"', lambda m: f'id="{pre}{m.group(1)}"', text)
    text = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{pre}{m.group(1)})', text)
    text = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{pre}{m.group(1)}"', text)
    inner = text[text.index(">") + 1:text.rindex("</svg>")]
    vb = re.search(r'viewBox="([^"]+)"', text).group(1)
    return f'<svg x="{p["x"]}" y="{p["y"]}" width="{p["w"]}" height="{p["h"]}" viewBox="{vb}" overflow="visible">{inner}</svg>'


def cat_face(cx, cy, k, eyes="eyes_closed"):
    """The pet cat's head (happy eyes by default), its neck-line centre at (cx, cy), k times the
    room cat's drawing size."""
    # The head part spans x 81-399, y 12-325 of the frame; its middle is (240, 168).
    body = nested_part("head") + nested_part(eyes)
    return f'<g transform="translate({f(cx - 240 * k)},{f(cy - 168 * k)}) scale({f(k)})">{body}</g>'


# ------------------------------------------------------------------------------ the title

def title_text(chars, x0, y, size, colours, tilt):
    """Big bold letters: a soft shadow, a brown outer line, a cream inner line, the colour, and a
    highlight on the top of each letter."""
    out = []
    step = size * 1.02
    for layer in ("shadow", "outer", "inner", "face", "light"):
        for i, ch in enumerate(chars):
            cx = x0 + i * step + size / 2
            cy = y + (-12 if i % 2 else 10)
            rot = tilt[i]
            t = f'transform="rotate({rot} {f(cx)} {f(cy - size * 0.35)})"'
            common = (f'x="{f(cx)}" y="{f(cy)}" font-family="{FONT}" font-weight="bold" font-size="{size}" '
                      f'text-anchor="middle" {t}')
            if layer == "shadow":
                out.append(f'<text {common} dy="14" fill="{OUTLINE}" fill-opacity="0.22" stroke="{OUTLINE}" '
                           f'stroke-opacity="0.22" stroke-width="44" stroke-linejoin="round" filter="url(#blur6)">{ch}</text>')
            elif layer == "outer":
                out.append(f'<text {common} fill="{WOOD_DARK}" stroke="{WOOD_DARK}" stroke-width="40" '
                           f'stroke-linejoin="round">{ch}</text>')
            elif layer == "inner":
                out.append(f'<text {common} fill="{CREAM_LIGHT}" stroke="{CREAM_LIGHT}" stroke-width="22" '
                           f'stroke-linejoin="round">{ch}</text>')
            elif layer == "face":
                edge = mix(colours[i], OUTLINE, 0.25)
                out.append(f'<text {common} dy="5" fill="{edge}">{ch}</text>')
                out.append(f'<text {common} fill="{colours[i]}">{ch}</text>')
            else:
                cid = f"titlelight{i}"
                out.append(f'<clipPath id="{cid}"><rect x="{f(cx - size)}" y="{f(cy - size * 1.2)}" width="{f(2 * size)}" '
                           f'height="{f(size * 0.62)}" {t}/></clipPath>'
                           f'<text {common} fill="#FFFFFF" fill-opacity="0.3" clip-path="url(#{cid})">{ch}</text>')
    return "".join(out)


def title_svg():
    w, h = 1000, 700
    pen = Pen(6)
    body = []
    # The pet cat peeks over the letters: its head behind them, its paws hooked on top.
    body.append(Pen.shadow(500, 300, 170, 40, 0.16, 10))
    body.append(cat_face(500, 214, 0.95))
    # A little sparkle and hearts around the cat.
    body.append(pen.thin(heart_d(262, 120, 56), "#FF7A8A", shade=False))
    body.append(pen.thin(heart_d(748, 96, 42), "#FF9FB0", shade=False))
    body.append(pen.thin(sparkle_d(812, 196, 30), "#FFD45A", shade=False))
    body.append(pen.thin(sparkle_d(190, 230, 22), "#FFD45A", shade=False))
    # The letters.
    body.append(title_text("喵喵救援", 82, 468, 206, [ORANGE, "#FFB347", BLUE, "#8ED1F8"], [-6, 4, -4, 6]))
    # Paws over the top edge of the middle two letters.
    for px in (404, 596):
        body.append(pen.shape(ell(px, 306, 44, 32), "#F6A54E", so=(5, 7)))
        body.append(pen.ink(f"M {px - 14},{292} Q {px - 12},{312} {px - 14},{322}", 5, 0.5))
        body.append(pen.ink(f"M {px + 14},{292} Q {px + 12},{312} {px + 14},{322}", 5, 0.5))
        body.append(Pen.hl(px - 12, 292, 18, 8, 0.35))
    # The subtitle on a wood ribbon.
    body.append(ribbon(500, 600, 560, 96, "一起帮猫咪回家吧！"))
    return svg_doc(w, h, "".join(body))


def heart_d(cx, cy, s):
    k = s / 2
    return (f"M {f(cx)},{f(cy + 0.85 * k)} C {f(cx - 1.25 * k)},{f(cy + 0.05 * k)} {f(cx - 0.95 * k)},{f(cy - 0.95 * k)} "
            f"{f(cx)},{f(cy - 0.45 * k)} C {f(cx + 0.95 * k)},{f(cy - 0.95 * k)} {f(cx + 1.25 * k)},{f(cy + 0.05 * k)} "
            f"{f(cx)},{f(cy + 0.85 * k)} Z")


def sparkle_d(cx, cy, r):
    pts = []
    for i in range(8):
        a = math.radians(-90 + i * 45)
        rr_ = r if i % 2 == 0 else r * 0.34
        pts.append(f"{f(cx + rr_ * math.cos(a))},{f(cy + rr_ * math.sin(a))}")
    return "M " + " L ".join(pts) + " Z"


def ribbon(cx, cy, w, h, text):
    """A wood ribbon band with folded tails and a white title on it."""
    pen = Pen(6)
    x0, y0 = cx - w / 2, cy - h / 2
    tail = 70
    out = [Pen.shadow(cx, cy + h / 2 + 6, w / 2 + 40, 14, 0.16, 6)]
    for side in (-1, 1):
        ex = x0 if side < 0 else x0 + w
        pts = [(ex, y0 + 18), (ex + side * tail, y0 + 18), (ex + side * (tail - 26), y0 + 18 + (h - 6) / 2),
               (ex + side * tail, y0 + h + 8), (ex, y0 + h + 8)]
        d = "M " + " L ".join(f"{f(x)},{f(y)}" for x, y in pts) + " Z"
        out.append(pen.shape(d, "#B07A4E", shade=False))
        fold = f"M {f(ex)},{f(y0 + h)} L {f(ex + side * 22)},{f(y0 + h + 8)} L {f(ex)},{f(y0 + h + 8)} Z"
        out.append(f'<path d="{fold}" fill="{WOOD_DARK}"/>')
    out.append(pen.shape(rr(x0, y0, w, h, 20), WOOD, shade=False))
    out.append(f'<path d="{rr(x0, y0 + h * 0.62, w, h * 0.38, 16)}" fill="{WOOD_SHADE}"/>')
    out.append(f'<rect x="{f(x0 + 24)}" y="{f(y0 + 10)}" width="{f(w - 48)}" height="12" rx="6" fill="#FFFFFF" fill-opacity="0.25"/>')
    out.append(f'<text x="{f(cx)}" y="{f(cy + 17)}" font-family="{FONT}" font-weight="bold" font-size="50" '
               f'text-anchor="middle" fill="#FFFFFF" stroke="{WOOD_DARK}" stroke-width="8" stroke-linejoin="round" '
               f'paint-order="stroke">{text}</text>')
    return "".join(out)


# ------------------------------------------------------------------------ the loading bar

BAR_FRAME = (200, 92, 46)   # width, height, 9-slice inset (all four sides)
BAR_FILL = (132, 60, 30)
KNOB = 112


def bar_frame_svg():
    w, h, _ = BAR_FRAME
    r = (h - 8) / 2
    body = (f'<rect x="4" y="10" width="{w - 8}" height="{h - 12}" rx="{f(r)}" fill="{OUTLINE}" fill-opacity="0.18" '
            f'filter="url(#blur3)"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 10}" rx="{f(r)}" fill="{CREAM}"/>'
            f'<rect x="4" y="{h - 22}" width="{w - 8}" height="16" rx="8" fill="{CREAM_EDGE}" fill-opacity="0.9"/>'
            # the sunken groove the fill runs in (16 px in from the frame's sides and top)
            f'<rect x="14" y="14" width="{w - 28}" height="{h - 32}" rx="{f((h - 32) / 2)}" fill="#D8BC96"/>'
            f'<rect x="14" y="20" width="{w - 28}" height="{h - 34}" rx="{f((h - 34) / 2)}" fill="{CREAM_EDGE}"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 10}" rx="{f(r)}" fill="none" stroke="{OUTLINE}" '
            f'stroke-opacity="0.7" stroke-width="5"/>'
            f'<rect x="14" y="14" width="{w - 28}" height="{h - 32}" rx="{f((h - 32) / 2)}" fill="none" stroke="{OUTLINE}" '
            f'stroke-opacity="0.35" stroke-width="2.5"/>')
    return svg_doc(w, h, body)


def bar_fill_svg():
    w, h, _ = BAR_FILL
    r = (h - 4) / 2
    body = (f'<clipPath id="fillpill"><rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{f(r)}"/></clipPath>'
            f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{f(r)}" fill="#5FBE3C"/>'
            f'<rect x="2" y="-8" width="{w - 4}" height="{h - 4}" rx="{f(r)}" fill="{GREEN}" clip-path="url(#fillpill)"/>'
            f'<rect x="18" y="9" width="{w - 36}" height="11" rx="5.5" fill="#FFFFFF" fill-opacity="0.42"/>'
            f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{f(r)}" fill="none" stroke="#3F8A2A" '
            f'stroke-opacity="0.55" stroke-width="3"/>')
    return svg_doc(w, h, body)


def bar_knob_svg():
    s = KNOB
    pen = Pen(5)
    c = s / 2
    body = [Pen.shadow(c, c + 8, 40, 40, 0.2, 4),
            pen.shape(ell(c, c - 2, 42, 42), CREAM, so=(5, 6)),
            Pen.hl(c - 14, c - 22, 16, 9, 0.6)]
    for d in paw(c, c, 46):
        body.append(f'<path d="{d}" fill="{ORANGE}"/>')
    return svg_doc(s, s, "".join(body))


# ------------------------------------------------------------------------- the login button

LOGIN = (600, 170)


def login_svg():
    w, h = LOGIN
    pen = Pen(5)
    r = 56
    body = [f'<rect x="10" y="18" width="{w - 20}" height="{h - 26}" rx="{r}" fill="{OUTLINE}" fill-opacity="0.22" filter="url(#blur3)"/>',
            f'<rect x="8" y="6" width="{w - 16}" height="{h - 26}" rx="{r}" fill="{ORANGE_EDGE}"/>',
            f'<rect x="8" y="6" width="{w - 16}" height="{h - 38}" rx="{r}" fill="{ORANGE}"/>',
            f'<rect x="40" y="16" width="{w - 80}" height="24" rx="12" fill="#FFFFFF" fill-opacity="0.28"/>',
            f'<rect x="8" y="6" width="{w - 16}" height="{h - 26}" rx="{r}" fill="none" stroke="{OUTLINE}" '
            f'stroke-opacity="0.7" stroke-width="6"/>']
    # The player badge at the left: a cream disc with a cat-eared person.
    cx, cy = 92, 70
    body.append(pen.shape(ell(cx, cy, 48, 48), CREAM, so=(4, 5)))
    head = (f"M {cx - 22},{cy - 8} L {cx - 24},{cy - 38} L {cx - 8},{cy - 26} Q {cx},{cy - 29} {cx + 8},{cy - 26} "
            f"L {cx + 24},{cy - 38} L {cx + 22},{cy - 8} Q {cx + 22},{cy + 8} {cx},{cy + 8} Q {cx - 22},{cy + 8} {cx - 22},{cy - 8} Z")
    body.append(f'<path d="{head}" fill="{ORANGE}"/>')
    body.append(f'<path d="M {cx - 34},{cy + 36} Q {cx - 30},{cy + 12} {cx},{cy + 12} Q {cx + 30},{cy + 12} {cx + 34},{cy + 36} Z" '
                f'fill="{ORANGE}"/>')
    return svg_doc(w, h, "".join(body))


# ----------------------------------------------------------------------------- the backdrop

def backdrop_svg():
    """The loading panel's backdrop: warm cream with soft sun rays from behind the title and a
    scatter of faint paw prints; the floor of the pet's room along the bottom."""
    w, h = 1080, 1920
    cx, cy = 540, 560
    body = [f'<rect width="{w}" height="{h}" fill="#FFF1DC"/>']
    for i in range(18):
        a0 = math.radians(i * 20 - 90)
        a1 = math.radians(i * 20 - 80)
        R = 2400
        body.append(f'<path d="M {cx},{cy} L {f(cx + R * math.cos(a0))},{f(cy + R * math.sin(a0))} '
                    f'L {f(cx + R * math.cos(a1))},{f(cy + R * math.sin(a1))} Z" fill="#FFE7C6" fill-opacity="0.75"/>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="430" fill="#FFF8EC" fill-opacity="0.7" filter="url(#blur44)"/>')
    prints = [(120, 180, -20), (930, 300, 25), (160, 980, 15), (960, 1080, -30), (90, 1420, 35), (1000, 1560, 10),
              (300, 1280, -10), (800, 1300, 20), (60, 640, 0), (1020, 760, -15)]
    for x, y, rot in prints:
        body.append(f'<g transform="rotate({rot} {x} {y})" fill="#F4D3AA" fill-opacity="0.55">'
                    + "".join(f'<path d="{d}"/>' for d in paw(x, y, 70)) + "</g>")
    return svg_doc(w, h, "".join(body))


FLOOR_H = 520


def floor_svg():
    """The floor of the pet's room along the bottom of the loading panel: wooden boards under a
    skirting line, and a soft rug where the cat sits."""
    w, h = 1080, FLOOR_H
    body = [f'<rect x="0" y="0" width="{w}" height="{h}" fill="#E9C9A0"/>',
            f'<rect x="0" y="0" width="{w}" height="22" fill="#D9B184"/>',
            f'<rect x="0" y="22" width="{w}" height="5" fill="{OUTLINE}" fill-opacity="0.12"/>']
    for i, y in enumerate(range(110, h + 90, 95)):
        body.append(f'<rect x="0" y="{y}" width="{w}" height="4" fill="#C99D6E" fill-opacity="0.6"/>')
        for x in range(((i * 170) % 340) - 40, w, 340):
            body.append(f'<rect x="{x}" y="{y - 91}" width="4" height="91" fill="#C99D6E" fill-opacity="0.45"/>')
    body.append(f'<ellipse cx="540" cy="40" rx="330" ry="44" fill="#F6DDB8"/>')
    body.append(f'<ellipse cx="540" cy="40" rx="330" ry="44" fill="none" stroke="#D9B184" stroke-width="5"/>')
    body.append(f'<ellipse cx="540" cy="40" rx="290" ry="32" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" '
                f'stroke-width="4" stroke-dasharray="10 14"/>')
    return svg_doc(w, h, "".join(body))


# --------------------------------------------------------------------------- the curtain

CURTAIN_W, CURTAIN_H = 640, 2640  # the trim covers portrait screens up to 1080 x 2640 (21:9 is 1080 x 2520)
FABRIC_EDGE = 600    # the fabric's inner edge; the trim's scallops reach to CURTAIN_W
# Closed, the right half lies over the left one; its trim is the seam, centred on the screen.
# The left half's inner edge reaches LEFT_CLOSED past the middle, the right half's RIGHT_CLOSED,
# so the fabric of one covers the scallops of the other.
LEFT_CLOSED, RIGHT_CLOSED = 100, 20
OPEN_X = 1250        # each half's inner edge from the middle when open (off any portrait screen)


def curtain_svg(side):
    """One half, drawn as the left one (inner edge on the right) and mirrored for the right:
    vertical folds, paw prints, and a cream scalloped trim with pompoms along the inner edge."""
    w, h = CURTAIN_W, CURTAIN_H
    body = [f'<rect x="0" y="0" width="{FABRIC_EDGE}" height="{h}" fill="{FABRIC}"/>']
    # Folds: a shade band and a lit ridge every 120 px, shifted so that the inner fold ends
    # at the edge with a ridge.
    for x in range(FABRIC_EDGE - 120, -120, -120):
        body.append(f'<rect x="{x + 64}" y="0" width="44" height="{h}" fill="{FABRIC_FOLD}" fill-opacity="0.85"/>')
        body.append(f'<rect x="{x + 14}" y="0" width="22" height="{h}" fill="{FABRIC_LIGHT}" fill-opacity="0.8"/>')
    # Paw prints in a loose diagonal pattern.
    for row in range(0, h // 200 + 1):
        for col in range(0, 4):
            x = 70 + col * 150 + (75 if row % 2 else 0)
            y = 90 + row * 200
            if x > FABRIC_EDGE - 80:
                continue
            rot = -18 if (row + col) % 2 else 14
            body.append(f'<g transform="rotate({rot} {x} {y})" fill="{lighter(FABRIC, 0.42)}" fill-opacity="0.7">'
                        + "".join(f'<path d="{d}"/>' for d in paw(x, y, 52)) + "</g>")
    # The trim: a band with scallops along the inner edge, pompoms on the scallops.
    scallop = 80
    n = h // scallop
    tx = FABRIC_EDGE - 34
    d = f"M {tx},0 L {FABRIC_EDGE},0"
    for i in range(n):
        y0, y1 = i * scallop, (i + 1) * scallop
        d += f" Q {CURTAIN_W - 2},{(y0 + y1) / 2} {FABRIC_EDGE},{y1}"
    d += f" L {tx},{h} Z"
    body.append(f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-opacity="0.7" stroke-width="10" stroke-linejoin="round"/>')
    body.append(f'<path d="{d}" fill="{TRIM}"/>')
    body.append(f'<rect x="{tx}" y="0" width="10" height="{h}" fill="{TRIM_EDGE}"/>')
    for i in range(n):
        y = i * scallop + scallop / 2
        body.append(f'<circle cx="{FABRIC_EDGE + 4}" cy="{y}" r="13" fill="{TRIM_EDGE}"/>')
        body.append(f'<circle cx="{FABRIC_EDGE + 1}" cy="{y - 3}" r="9" fill="{CREAM_LIGHT}"/>')
    # A soft shadow of the trim on the fabric.
    body.append(f'<rect x="{tx - 22}" y="0" width="22" height="{h}" fill="{OUTLINE}" fill-opacity="0.12"/>')
    inner = "".join(body)
    if side == "right":
        inner = f'<g transform="translate({w},0) scale(-1,1)">{inner}</g>'
    return svg_doc(w, h, inner)


def fabric_svg():
    return svg_doc(16, 16, f'<rect width="16" height="16" fill="{FABRIC}"/>')


BADGE = 480


def badge_svg():
    """The centre badge shown while the screen is covered: a scalloped orange rosette with a
    cream middle and the pet cat's happy face."""
    s = BADGE
    c = s / 2
    pen = Pen(7)
    pts = []
    n = 16
    for i in range(n * 8):
        a = 2 * math.pi * i / (n * 8)
        r = 206 + 14 * math.cos(n * a)
        pts.append(f"{f(c + r * math.cos(a))},{f(c + r * math.sin(a))}")
    rosette = "M " + " L ".join(pts) + " Z"
    body = [Pen.shadow(c, c + 16, 200, 200, 0.22, 10),
            pen.shape(rosette, ORANGE, so=(8, 10)),
            pen.shape(ell(c, c, 170, 170), CREAM, so=(7, 9)),
            f'<circle cx="{c}" cy="{c}" r="150" fill="none" stroke="{CREAM_EDGE}" stroke-width="6" stroke-dasharray="4 18" '
            f'stroke-linecap="round"/>',
            Pen.hl(c - 70, c - 150, 60, 18, 0.55, -20),
            cat_face(c, c - 6, 0.84)]
    return svg_doc(s, s, "".join(body))


# --------------------------------------------------------------------------- the skeleton

def skeleton():
    img = "Assets/Spine/Transition/"
    t_closed, t_event, t_open0, t_end = 0.52, 0.78, 0.92, 1.45
    def side_keys(sign):
        push = OPEN_X + (LEFT_CLOSED if sign > 0 else RIGHT_CLOSED)
        return [{"time": 0, "x": 0, "y": 0, "curve": "smooth"},
                {"time": 0.44, "x": sign * (push + 26), "y": 0, "curve": "smooth"},
                {"time": t_closed, "x": sign * push, "y": 0},
                {"time": t_open0, "x": sign * push, "y": 0, "curve": "smooth"},
                {"time": t_end, "x": 0, "y": 0}]

    return {
        "size": [1080, 1920],
        "bones": [{"name": "root"},
                  {"name": "left", "parent": "root", "x": -OPEN_X},
                  {"name": "right", "parent": "root", "x": OPEN_X},
                  {"name": "badge", "parent": "root", "y": 40}],
        "slots": [{"name": "fabric_l", "bone": "left", "attachment": "fabric"},
                  {"name": "curtain_l", "bone": "left", "attachment": "curtain_left"},
                  {"name": "fabric_r", "bone": "right", "attachment": "fabric"},
                  {"name": "curtain_r", "bone": "right", "attachment": "curtain_right"},
                  {"name": "badge", "bone": "badge", "attachment": ""}],
        "skins": {"default": {"attachments": {
            # The plain fabric lies under each half up to its trim and runs on far outward, so
            # screens of any width, and taller than the pictures, are covered.
            "fabric_l": {"fabric": {"image": img + "fabric.png", "x": -(CURTAIN_W - FABRIC_EDGE) - 40, "width": 3200, "height": 6000,
                                    "pivot": [1, 0.5]}},
            "curtain_l": {"curtain_left": {"image": img + "curtain_left.png", "width": CURTAIN_W, "height": CURTAIN_H,
                                           "pivot": [1, 0.5]}},
            "fabric_r": {"fabric": {"image": img + "fabric.png", "x": (CURTAIN_W - FABRIC_EDGE) + 40, "width": 3200, "height": 6000,
                                    "pivot": [0, 0.5]}},
            "curtain_r": {"curtain_right": {"image": img + "curtain_right.png", "width": CURTAIN_W, "height": CURTAIN_H,
                                            "pivot": [0, 0.5]}},
            "badge": {"badge": {"image": img + "badge.png", "width": BADGE, "height": BADGE}},
        }}},
        "animations": {"animation": {
            "duration": t_end,
            "bones": {
                "left": {"translate": side_keys(1)},
                "right": {"translate": side_keys(-1)},
                "badge": {"scale": [{"time": 0, "x": 0, "y": 0},
                                    {"time": 0.4, "x": 0, "y": 0, "curve": "smooth"},
                                    {"time": 0.58, "x": 1.14, "y": 1.14, "curve": "smooth"},
                                    {"time": 0.68, "x": 0.95, "y": 0.95, "curve": "smooth"},
                                    {"time": 0.76, "x": 1, "y": 1},
                                    {"time": t_open0 - 0.06, "x": 1, "y": 1, "curve": "smooth"},
                                    {"time": t_open0, "x": 1.1, "y": 1.1, "curve": "smooth"},
                                    {"time": t_open0 + 0.14, "x": 0, "y": 0},
                                    {"time": t_end, "x": 0, "y": 0}],
                          "rotate": [{"time": 0, "angle": 0},
                                     {"time": 0.4, "angle": -14, "curve": "smooth"},
                                     {"time": 0.62, "angle": 5, "curve": "smooth"},
                                     {"time": 0.76, "angle": 0},
                                     {"time": t_end, "angle": 0}]}},
            "slots": {"badge": {"attachment": [{"time": 0, "name": ""}, {"time": 0.4, "name": "badge"},
                                               {"time": t_open0 + 0.14, "name": ""}]}},
            "events": [{"time": t_event, "name": "Transition"}],
        }},
    }


# ------------------------------------------------------------------------------ the prefabs

def node(name, rect=None, components=None, children=None, active=None):
    n = {"name": name}
    if rect:
        n["rect"] = rect
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    if active is not None:
        n["active"] = active
    return n


def image(sprite=None, color=None, sliced=False, raycast=False, preserve=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    c["raycastTarget"] = raycast
    if preserve:
        c["preserveAspect"] = True
    return c


def label(text, size, color=BROWN, bold=False, align="MiddleCenter", outline=None, wrap=False):
    c = {"type": "Label", "text": text, "fontSize": size, "color": color, "align": align, "raycastTarget": False}
    if bold:
        c["bold"] = True
    if outline:
        c["outline"] = {"color": outline[0], "width": outline[1]}
    if wrap:
        c["wrap"] = True
    return c


def registered(name):
    try:
        text = open(COMPONENTS, encoding="utf-8").read()
    except OSError:
        return False
    return f'"{name}"' in text


def panel_root(name, fields, children):
    comps = [{"type": "CanvasGroup"}]
    if registered(name):
        comps.append({"type": name, "fields": fields})
    return node(name, {"anchor": "stretch", "size": [0, 0]}, comps, children)


HEALTH = "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。"

LOADING_UI_FIELDS = {
    "ShowType": 0, "UiType": 4, "m_Content": "Content", "m_CanvasGroup": "",  # the Loading layer, above everything
    "m_SliderBar": "Content/Progress/SliderBar", "m_LabelProgress": "Content/Progress/LabelProgress",
    "m_BtnGame": "Content/BtnGame", "m_LoadTime": 1.0,
}
LOADING_SCENE_UI_FIELDS = {
    "ShowType": 0, "UiType": 4, "m_Content": "", "m_CanvasGroup": "", "m_SkeletonGraphic": "SkeletonGraphic",
}


def loading_ui():
    ui = "Assets/UI/Loading/"
    fw, fh, _ = BAR_FRAME
    bar_w = 820
    progress = node("Progress", {"anchor": "bottom", "size": [bar_w, fh], "pos": [0, 330]},
                    [image(ui + "loading_bar_frame.png", sliced=True)], [
        # The fill grows from the left inside the groove; its width follows the progress
        # (0 to the groove's width, 792); the knob rides on its right end.
        node("SliderBar", {"anchor": "left", "pivot": [0, 0.5], "size": [bar_w - 28, BAR_FILL[1] - 4], "pos": [14, 2]},
             [image(ui + "loading_bar_fill.png", sliced=True)], [
                 node("Knob", {"anchor": "right", "size": [KNOB, KNOB], "pos": [0, 2]}, [image(ui + "loading_bar_knob.png")])]),
        node("LabelLoading", {"anchor": "top-left", "pivot": [0, 0], "size": [420, 70], "pos": [18, 6]},
             [label("正在加载…", 42, align="MiddleLeft")]),
        node("LabelProgress", {"anchor": "top-right", "pivot": [1, 0], "size": [240, 80], "pos": [-14, 2]},
             [label("0%", 56, color="#E07B1F", bold=True, align="MiddleRight", outline=(CREAM_LIGHT, 5))]),
    ])
    btn = node("BtnGame", {"anchor": "bottom", "size": list(LOGIN), "pos": [0, 185]},
               [image(ui + "btn_login.png", raycast=True), {"type": "Button"}, {"type": "ButtonTouchEffect"}], [
                   node("Label", {"anchor": "stretch", "size": [-190, -30], "pos": [52, 10]},
                        [label("登录游戏", 52, color="#FFFFFF", bold=True, outline=(ORANGE_EDGE + "CC", 4))])],
               active=False)
    content = node("Content", {"anchor": "stretch", "size": [0, 0]}, None, [
        node("Title", {"anchor": "top", "size": [1000, 700], "pos": [0, -480]}, [image(ui + "loading_title.png")]),
        # The pet sits on the rug, its feet just inside the floor's top edge.
        {"name": "Cat", "prefab": "Assets/Spine/Cat/CatRoom_orange.prefab",
         "rect": {"anchor": "bottom", "pos": [0, FLOOR_H - 42], "scale": [1.1, 1.1, 1]}},
        progress,
        btn,
        node("LabelHealth", {"anchor": "bottom", "pivot": [0.5, 0], "size": [1040, 90], "pos": [0, 14]},
             [label(HEALTH, 28, color="#7E5234D9", wrap=True)]),
    ])
    return panel_root("LoadingUI", LOADING_UI_FIELDS, [
        node("Bg", {"anchor": "stretch", "size": [0, 0]}, [image(color="#FFF1DC", raycast=True)]),
        node("Backdrop", {"anchor": "stretch", "size": [0, 0]}, [image(ui + "loading_bg.png")]),
        node("Floor", {"anchor": "bottom-stretch", "pivot": [0.5, 0], "size": [0, FLOOR_H]}, [image(ui + "loading_floor.png")]),
        content])


def loading_scene_ui():
    return panel_root("LoadingSceneUI", LOADING_SCENE_UI_FIELDS, [
        # Nothing under the curtain takes a tap while the scenes change.
        node("Blocker", {"anchor": "stretch", "size": [0, 0]}, [image(color="#FFFFFF00", raycast=True)]),
        node("SkeletonGraphic", {"size": [1080, 1920]},
             [{"type": "SkeletonGraphic", "skeleton": "Assets/Spine/Transition/CatCurtain.skel.json"}]),
    ])


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write(path, json.dumps(data, ensure_ascii=False, indent=1) + "\n")


def main():
    write(os.path.join(ART, "ui", "loading_title.svg"), title_svg())
    write(os.path.join(ART, "ui", "loading_bar_frame.svg"), bar_frame_svg())
    write(os.path.join(ART, "ui", "loading_bar_fill.svg"), bar_fill_svg())
    write(os.path.join(ART, "ui", "loading_bar_knob.svg"), bar_knob_svg())
    write(os.path.join(ART, "ui", "btn_login.svg"), login_svg())
    write(os.path.join(ART, "ui", "loading_bg.svg"), backdrop_svg())
    write(os.path.join(ART, "ui", "loading_floor.svg"), floor_svg())
    slices = {"loading_bar_frame.png": [BAR_FRAME[2]] * 4, "loading_bar_fill.png": [BAR_FILL[2]] * 4}
    write(os.path.join(ART, "ui", "slices.json"), dumps(slices))
    write(os.path.join(ART, "transition", "curtain_left.svg"), curtain_svg("left"))
    write(os.path.join(ART, "transition", "curtain_right.svg"), curtain_svg("right"))
    write(os.path.join(ART, "transition", "fabric.svg"), fabric_svg())
    write(os.path.join(ART, "transition", "badge.svg"), badge_svg())
    os.makedirs(SPINE, exist_ok=True)
    write(os.path.join(SPINE, "CatCurtain.skel.json"), dumps(skeleton()))
    write_json(os.path.join(UI_OUT, "LoadingUI.prefab"), loading_ui())
    write_json(os.path.join(UI_OUT, "LoadingSceneUI.prefab"), loading_scene_ui())
    print("wrote the loading art to", ART, "and its skeleton and prefabs")


if __name__ == "__main__":
    main()
