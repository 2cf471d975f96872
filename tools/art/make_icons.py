#!/usr/bin/env python3
"""Writes every icon the tables name, as SVG for tools/art/render.sh:

* art/decor/icon/<id>.svg (200 x 200): one per decoration of types 1-8, the thing itself on a
  soft round backdrop tinted by type. Backgrounds show their room (window and rug), actions
  the room cat caught in the action (posed from the skeleton's keys), coats the sitting cat,
  furniture the room piece itself, drawn again with an icon-size outline.
* art/decor/head/<id>.svg (200 x 200): the avatars, round portraits of each coat.
* art/decor/group/<id>.svg (200 x 200): collection group badges, a scalloped rosette with an
  emblem of the group.
* art/decor/prop/<name>.svg (120 x 120) and <name>_show.svg (320 x 320): the prop button
  icons (they sit on the face of btn_round_base.png, r 78) and their larger dialog pictures.
* art/decor/skin/<id>.svg (200 x 200): the board skins' icons, the coat's face.

The cats are drawn from make_cats.py's part drawings, placed by the skeleton pose, so the icons
match the animated cats exactly. Standard library only: python3 tools/art/make_icons.py
"""

import math
import os

from artkit import (BLUE, BLUE_EDGE, CREAM, CREAM_LIGHT, GREEN, GREY, ORANGE, ORANGE_EDGE, OUTLINE, OUTLINE_OPACITY,
                    RED, ROOT, WOOD, WOOD_DARK, Pen, darker, ell, f, fill, g, heart, lighter, line, mix, paw,
                    poly, rpoly, rr, star, svg_doc, write)
from make_cats import COATS, HEAD_C, Doc, draw_eyes, draw_head, room_part
import make_skeletons as skel
from make_pieces import PIECES, piece_body, yarn
from make_rooms import SLOTS, background_body, blossom

ART = os.path.join(ROOT, "art", "decor")
ICON = 200
OUTLINE_ICON = 4.5  # outline of things drawn inside icons, in icon pixels

TINTS = {"Bg": "#CFEAF8", "Action": "#FFE0C4", "Color": "#FFEBB8", "House": "#D8EFC6", "Toy": "#FFD9E2",
         "Scaffold": "#F1DEC4", "Bowl": "#E5DCF6", "Water": "#CCEFEC"}
COAT_OF_SKIN = dict(skel.SKINS)
COAT = {c["id"]: c for c in COATS}


def read_table(name):
    rows = []
    with open(os.path.join(ROOT, "assets", "Resources", "TableData", name + ".txt"), encoding="utf-8-sig") as fh:
        for ln in fh.read().splitlines():
            if ln.strip():
                rows.append(ln.split("\t"))
    return rows


# ------------------------------------------------------------------------------ backdrops

def backdrop(tint, r=92, c=100):
    """The soft round backdrop of decoration icons: a tinted disc, lighter towards the top left."""
    uid = Doc.uid("bd")
    return (f'<circle cx="{c}" cy="{c + 3}" r="{r}" fill="{darker(tint, 0.16)}"/>'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="{tint}"/>'
            f'<clipPath id="{uid}"><circle cx="{c}" cy="{c}" r="{r}"/></clipPath>'
            f'<circle cx="{c - r * 0.18}" cy="{c - r * 0.22}" r="{r * 0.78}" fill="#FFFFFF" fill-opacity="0.28" '
            f'clip-path="url(#{uid})"/>'
            f'<circle cx="{c}" cy="{c}" r="{r - 2}" fill="none" stroke="{darker(tint, 0.2)}" stroke-width="4" '
            f'stroke-opacity="0.55"/>')


def floor_shadow(cx, cy, rx, ry=7, op=0.18):
    return f'<path d="{ell(cx, cy, rx, ry)}" fill="{OUTLINE}" fill-opacity="{op}" filter="url(#blur2)"/>'


# ------------------------------------------------------------------------------ cat poses

ROOM_SKEL = None
ROOM_PARTS = None


def room_data():
    global ROOM_SKEL, ROOM_PARTS
    if ROOM_SKEL is None:
        ROOM_SKEL = skel.load("Assets/Spine/RoomCat/CatRoom.skel.json")
        ROOM_PARTS = skel.load("Assets/Spine/RoomCat/parts.json")
    return ROOM_SKEL, ROOM_PARTS


def room_cat(skin, anim, t, s, ox, oy, outline_px=OUTLINE_ICON, eyes=None):
    """The room cat in vector form, posed at time t of anim: origin (its feet) at (ox, oy), s icon
    pixels per skeleton unit; outlines outline_px wide in icon pixels."""
    sk, parts = room_data()
    coat = COAT[COAT_OF_SKIN[skin]]
    frame_k = sk["size"][0] / parts["frame"]["width"]  # skeleton units per frame pixel
    doc_px = outline_px / (s * frame_k)
    out = []
    for address, m in skel.pose(sk, skin, anim, t, eyes):
        part = os.path.basename(address)[:-4]
        b = parts["parts"][part]
        bx, by, bw, bh = b["x"], b["y"], b["w"], b["h"]
        unit = (1 / bw, 0, 0, -1 / bh, -bx / bw, (by + bh) / bh)  # frame px -> the picture's unit square
        to_icon = (s, 0, 0, -s, ox, oy)
        a, bb, c, d, e, ff = skel.mul(to_icon, skel.mul(m, unit))
        frag = room_part(lambda k: Doc(doc_px, k), coat, part)
        out.append(f'<g transform="matrix({a:.5f},{bb:.5f},{c:.5f},{d:.5f},{e:.3f},{ff:.3f})">{frag}</g>')
    return "".join(out)


def head_only(coat, cx, cy, scale, eyes="open", outline_px=OUTLINE_ICON):
    """The cat's head (drawn in the board cat's head space) centred on (cx, cy)."""
    doc = Doc(outline_px, scale)
    body = draw_head(doc, coat) + draw_eyes(doc, coat, eyes)
    return f'<g transform="translate({f(cx - HEAD_C[0] * scale)},{f(cy - HEAD_C[1] * scale)}) scale({f(scale)})">{body}</g>'


# ----------------------------------------------------------------------- decoration icons

ICON_VIEW = {"1003": (540, 470, 860), "1005": (540, 720, 960)}  # (centre x, y, diameter) of the room shown


def icon_bg(tid):
    """A room in a round window: the middle of the background, drawn with thick outlines."""
    cx, cy, d = ICON_VIEW.get(tid, (540, 600, 820))
    k = 180 / d
    body = background_body(tid, outline_px=OUTLINE_ICON / k * 0.8)
    cid = Doc.uid("room")
    return (f'<circle cx="100" cy="103" r="92" fill="{darker(TINTS["Bg"], 0.16)}"/>'
            f'<clipPath id="{cid}"><circle cx="100" cy="100" r="90"/></clipPath>'
            f'<g clip-path="url(#{cid})">{g(body, f"translate({f(100 - cx * k)},{f(100 - cy * k)}) scale({f(k)})")}</g>'
            f'<circle cx="100" cy="100" r="89" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-opacity="0.9"/>'
            f'<circle cx="100" cy="100" r="92" fill="none" stroke="{OUTLINE}" stroke-width="3.5" stroke-opacity="0.6"/>')


def icon_piece(pid):
    slot, _ = PIECES[pid]
    _, _, w, h = SLOTS[slot]
    box = {"scaffold": 172, "house": 146, "toy": 150, "bowl": 150, "water": 150}[slot]
    k = min(box / w, box / h)
    body, _, _ = piece_body(pid, OUTLINE_ICON, k)
    dy = {"scaffold": 0, "house": 6, "toy": 6, "bowl": 8, "water": 2}[slot]
    return backdrop(TINTS[PIECES[pid][0].capitalize()]) + g(body, f"translate({f(100 - w * k / 2)},{f(100 - h * k / 2 + dy)}) scale({f(k)})")


def icon_colour(skin):
    return (backdrop(TINTS["Color"]) + floor_shadow(100, 178, 52) +
            room_cat(skin, "idle", 0, 0.40, 100, 180))


def zs(x, y, s):
    """Z z: sleeping letters."""
    out = ""
    for i, (dx, dy, k) in enumerate(((0, 0, 1.0), (20, -22, 0.75), (34, -40, 0.55))):
        z = s * k
        px, py = x + dx * s, y + dy * s
        d = f"M {f(px - z * 9)},{f(py - z * 9)} H {f(px + z * 9)} L {f(px - z * 9)},{f(py + z * 9)} H {f(px + z * 9)}"
        out += (line(d, OUTLINE, z * 9, 0.7) + line(d, "#FFFFFF", z * 4.5, 1))
    return out


def icon_action(row):
    P = Pen(OUTLINE_ICON)
    anim = row[7]
    out = [backdrop(TINTS["Action"])]
    if anim == "idle":
        out.append(floor_shadow(100, 180, 50) + room_cat("orange", "idle", 0, 0.4, 100, 182))
        # a thought bubble with dots: doing nothing, on purpose
        out.append(P.thin(ell(156, 46, 26, 20), "#FFFFFF", shade=False) + P.thin(ell(132, 74, 6), "#FFFFFF", shade=False))
        out.append(fill(ell(146, 46, 3.5) + " " + ell(157, 46, 3.5) + " " + ell(168, 46, 3.5), BROWN_DOTS))
    elif anim == "stretch":
        out.append(floor_shadow(100, 182, 50) + room_cat("orange", "stretch", 1.3, 0.37, 100, 184))
        for side in (-1, 1):
            x = 100 + side * 70
            out.append(line(f"M {x},120 V 66 M {x - 9},78 L {x},64 L {x + 9},78", OUTLINE, 9, 0.65) +
                       line(f"M {x},120 V 66 M {x - 9},78 L {x},64 L {x + 9},78", "#FFFFFF", 4.5, 1))
    elif anim == "wash":
        out.append(floor_shadow(100, 180, 50) + room_cat("orange", "wash", 0.8, 0.4, 100, 182))
        for x, y, r in ((150, 48, 10), (166, 72, 7), (44, 60, 8), (150, 100, 5)):
            out.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" fill-opacity="0.8" stroke="{BLUE_EDGE}" '
                       f'stroke-width="2.5" stroke-opacity="0.8"/>' + Pen.hl(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.25, 0.9))
    elif anim == "roll":
        out.append(floor_shadow(112, 180, 50) + room_cat("orange", "roll", 1.0, 0.33, 114, 180))
        d = "M 40,66 A 70,70 0 0 1 150,40"
        out.append(line(d, OUTLINE, 11, 0.65) + line(d, "#FFFFFF", 6, 1))
        out.append(P.thin(poly([(146, 24), (168, 44), (140, 54)]), "#FFFFFF", shade=False))
    elif anim == "pounce":
        out.append(floor_shadow(100, 184, 40, 6, 0.14) + room_cat("orange", "pounce", 1.62, 0.33, 92, 190))
        out.append(butterfly_icon(P, 158, 46, 0.9))
        for i in range(3):
            out.append(line(f"M {50 + i * 12},{176 - i * 2} l -8,10", OUTLINE, 3, 0.4))
    elif anim == "nap":
        out.append(floor_shadow(100, 180, 50) + room_cat("orange", "nap", 0.5, 0.4, 100, 182))
        out.append(zs(142, 66, 1.0))
    return "".join(out)


BROWN_DOTS = "#8A5A3C"


def butterfly_icon(P, x, y, s):
    out = []
    for side in (-1, 1):
        out.append(P.thin(ell(x + side * 14 * s, y - 8 * s, 14 * s, 11 * s), "#FFB347", shade=False))
        out.append(P.thin(ell(x + side * 11 * s, y + 9 * s, 9 * s, 8 * s), "#FFD27A", shade=False))
    out.append(line(f"M {f(x)},{f(y - 14 * s)} V {f(y + 14 * s)}", "#6B4A3A", 5 * s, 1))
    return "".join(out)


# ---------------------------------------------------------------------------------- avatars

AVATAR_BG = {"9001": "#FFD7A8", "9002": "#CFE0F2", "9003": "#F9D3D9", "9004": "#D6EFC9", "9005": "#FFE9B8",
             "9006": "#3A3F6E", "9007": "#E2DCF4", "9008": "#CDEBF7"}
AVATAR_SKIN = {"9001": "orange", "9002": "grey", "9003": "tuxedo", "9004": "calico", "9005": "cream",
               "9006": "black", "9007": "patches", "9008": "siamese"}


def avatar(aid):
    skin = AVATAR_SKIN[aid]
    bg = AVATAR_BG[aid]
    eyes = "eyes_closed" if aid == "9001" else None
    cid = Doc.uid("av")
    P = Pen(OUTLINE_ICON)
    inner = [f'<rect width="200" height="200" fill="{bg}"/>']
    if aid == "9006":  # the dark: a few stars, only the golden eyes stand out
        for x, y, r in ((40, 50, 5), (160, 40, 4), (172, 120, 3), (30, 130, 3)):
            inner.append(fill(star(x, y, r * 2, r * 0.8, 4, 0.5), "#FFE9A0", 0.9))
    else:
        inner.append(f'<circle cx="70" cy="60" r="70" fill="#FFFFFF" fill-opacity="0.25"/>')
    inner.append(room_cat(skin, "idle", 0, 0.56, 100, 256, 4.5, eyes))
    if aid == "9003":  # a bow tie for the tuxedo, very proper
        inner.append(P.thin(f"M 100,178 L 76,166 L 76,192 Z M 100,178 L 124,166 L 124,192 Z", "#E35F5F", shade=False))
        inner.append(P.thin(ell(100, 178, 7), "#C84A4A", shade=False))
    if aid == "9004":  # a four-leaf clover: three colours, three lucks
        for a in (0, 90, 180, 270):
            r = math.radians(a)
            inner.append(P.thin(ell(160 + 9 * math.cos(r), 150 + 9 * math.sin(r), 8), "#6DB658", shade=False))
    if aid == "9005":
        inner.append(P.thin(heart(158, 44, 26), "#FF8FA3", shade=False))
    if aid == "9008":
        inner.append(blossom(154, 40, 14, "#FFFFFF"))
    return (f'<circle cx="100" cy="103" r="94" fill="{OUTLINE}" fill-opacity="0.2" filter="url(#blur2)"/>'
            f'<clipPath id="{cid}"><circle cx="100" cy="100" r="88"/></clipPath>'
            f'<g clip-path="url(#{cid})">{"".join(inner)}</g>'
            f'<circle cx="100" cy="100" r="90" fill="none" stroke="#FFFDF8" stroke-width="8"/>'
            f'<circle cx="100" cy="100" r="94" fill="none" stroke="{OUTLINE}" stroke-width="3" stroke-opacity="0.65"/>'
            f'<circle cx="100" cy="100" r="86" fill="none" stroke="{OUTLINE}" stroke-width="2" stroke-opacity="0.3"/>')


# ----------------------------------------------------------------------------- skin icons

def skin_icon(skin):
    coat = COAT[COAT_OF_SKIN[skin]]
    return (floor_shadow(100, 182, 60, 7, 0.16) + head_only(coat, 100, 102, 1.18, "open", 5))


# ----------------------------------------------------------------------------- groups

GROUP_COL = {"1001": "#FFB15E", "1002": "#8FD36E", "1003": "#FF9FB4", "1004": "#B9A3EC", "1005": "#FFD166",
             "1006": "#7BC8F6", "1007": "#FF8A8A"}


def rosette(col):
    pts = []
    n = 16
    for i in range(n * 8):
        a = 2 * math.pi * i / (n * 8)
        r = 88 + 6 * math.cos(a * n)
        pts.append((100 + r * math.cos(a), 100 + r * math.sin(a)))
    d = "M " + " L ".join(f"{f(x)},{f(y)}" for x, y in pts) + " Z"
    P = Pen(4)
    return (f'<path d="{d}" fill="{OUTLINE}" fill-opacity="0.2" filter="url(#blur2)" transform="translate(0,4)"/>' +
            P.shape(d, col, sc=("#7A4A2A", 0.16), so=(5, 6)) +
            f'<circle cx="100" cy="100" r="72" fill="{CREAM}"/>'
            f'<circle cx="100" cy="100" r="72" fill="none" stroke="{darker(col, 0.1)}" stroke-width="4" '
            f'stroke-dasharray="7 6"/>' + Pen.hl(70, 48, 26, 8, 0.45, -30))


def group_icon(gid):
    P = Pen(OUTLINE_ICON)
    out = [rosette(GROUP_COL[gid])]
    if gid == "1001":  # the orange cat peeking out of its first box
        out.append(head_only(COAT["orange_tabby"], 100, 98, 0.62, "open", 4))
        out.append(P.shape(rr(52, 112, 96, 52, 8), "#DDA66B", fill(rr(92, 112, 16, 52, 2), "#EBC08A", 0.9), so=(6, 6)))
        out.append(P.shape(rpoly([(52, 114), (36, 96), (62, 92), (74, 114)], 4), "#E8B77E", shade=False))
        out.append(P.shape(rpoly([(148, 114), (164, 96), (138, 92), (126, 114)], 4), "#E8B77E", shade=False))
    elif gid == "1002":  # a gold medal with a paw
        out.append(P.shape(poly([(78, 34), (100, 34), (112, 96), (90, 96)]), "#7BC8F6", shade=False))
        out.append(P.shape(poly([(122, 34), (100, 34), (88, 96), (110, 96)]), "#FF7E8F", shade=False))
        out.append(P.shape(ell(100, 122, 40), "#F6C445", so=(6, 6)))
        out.append(fill(ell(100, 122, 30), "#FFD96A"))
        out.append(fill(" ".join(paw(100, 124, 34)), "#E0A82E"))
        out.append(Pen.hl(88, 104, 12, 6, 0.6, -30))
    elif gid == "1003":  # a palette of coats
        pal = "M 40,112 C 40,70 80,48 116,54 C 156,60 168,92 156,110 C 146,124 124,112 118,128 C 112,146 132,150 118,160 C 96,176 40,160 40,112 Z"
        out.append(P.shape(pal, "#F3D9B1", so=(6, 6)))
        for (x, y), col in zip(((66, 88), (96, 74), (128, 82), (66, 128), (90, 144)),
                               ("#F6A54E", "#A8AFBB", "#433F4B", "#F7DFB4", "#6E5242")):
            out.append(P.thin(ell(x, y, 11), col, shade=False))
        out.append(P.rope("M 116,150 L 158,74", "#C98E5F", 8, k=0.6))
        out.append(P.thin(ell(160, 68, 8, 12), "#FF7E8F", shade=False))
    elif gid == "1004":  # a story book with a mushroom
        out.append(P.shape("M 36,140 L 100,152 L 164,140 L 164,84 L 100,96 L 36,84 Z", "#FFFDF8", so=(5, 5)))
        out.append(P.ink("M 100,96 V 152 M 48,100 L 88,106 M 48,116 L 88,122 M 112,106 L 152,100 M 112,122 L 152,116", 3, 0.4))
        out.append(P.shape("M 36,146 L 100,158 L 164,146 L 164,140 L 100,152 L 36,140 Z", "#B9A3EC", shade=False))
        out.append(P.shape("M 88,96 C 86,80 90,74 92,70 L 108,70 C 110,74 114,80 112,96 Z", "#FFF1DC", shade=False))
        out.append(P.shape("M 66,72 C 66,42 84,30 100,30 C 116,30 134,42 134,72 C 120,78 80,78 66,72 Z", "#EF5F5B",
                           fill(ell(86, 50, 7), "#FFFFFF") + fill(ell(112, 46, 6), "#FFFFFF") + fill(ell(122, 64, 4), "#FFFFFF"),
                           so=(5, 5)))
    elif gid == "1005":  # dinner: a bowl heaped with kibble and a fish on top
        from make_pieces import bowl_shape, kibble
        for dx in (-18, 0, 18):
            out.append(line(f"M {100 + dx},52 q 8,-10 0,-20", "#FFFFFF", 5, 0.9))
        out.append(P.shape(bowl_shape(100, 104, 56, 14, 48), "#FF9F43", so=(6, 5)))
        out.append(P.shape(ell(100, 104, 56, 14), "#E07B1F", shade=False))
        out.append(kibble(Pen(2.5), 100, 104, 48, 12, 16))
        out.append(P.shape("M 76,92 C 86,76 112,74 124,90 L 138,80 L 136,104 L 124,96 C 112,108 86,106 76,92 Z", "#7BC8F6", so=(3, 3)))
        out.append(fill(ell(86, 90, 3), "#3B2A22"))
    elif gid == "1006":  # the seaside: umbrella, sand and a wave
        out.append(P.shape("M 30,150 C 60,130 140,130 170,150 C 150,168 50,168 30,150 Z", "#F6DDA8", shade=False))
        out.append(P.rope("M 104,70 L 92,150", "#C98E5F", 6, k=0.6))
        um = "M 40,84 C 50,40 150,30 168,76 Z"
        stripes = "".join(fill(poly([(40 + i * 32, 84), (60 + i * 30, 20), (76 + i * 30, 20), (72 + i * 32, 84)]), "#FFFFFF")
                          for i in range(0, 5, 2))
        out.append(P.shape(um, "#FF7E8F", stripes, so=(5, 5)))
        out.append(line("M 34,124 q 14,-10 28,0 q 14,10 28,0", "#4C9FD6", 6, 0.9))
        out.append(P.thin(star(140, 140, 14, 6, 5, 2), "#FF9F6B", shade=False))
    elif gid == "1007":  # two photo cards of friends and a heart
        for rot, skin, x in ((-12, "grey", 72), (10, "tuxedo", 128)):
            card = (P.shape(rr(x - 36, 56, 72, 86, 6), "#FFFDF8", sc=("#8A7A6A", 0.15), so=(4, 4)) +
                    fill(rr(x - 28, 64, 56, 54, 3), "#CFE0F2" if skin == "grey" else "#F9D3D9") +
                    head_only(COAT[COAT_OF_SKIN[skin]], x, 94, 0.34, "open", 2.5))
            out.append(f'<g transform="rotate({rot} {x} 100)">{card}</g>')
        out.append(P.shape(heart(100, 150, 40), "#FF5A5F", so=(3, 3)))
    return "".join(out)


# ------------------------------------------------------------------------------- props

def prop_drawing(name, P):
    """The prop's picture in a 120 x 120 box."""
    out = []
    if name == "clear":  # a magic wand that makes cats vanish in sparkles
        out.append(P.rope("M 26,98 L 70,54", "#6E4A30", 12))
        out.append(P.rope("M 26,98 L 38,86", "#FFFDF8", 12))
        out.append(P.shape(star(78, 44, 30, 13, 5, 5, -72), "#FFD166", so=(4, 4)))
        out.append(Pen.hl(72, 36, 7, 4, 0.7, -30))
        for x, y, r in ((24, 30, 9), (104, 80, 8), (102, 16, 6), (48, 22, 5)):
            out.append(fill(star(x, y, r, r * 0.38, 4, r * 0.1), "#FFFFFF") +
                       f'<path d="{rpoly(__import__("artkit").star_pts(x, y, r, r * 0.38, 4), r * 0.1)}" fill="none" '
                       f'stroke="{OUTLINE}" stroke-opacity="0.5" stroke-width="2"/>')
    elif name == "shuffle":  # two arrows chasing each other round: cats turned about
        for col, edge, rot in ((ORANGE, ORANGE_EDGE, 0), (BLUE, BLUE_EDGE, 180)):
            arc = "M 24,66 A 38,38 0 0 1 86,32"
            head = poly([(78, 16), (102, 36), (74, 48)])
            body = P.rope(arc, col, 16) + P.shape(rpoly([(76, 14), (104, 36), (72, 50)], 3), col, shade=False)
            out.append(f'<g transform="rotate({rot} 60 60)">{body}</g>')
        out.append(fill(" ".join(paw(60, 62, 22)), "#C98E5F", 0.8))
    elif name == "grab":  # the claw of a prize machine picking a cat's yarn ball
        out.append(P.rope("M 60,10 V 34", "#B8B2AA", 6, k=0.7))
        out.append(P.shape(rr(42, 30, 36, 18, 6), "#8E97B8"))
        for side in (-1, 1):
            d = f"M {60 + side * 10},46 C {60 + side * 34},56 {60 + side * 36},84 {60 + side * 20},98"
            out.append(P.rope(d, "#A9B2D0", 9))
        out.append(yarn(P, 60, 84, 20, "#FF7E8F"))
        out.append(P.rope("M 60,46 V 62", "#A9B2D0", 9))
        out.append(P.shape(ell(60, 44, 8), "#FFD166", shade=False))
    elif name == "flip":  # a U-turn: the cat turns to face the other way
        d = "M 34,100 V 56 A 26,26 0 0 1 86,56 V 78"
        out.append(P.rope(d, GREEN, 18))
        out.append(P.shape(rpoly([(66, 74), (106, 74), (86, 104)], 4), GREEN, shade=False))
        out.append(line("M 30,58 A 30,30 0 0 1 56,30", "#FFFFFF", 4, 0.55))
    return "".join(out)


def prop_icon(name):
    P = Pen(5, 1.0)
    return prop_drawing(name, P)


def prop_show(name):
    """The dialog picture: the prop large on a sunburst."""
    rays = "".join(fill(poly([(160, 160), (160 + 170 * math.cos(math.radians(a - 7)), 160 + 170 * math.sin(math.radians(a - 7))),
                              (160 + 170 * math.cos(math.radians(a + 7)), 160 + 170 * math.sin(math.radians(a + 7)))]),
                        "#FFFFFF", 0.5) for a in range(0, 360, 30))
    cid = Doc.uid("sun")
    k = 2.1
    P = Pen(6, k)
    return (f'<clipPath id="{cid}"><circle cx="160" cy="160" r="150"/></clipPath>'
            f'<circle cx="160" cy="160" r="150" fill="#FFE9B8"/>'
            f'<g clip-path="url(#{cid})">{rays}<circle cx="160" cy="160" r="96" fill="#FFF6E0" fill-opacity="0.85" '
            f'filter="url(#blur16)"/></g>'
            f'<circle cx="160" cy="160" r="150" fill="none" stroke="#FFD166" stroke-width="6"/>'
            + g(prop_drawing(name, P), f"translate({f(160 - 60 * k)},{f(160 - 60 * k)}) scale({k})")
            + "".join(fill(star(x, y, r, r * 0.38, 4, r * 0.1), "#FFFFFF") for x, y, r in ((56, 70, 14), (268, 250, 12), (262, 64, 9))))


# ------------------------------------------------------------------------------ empty slots
# The decorate screen shows these while nothing of a kind is chosen: the usual backdrop, paled
# towards neutral, and a pale grey silhouette of the kind of thing with a dashed outline, so it
# reads as "a place for one of these" and never as an owned item.

GHOST = lighter(GREY, 0.62)       # the silhouette's face
GHOST_EDGE = "#A39C94"            # its dashed outline (between the grey and its edge #948D84)
GHOST_LINE = GREY                 # inner details
GHOST_W = 3.5                     # visible outline width in icon pixels
DEFAULT_KINDS = ("Color", "House", "Toy", "Scaffold", "Bowl", "Water")


def ghost(shapes, ropes=(), details=""):
    """A silhouette: the union of shapes (path strings) and ropes ((path, width)), outlined
    outside by a dashed line, inner outlines hidden (every dashed stroke goes down before any
    fill), with one soft shade and the inner detail lines on top."""
    dash = f'stroke-dasharray="9 6.5" stroke-linecap="round" stroke-linejoin="round"'
    out = [f'<g stroke="{GHOST_EDGE}" fill="none" stroke-opacity="0.95">']
    for d in shapes:
        out.append(f'<path d="{d}" stroke-width="{f(2 * GHOST_W)}" {dash}/>')
    for d, w in ropes:
        out.append(f'<path d="{d}" stroke-width="{f(w + 2 * GHOST_W)}" {dash}/>')
    out.append("</g>")
    for d, w in ropes:
        out.append(line(d, GHOST, w))
    P = Pen(GHOST_W)
    for d in shapes:
        out.append(P.shape(d, GHOST, outline=False, sc=("#948D84", 0.16), so=(4, 5)))
    out.append(details)
    return "".join(out)


def detail(d, width=3.5, op=0.9):
    return line(d, GHOST_LINE, width, op)


def empty_thing(kind):
    """The silhouette of a kind of decoration, in the 200 x 200 icon."""
    if kind == "Color":  # a sitting cat, smiling with closed eyes
        ears = [rpoly([(64, 78), (66, 36), (94, 58)], 6), rpoly([(136, 78), (134, 36), (106, 58)], 6)]
        body = "M 68,170 C 60,134 74,110 100,108 C 126,110 140,134 132,170 Z"
        return ghost(ears + [body, ell(100, 86, 42, 35)], [("M 128,166 C 158,170 166,140 152,124", 13)],
                     detail("M 78,88 q 7,-7 14,0 M 108,88 q 7,-7 14,0") + detail("M 94,101 q 6,5 12,0", 3) +
                     detail("M 88,170 V 154 M 112,170 V 154", 3.5, 0.7))
    if kind == "House":  # a little house with an arched door
        roof = rpoly([(36, 106), (100, 46), (164, 106), (152, 116), (100, 70), (48, 116)], 5)
        walls = rpoly([(54, 170), (54, 104), (100, 64), (146, 104), (146, 170)], 8)
        door = "M 82,170 V 138 A 18,18 0 0 1 118,138 V 170 Z"
        return ghost([walls, roof], (), fill(door, lighter(GREY, 0.35)) +
                     detail("M 82,170 V 138 A 18,18 0 0 1 118,138 V 170", 3, 0.8) +
                     fill(ell(100, 100, 9), lighter(GREY, 0.35)))
    if kind == "Toy":  # a ball of yarn with a loose strand
        ball = ell(94, 108, 44)
        strands = "".join(detail(d, 3.2, 0.85) for d in (
            "M 62,82 C 84,96 104,120 112,150", "M 54,106 C 80,108 110,124 124,142",
            "M 84,66 C 110,84 130,100 136,118", "M 60,130 C 76,116 106,88 122,76"))
        cid = Doc.uid("yarn")
        return ghost([ball], [("M 130,132 C 148,150 150,166 170,164", 6)],
                     f'<clipPath id="{cid}"><path d="{ball}"/></clipPath><g clip-path="url(#{cid})">{strands}</g>')
    if kind == "Scaffold":  # a cat tree: post, two platforms, a hanging ball
        shapes = [rr(44, 160, 112, 16, 7), rr(91, 60, 18, 104, 5), rr(50, 112, 70, 14, 7), rr(82, 52, 72, 14, 7),
                  ell(140, 104, 9)]
        return ghost(shapes, [("M 140,64 V 96", 3)],
                     detail("M 91,78 L 109,86 M 91,96 L 109,104 M 91,134 L 109,142", 2.8, 0.7))
    if kind == "Bowl":  # a bowl heaped with kibble, a paw on its front
        heap = [ell(80, 124, 13), ell(98, 116, 15), ell(118, 122, 13)]
        bowl = "M 44,128 H 156 C 152,160 136,170 100,170 C 64,170 48,160 44,128 Z"
        return ghost(heap + [ell(100, 128, 56, 12), bowl], (),
                     detail(f"M 44,128 A 56,12 0 0 0 156,128", 3, 0.8) + fill(" ".join(paw(100, 150, 22)), GHOST_LINE, 0.8))
    if kind == "Water":  # a fountain: a dome over a basin, a jet of water with its drops, a drop on its front
        basin = "M 42,146 H 158 C 156,166 140,174 100,174 C 60,174 44,166 42,146 Z"
        drop = "M 100,98 C 110,112 112,120 100,126 C 88,120 90,112 100,98 Z"
        return ghost([rr(94, 50, 12, 22, 4), rr(68, 66, 64, 84, 28), ell(100, 146, 58, 11), basin,
                      ell(139, 66, 4.5, 5.5), ell(143, 86, 3.5, 4.5)],
                     [("M 100,52 C 98,28 128,22 136,48", 6)],
                     fill(drop, lighter(GREY, 0.2)) + detail("M 42,146 A 58,11 0 0 0 158,146", 3, 0.8))
    raise KeyError(kind)


def empty_icon(kind):
    """An empty slot's icon: the backdrop of its kind, paled, and the silhouette."""
    return backdrop(mix(TINTS[kind], "#F4F1EC", 0.6)) + floor_shadow(100, 174, 54, 6, 0.1) + empty_thing(kind)


# ---------------------------------------------------------------------------------- output

def main():
    deco = read_table("Decorate")
    for row in deco:
        did, typ = row[0], row[1]
        if typ == "Head":
            write(os.path.join(ART, "head", did + ".svg"), svg_doc(ICON, ICON, avatar(did)))
            continue
        if typ == "Bg":
            body = icon_bg(did)
        elif typ == "Action":
            body = icon_action(row)
        elif typ == "Color":
            body = icon_colour(row[7].split("CatRoom_")[1].split(".")[0])
        else:
            body = icon_piece(did)
        write(os.path.join(ART, "icon", did + ".svg"), svg_doc(ICON, ICON, body))
    for row in read_table("DecorateGroup"):
        write(os.path.join(ART, "group", row[0] + ".svg"), svg_doc(ICON, ICON, group_icon(row[0])))
    for row in read_table("Prop"):
        name = os.path.basename(row[3])[:-4]
        write(os.path.join(ART, "prop", name + ".svg"), svg_doc(120, 120, prop_icon(name)))
        write(os.path.join(ART, "prop", name + "_show.svg"), svg_doc(320, 320, prop_show(name)))
    for row in read_table("Skin"):
        write(os.path.join(ART, "skin", row[0] + ".svg"), svg_doc(ICON, ICON, skin_icon(row[3])))
    for kind in DEFAULT_KINDS:
        write(os.path.join(ART, "default", "default_" + kind.lower() + ".svg"), svg_doc(ICON, ICON, empty_icon(kind)))


if __name__ == "__main__":
    main()
