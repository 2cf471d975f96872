#!/usr/bin/env python3
"""Writes the SVG parts of the cats, one file per part per coat, from the coat tables below.

Two cats are drawn, each as separate parts for a skeleton rig:

* the board cat (art/cats/board/<coat>/), seen from above and facing up the board (direction 0,
  +y): head at the front (top of the picture), tail at the back (bottom). It covers 1 x 2 cells,
  75 x 150 units; the parts are drawn at 2 px per unit in a 150 x 300 px frame.
* the room cat (art/cats/room/<coat>/), sitting and facing the player on the home screen, in a
  480 x 560 px frame (240 x 280 units at 2 px per unit).

Every part SVG has the part's own bounding box as its view box, so it renders to a tight PNG;
parts.json gives each box's place in the frame and a suggested bone pivot. One composite SVG
per coat (art/cats/preview/) shows all parts together for checking.

Standard library only. Run from anywhere: python3 tools/art/make_cats.py
"""

import itertools
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "art", "cats")

OUTLINE = "#5A3D2B"
OUTLINE_OPACITY = 0.7
EYE_DARK = "#3B2A22"

# ------------------------------------------------------------------------------------ coats
# pattern: tabby (stripes), solid, tuxedo (white blaze, bib, paws), calico (orange and dark
# patches on white), patches (grey patches on white), point (dark face, ears, legs and tail).
COATS = [
    dict(id="orange_tabby", name="橘猫", pattern="tabby", base="#F6A54E", stripe="#D9742C",
         muzzle="#FFE9CC", inner_ear="#F7B1A1", nose="#EE8A8A", iris=None,
         shade=("#A04A10", 0.16), mark=("#FFF3E0", 0.65)),
    dict(id="grey", name="灰猫", pattern="solid", base="#A8AFBB", muzzle="#DDE1E7",
         inner_ear="#EDB4B4", nose="#D98D96", iris=None,
         shade=("#3C4250", 0.18), mark=("#FFFFFF", 0.55)),
    dict(id="tuxedo", name="奶牛猫", pattern="tuxedo", base="#433F4B", white="#FBF8F3",
         muzzle="#FBF8F3", inner_ear="#E6A3A8", nose="#F0A0A8", iris="#C5D65A",
         shade=("#15121A", 0.25), mark=("#FFFFFF", 0.5)),
    dict(id="calico", name="三花猫", pattern="calico", base="#FFF9F1", orange="#F2A24E",
         dark="#4B4650", muzzle="#FFF9F1", inner_ear="#F5B3A8", nose="#F29A9A", iris=None,
         shade=("#7A5A3A", 0.13), mark=("#C98E5F", 0.5)),
    dict(id="cream", name="奶油猫", pattern="tabby", base="#F7DFB4", stripe="#E8C088",
         muzzle="#FFF5E3", inner_ear="#F5B7A8", nose="#EFA09A", iris=None,
         shade=("#9A6A2A", 0.15), mark=("#FFFFFF", 0.65)),
    dict(id="black", name="黑猫", pattern="solid", base="#3D3A45", muzzle="#3D3A45",
         inner_ear="#C98D96", nose="#B0808C", iris="#E3D25B",
         shade=("#15121A", 0.25), mark=("#FFFFFF", 0.45)),
    dict(id="white_patches", name="花斑白猫", pattern="patches", base="#FFFDF8", patch="#8C8794",
         muzzle="#FFFDF8", inner_ear="#F5B3B3", nose="#F2A0A6", iris=None,
         shade=("#7A6A5A", 0.13), mark=("#B8B2AA", 0.7)),
    dict(id="siamese", name="暹罗猫", pattern="point", base="#F4E7D4", point="#6E5242",
         muzzle="#F4E7D4", inner_ear="#B58A82", nose="#8E6A60", iris="#6FA8E6",
         shade=("#7A5A3A", 0.15), mark=("#6E5242", 0.4)),
]


def is_dark(c):
    """True for coats whose face needs light whiskers and rims to show."""
    r, g, b = (int(c["base"][i:i + 2], 16) for i in (1, 3, 5))
    return 0.3 * r + 0.59 * g + 0.11 * b < 100


def ear_colours(c):
    """Colour of the left and right ear (as seen on the picture)."""
    p = c["pattern"]
    if p == "calico":
        return c["orange"], c["dark"]
    if p == "patches":
        return c["base"], c["patch"]
    if p == "point":
        return c["point"], c["point"]
    return c["base"], c["base"]


def leg_colours(c):
    """Colour of each board leg: front-left, front-right, back-left, back-right."""
    p = c["pattern"]
    if p == "tuxedo":
        return [c["white"]] * 4
    if p == "point":
        return [c["point"]] * 4
    if p == "calico":
        return [c["orange"], c["base"], c["base"], c["dark"]]
    if p == "patches":
        return [c["base"], c["base"], c["patch"], c["base"]]
    return [c["base"]] * 4


def tail_colours(c):
    """(tail colour, ring colour or None, tip colour or None)."""
    p = c["pattern"]
    if p == "tabby":
        return c["base"], c["stripe"], None
    if p == "calico":
        return c["orange"], None, c["dark"]
    if p == "patches":
        return c["patch"], None, c["base"]
    if p == "point":
        return c["point"], None, None
    if p == "tuxedo":
        return c["base"], None, c["white"]
    return c["base"], None, None


# ------------------------------------------------------------------------------ svg helpers

def f(v):
    """A number as short SVG text."""
    s = "%.2f" % v
    return s.rstrip("0").rstrip(".") if "." in s else s


def ellipse_d(cx, cy, rx, ry):
    return (f"M {f(cx - rx)},{f(cy)} A {f(rx)},{f(ry)} 0 1 0 {f(cx + rx)},{f(cy)} "
            f"A {f(rx)},{f(ry)} 0 1 0 {f(cx - rx)},{f(cy)} Z")


def rounded_poly_d(pts, r):
    """A closed polygon whose corners are rounded with quadratic curves cut r along each edge."""
    n = len(pts)
    out = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]

        def towards(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy)
            t = min(dist / ln, 0.5)
            return a[0] + dx * t, a[1] + dy * t
        a = towards(p1, p0, r)
        b = towards(p1, p2, r)
        out.append(("M" if i == 0 else "L") + f" {f(a[0])},{f(a[1])} Q {f(p1[0])},{f(p1[1])} {f(b[0])},{f(b[1])}")
    return " ".join(out) + " Z"


def mirror_pts(pts, axis=75):
    return [(2 * axis - x, y) for x, y in pts]


_ids = itertools.count(1)


class Doc:
    """Draws shapes with the house outline; ids come from one counter, so drawings of several
    parts can share a document."""

    def __init__(self, outline_px, scale=1.0):
        self.w = outline_px / scale  # visible outline width in the local units of the drawing

    @staticmethod
    def uid(stem):
        return f"{stem}{next(_ids)}"

    def shape(self, ds, fill, pattern="", shade=None, shade_off=(7, 9), outline=True):
        """A filled shape (one or more path strings) with an optional pattern clipped to it, one
        soft shade crescent at its lower right, and an outline outside it."""
        ds = ds if isinstance(ds, list) else [ds]
        d = " ".join(ds)
        out = []
        if outline:
            out.append(f'<g opacity="{OUTLINE_OPACITY}">' + "".join(
                f'<path d="{x}" fill="none" stroke="{OUTLINE}" stroke-width="{f(2 * self.w)}" '
                f'stroke-linejoin="round"/>' for x in ds) + "</g>")
        out.append(f'<path d="{d}" fill="{fill}"/>')
        if pattern:
            cid = self.uid("clip")
            out.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'
                       f'<g clip-path="url(#{cid})">{pattern}</g>')
        if shade:
            mid = self.uid("shade")
            dx, dy = shade_off
            out.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="-1000" y="-1000" width="3000" height="3000">'
                       f'<path d="{d}" fill="#FFFFFF"/>'
                       f'<path d="{d}" fill="#000000" transform="translate({-dx},{-dy})"/></mask>'
                       f'<path d="{d}" fill="{shade[0]}" fill-opacity="{shade[1]}" mask="url(#{mid})"/>')
        return "".join(out)

    def stroke_shape(self, d, colour, width, extra=""):
        """A shape drawn as a thick round stroke (the tail), with its outline behind it."""
        return (f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-opacity="{OUTLINE_OPACITY}" '
                f'stroke-width="{f(width + 2 * self.w)}" stroke-linecap="round" stroke-linejoin="round"/>'
                f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
                f'stroke-linecap="round" stroke-linejoin="round"/>' + extra)


def line(d, colour, width, opacity=1.0):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
            f'stroke-opacity="{opacity}" stroke-linecap="round" stroke-linejoin="round"/>')


def fill(d, colour, opacity=1.0):
    op = f' fill-opacity="{opacity}"' if opacity != 1.0 else ""
    return f'<path d="{d}" fill="{colour}"{op}/>'


# ----------------------------------------------------------------- head and eyes (shared)
# Drawn in "head space": the board cat's frame, head centre (75, 82). The room cat draws the
# same head scaled up.

HEAD_C = (75, 82)
EYE_L, EYE_R = (50, 86), (100, 86)
EAR_L = [(19, 66), (23, 6), (67, 31)]
EAR_R = mirror_pts(EAR_L)


def draw_head(doc, c):
    ears_l, ears_r = ear_colours(c)
    out = []
    for pts, col in ((EAR_L, ears_l), (EAR_R, ears_r)):
        out.append(doc.shape(rounded_poly_d(pts, 9), col))
        cx = sum(p[0] for p in pts) / 3
        cy = sum(p[1] for p in pts) / 3 + 3
        inner = [(cx + (x - cx) * 0.55, cy + (y - cy) * 0.55) for x, y in pts]
        out.append(fill(rounded_poly_d(inner, 5), c["inner_ear"]))
    head = ellipse_d(HEAD_C[0], HEAD_C[1], 60, 54)
    pat = []
    p = c["pattern"]
    if p == "tabby":
        s = c["stripe"]
        pat += [line("M 75,31 L 75,50", s, 6.5), line("M 61,35 L 63.5,50", s, 5.5),
                line("M 89,35 L 86.5,50", s, 5.5)]
        for y, dy in ((84, 2), (96, -1)):
            pat.append(line(f"M 12,{y} L 29,{y + dy}", s, 5))
            pat.append(line(f"M 138,{y} L 121,{y + dy}", s, 5))
    elif p == "tuxedo":
        pat.append(fill("M 75,52 C 68,68 48,86 40,102 C 33,118 50,138 75,138 "
                        "C 100,138 117,118 110,102 C 102,86 82,68 75,52 Z", c["white"]))
    elif p == "calico":
        pat.append(fill(ellipse_d(28, 40, 42, 40), c["orange"]))
        pat.append(fill(ellipse_d(124, 44, 32, 30), c["dark"]))
    elif p == "patches":
        pat.append(fill(ellipse_d(112, 58, 30, 28), c["patch"]))
    elif p == "point":
        pat.append(fill(ellipse_d(75, 104, 35, 30), c["point"]))
        pat.append(fill(ellipse_d(75, 80, 15, 22), c["point"], 0.85))
    if c["muzzle"] != c["base"] and p not in ("tuxedo", "point"):
        pat.append(fill(ellipse_d(65, 108, 15, 12.5) + " " + ellipse_d(85, 108, 15, 12.5), c["muzzle"]))
    out.append(doc.shape(head, c["base"], "".join(pat), c["shade"], (6, 10)))
    # the face: blush, nose, mouth and whiskers stay with the head, only the eyes change
    out.append(fill(ellipse_d(36, 106, 11, 6.5), "#FF8A8A", 0.35))
    out.append(fill(ellipse_d(114, 106, 11, 6.5), "#FF8A8A", 0.35))
    out.append(fill(rounded_poly_d([(68.5, 98), (81.5, 98), (75, 105)], 3), c["nose"]))
    ink = "#F4E7D4" if (is_dark(c) and p != "tuxedo") or p == "point" else OUTLINE
    out.append(line("M 75,104.5 Q 75,111 69.5,111 Q 66,111 64.5,108 "
                    "M 75,104.5 Q 75,111 80.5,111 Q 84,111 85.5,108", ink, 2.6, 0.8))
    wh = "#FFFFFF" if is_dark(c) else OUTLINE
    for y, dy in ((100, -3), (108, 2)):
        out.append(line(f"M 30,{y} L 8,{y + dy}", wh, 2, 0.5))
        out.append(line(f"M 120,{y} L 142,{y + dy}", wh, 2, 0.5))
    return "".join(out)


def draw_eyes(doc, c, state):
    out = []
    for (x, y) in (EYE_L, EYE_R):
        if state == "open":
            if c["iris"]:
                out.append(fill(ellipse_d(x, y, 10.5, 12.5), EYE_DARK))
                out.append(fill(ellipse_d(x, y + 0.5, 8.5, 10.5), c["iris"]))
                out.append(fill(ellipse_d(x, y + 1, 5, 8.5), EYE_DARK))
            else:
                out.append(fill(ellipse_d(x, y, 10, 12), EYE_DARK))
            out.append(fill(ellipse_d(x - 3.5, y - 4.5, 4, 4), "#FFFFFF"))
            out.append(fill(ellipse_d(x + 3.5, y + 4.5, 1.9, 1.9), "#FFFFFF"))
        elif state == "closed":
            if is_dark(c) or c["pattern"] == "point":  # a pale rim so the arcs show on a dark face
                out.append(line(f"M {x - 10},{y + 4} Q {x},{y - 10} {x + 10},{y + 4}", "#FFF6E9", 8, 0.55))
            out.append(line(f"M {x - 10},{y + 4} Q {x},{y - 10} {x + 10},{y + 4}", EYE_DARK, 4.5))
        else:  # startled: round white eyes with small pupils
            out.append(fill(ellipse_d(x, y, 13, 13.5), EYE_DARK))
            out.append(fill(ellipse_d(x, y, 10.5, 11), "#FFFFFF"))
            if c["iris"]:
                out.append(fill(ellipse_d(x, y + 1, 5.5, 5.5), c["iris"]))
            out.append(fill(ellipse_d(x, y + 1, 3.2, 3.2), EYE_DARK))
            out.append(fill(ellipse_d(x - 3.5, y - 4.5, 2, 2), "#FFFFFF"))
    return "".join(out)


def draw_tail(doc, c, d, width, rings, tip_circle):
    """The tail: a thick round stroke along d; tabby rings as dashes (dash, gap, offset), and a
    tip of another colour inside tip_circle (cx, cy, r) around its end."""
    col, ring, tip = tail_colours(c)
    extra = ""
    if ring:
        extra += (f'<path d="{d}" fill="none" stroke="{ring}" stroke-width="{width}" '
                  f'stroke-dasharray="{rings[0]} {rings[1]}" stroke-dashoffset="{rings[2]}"/>')
    if tip:
        cid = doc.uid("tip")
        cx, cy, r = tip_circle
        extra += (f'<clipPath id="{cid}"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>'
                  f'<path d="{d}" fill="none" stroke="{tip}" stroke-width="{width}" '
                  f'stroke-linecap="round" clip-path="url(#{cid})"/>')
    return doc.stroke_shape(d, col, width, extra)


# ------------------------------------------------------------------------------ board cat
# Frame 150 x 300 px, y down, the cat faces up. Boxes are (x, y, w, h) in frame px.

BOARD_FRAME = (150, 300)
BOARD_OUTLINE = 5
BOARD_PARTS = {
    # name: (box, pivot)
    "tail": ((58, 220, 75, 80), (75, 240)),
    "leg_bl": ((18, 210, 44, 52), (48, 228)),
    "leg_br": ((88, 210, 44, 52), (102, 228)),
    "leg_fl": ((11, 126, 44, 52), (44, 146)),
    "leg_fr": ((95, 126, 44, 52), (106, 146)),
    "body": ((22, 121, 106, 134), (75, 188)),
    "mark": ((56, 177, 38, 37), (75, 196)),
    "head": ((5, 2, 140, 141), (75, 130)),
    # the three eye states share one box, so they swap in one slot
    "eyes_open": ((34, 70, 82, 32), (75, 86)),
    "eyes_closed": ((34, 70, 82, 32), (75, 86)),
    "eyes_startled": ((34, 70, 82, 32), (75, 86)),
}
BOARD_ORDER = ["tail", "leg_bl", "leg_br", "leg_fl", "leg_fr", "body", "mark", "head", "eyes_open"]

TAIL_D = "M 75,236 C 75,262 74,274 88,281 C 102,288 118,279 117,261"
LEGS = {"leg_fl": (33, 152, -18), "leg_fr": (117, 152, 18), "leg_bl": (40, 236, 18),
        "leg_br": (110, 236, -18)}


def board_part(doc, c, name):
    if name == "head":
        return draw_head(doc, c)
    if name.startswith("eyes_"):
        return draw_eyes(doc, c, name[5:])
    if name == "body":
        body = ellipse_d(75, 188, 46, 60)
        p = c["pattern"]
        pat = []
        if p == "tabby":
            s = c["stripe"]
            pat.append(line("M 75,140 L 75,240", s, 7))
            for y in (158, 182, 206, 228):
                pat.append(line(f"M 24,{y + 9} Q 40,{y} 57,{y + 2}", s, 7))
                pat.append(line(f"M 126,{y + 9} Q 110,{y} 93,{y + 2}", s, 7))
        elif p == "tuxedo":
            pat.append(fill(ellipse_d(75, 136, 26, 18), c["white"]))
        elif p == "calico":
            pat += [fill(ellipse_d(48, 168, 30, 26), c["orange"]), fill(ellipse_d(106, 216, 26, 24), c["dark"]),
                    fill(ellipse_d(106, 150, 12, 12), c["orange"]), fill(ellipse_d(50, 232, 10, 10), c["dark"])]
        elif p == "patches":
            pat += [fill(ellipse_d(100, 182, 26, 30), c["patch"]), fill(ellipse_d(52, 226, 13, 13), c["patch"])]
        elif p == "point":
            pat.append(fill(ellipse_d(75, 252, 44, 34), c["point"], 0.3))
        return doc.shape(body, c["base"], "".join(pat), c["shade"], (7, 9))
    if name == "mark":
        col, op = c["mark"]
        # a paw print, toes forward: the direction shows even where the head is hard to see
        return "".join(fill(ellipse_d(*e), col, op) for e in
                       ((75, 203, 11, 9), (63.5, 189.5, 4.6, 5.4), (75, 185, 4.6, 5.4), (86.5, 189.5, 4.6, 5.4)))
    if name == "tail":
        return draw_tail(doc, c, TAIL_D, 18, (6, 11, -8), (118, 258, 15))
    if name in LEGS:
        x, y, rot = LEGS[name]
        col = leg_colours(c)[["leg_fl", "leg_fr", "leg_bl", "leg_br"].index(name)]
        d = ellipse_d(x, y, 14.5, 19)
        toes = ""
        tip_y = y - 12 if name.startswith("leg_f") else y + 12
        for dx in (-4, 4):
            sgn = -1 if name.startswith("leg_f") else 1
            toes += line(f"M {x + dx},{tip_y} L {x + dx},{tip_y + sgn * 5}", OUTLINE, 2, 0.5)
        return (f'<g transform="rotate({rot} {x} {y})">'
                + doc.shape(d, col, "", c["shade"], (4, 5)) + toes + "</g>")
    raise KeyError(name)


# ------------------------------------------------------------------------------- room cat
# Frame 480 x 560 px, y down, the cat sits facing the player.

ROOM_FRAME = (480, 560)
ROOM_OUTLINE = 8
ROOM_HEAD = (240, 190, 2.3)  # head centre in the frame and its scale from head space
ROOM_PARTS = {
    "tail": ((303, 333, 163, 204), (340, 500)),
    "body": ((100, 252, 280, 308), (240, 420)),
    "paw_fl": ((168, 402, 80, 158), (208, 410)),
    "paw_fr": ((232, 402, 80, 158), (272, 410)),
    "head": ((81, 12, 318, 313), (240, 300)),
    "eyes_open": ((148, 166, 184, 67), (240, 200)),
    "eyes_closed": ((148, 166, 184, 67), (240, 200)),
    "eyes_startled": ((148, 166, 184, 67), (240, 200)),
}
ROOM_ORDER = ["tail", "body", "paw_fl", "paw_fr", "head", "eyes_open"]

ROOM_BODY_D = ("M 240,262 C 322,262 362,382 364,462 C 366,524 322,548 240,548 "
               "C 158,548 114,524 116,462 C 118,382 158,262 240,262 Z")
ROOM_TAIL_D = "M 330,510 C 420,512 452,446 434,388 C 424,356 396,352 390,376"


def head_space(cx, cy, k):
    return f'<g transform="matrix({k},0,0,{k},{f(cx - k * HEAD_C[0])},{f(cy - k * HEAD_C[1])})">'


def room_part(doc_factory, c, name):
    cx, cy, k = ROOM_HEAD
    if name in ("head",) or name.startswith("eyes_"):
        doc = doc_factory(k)
        inner = draw_head(doc, c) if name == "head" else draw_eyes(doc, c, name[5:])
        return head_space(cx, cy, k) + inner + "</g>"
    doc = doc_factory(1.0)
    p = c["pattern"]
    legs = leg_colours(c)
    if name == "body":
        pat = []
        if c["muzzle"] != c["base"] and p != "point":
            pat.append(fill(ellipse_d(240, 410, 66, 104), c["muzzle"]))
        if p == "tabby":
            for y in (330, 372, 414, 456):
                pat.append(line(f"M 112,{y + 12} Q 136,{y} 162,{y + 6}", c["stripe"], 12))
                pat.append(line(f"M 368,{y + 12} Q 344,{y} 318,{y + 6}", c["stripe"], 12))
        elif p == "calico":
            pat += [fill(ellipse_d(166, 356, 52, 62), c["orange"]), fill(ellipse_d(334, 452, 48, 54), c["dark"]),
                    fill(ellipse_d(318, 318, 22, 20), c["orange"])]
        elif p == "patches":
            pat += [fill(ellipse_d(322, 364, 46, 54), c["patch"]), fill(ellipse_d(150, 470, 26, 24), c["patch"])]
        elif p == "point":
            pat.append(fill(ellipse_d(240, 548, 140, 60), c["point"], 0.3))
        # haunch lines and hind feet
        pat.append(line("M 152,414 C 118,456 120,520 166,542", OUTLINE, 5, 0.4))
        pat.append(line("M 328,414 C 362,456 360,520 314,542", OUTLINE, 5, 0.4))
        out = doc.shape(ROOM_BODY_D, c["base"], "".join(pat), c["shade"], (14, 16))
        for x, col in ((148, legs[2]), (332, legs[3])):
            out += doc.shape(ellipse_d(x, 535, 38, 15), col, "", c["shade"], (4, 5))
        return out
    if name in ("paw_fl", "paw_fr"):
        # A front leg coming down from the chest: no outline across its top, so it joins the
        # body; two short side lines set it apart above the round, outlined paw.
        x = 208 if name == "paw_fl" else 272
        top = c["muzzle"] if c["muzzle"] != c["base"] and p != "point" else c["base"]
        col = c["point"] if p == "point" else c["white"] if p == "tuxedo" else top
        paw = ellipse_d(x, 532, 30, 18)
        out = f'<path d="M {x - 23},404 L {x + 23},404 L {x + 23},528 L {x - 23},528 Z" fill="{top}"/>'
        if col != top:  # stockings of a point coat
            out += f'<path d="M {x - 23},528 L {x - 23},478 A 23,16 0 0 1 {x + 23},478 L {x + 23},528 Z" fill="{col}"/>'
        out += (f'<g opacity="{OUTLINE_OPACITY}"><path d="{paw}" fill="none" stroke="{OUTLINE}" '
                f'stroke-width="{f(2 * doc.w)}"/></g>')
        out += doc.shape(paw, col, "", c["shade"], (6, 5), outline=False)
        out += line(f"M {x - 23},462 L {x - 23},516 M {x + 23},462 L {x + 23},516", OUTLINE, doc.w, OUTLINE_OPACITY)
        for dx in (-9, 9):
            out += line(f"M {x + dx},538 L {x + dx},548", OUTLINE, 3, 0.5)
        return out
    if name == "tail":
        return draw_tail(doc, c, ROOM_TAIL_D, 34, (12, 22, -30), (392, 372, 30))
    raise KeyError(name)


# ---------------------------------------------------------------------------------- output

def svg(box, body):
    x, y, w, h = box
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{x} {y} {w} {h}">\n{body}\n</svg>\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            old = fh.read()
    if old != text:
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)


def parts_json(frame, parts, order, px_per_unit, note):
    return json.dumps({
        "frame": {"width": frame[0], "height": frame[1], "px_per_unit": px_per_unit,
                  "origin": "top-left, y down", "note": note},
        "draw_order": order,
        "parts": {n: {"x": b[0], "y": b[1], "w": b[2], "h": b[3], "pivot": list(p)}
                  for n, (b, p) in parts.items()},
        "skins": {c["id"]: c["name"] for c in COATS},
    }, ensure_ascii=False, indent=2) + "\n"


def main():
    for c in COATS:
        for name, (box, _) in BOARD_PARTS.items():
            doc = Doc(BOARD_OUTLINE)
            write(os.path.join(ART, "board", c["id"], name + ".svg"), svg(box, board_part(doc, c, name)))
        for name, (box, _) in ROOM_PARTS.items():
            body = room_part(lambda k: Doc(ROOM_OUTLINE, k), c, name)
            write(os.path.join(ART, "room", c["id"], name + ".svg"), svg(box, body))
        write(os.path.join(ART, "preview", c["id"] + ".svg"), preview(c))
    write(os.path.join(ART, "board", "parts.json"), parts_json(
        BOARD_FRAME, BOARD_PARTS, BOARD_ORDER, 2,
        "Board cat for direction 0 (facing +y): head at the top, tail at the bottom. The frame is "
        "the cat's 1 x 2 cells (75 x 150 units); the rear cell is y 150-300 px, its centre (75, 225). "
        "eyes_closed and eyes_startled replace eyes_open in the same slot."))
    write(os.path.join(ART, "room", "parts.json"), parts_json(
        ROOM_FRAME, ROOM_PARTS, ROOM_ORDER, 2,
        "Room cat sitting and facing the player; its feet rest on y 550 px. "
        "eyes_closed and eyes_startled replace eyes_open in the same slot."))


def preview(c):
    """One picture per coat: the board cat large, its eye states, the board cat turned to the
    four directions at about play size, and the room cat."""
    out = []
    # board cat, 2x frame, at (20, 20)
    out.append('<g transform="translate(20,20)">')
    for name in BOARD_ORDER:
        out.append(board_part(Doc(BOARD_OUTLINE), c, name))
    out.append("</g>")
    # eye states on bare heads
    for i, state in enumerate(("open", "closed", "startled")):
        out.append(f'<g transform="translate({190 + i * 84},20) scale(0.55)">')
        doc = Doc(BOARD_OUTLINE)
        out.append(draw_head(doc, c) + draw_eyes(doc, c, state))
        out.append("</g>")
    # four directions, each cat 37.5 x 75 px (a cell of 37.5 px): 0 up, 1 right, 2 down, 3 left
    for d in range(4):
        cx, cy = 212 + d * 66, 180
        out.append(f'<g transform="translate({cx},{cy}) rotate({90 * d}) scale(0.25) translate(-75,-150)">')
        for name in BOARD_ORDER:
            out.append(board_part(Doc(BOARD_OUTLINE), c, name))
        out.append("</g>")
    # room cat at half size
    out.append('<g transform="translate(190,240) scale(0.5)">')
    for name in ROOM_ORDER:
        out.append(room_part(lambda k: Doc(ROOM_OUTLINE, k), c, name))
    out.append("</g>")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="460" height="530" viewBox="0 0 460 530">\n'
            f'<rect width="460" height="530" fill="#F3E3CC"/>\n' + "\n".join(out) + "\n</svg>\n")


if __name__ == "__main__":
    main()
