"""Shared drawing helpers for the decoration, room and icon scripts.

The house look comes from make_cats.py: flat colour, one soft shade crescent at the lower right
of each shape, an outline of #5A3D2B at 70 % drawn outside the shape, light from the top left.
Pen wraps make_cats.Doc so that every script draws shapes the same way; a Pen knows the
outline width in output pixels and the scale of the drawing, so a piece drawn for the room at
full size and again for a 200 px icon keeps a readable outline in both.
"""

import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_cats import (OUTLINE, OUTLINE_OPACITY, Doc, ellipse_d, f, fill, line,  # noqa: E402,F401
                       rounded_poly_d)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

SHADE = ("#7A4A2A", 0.18)
WHITE = "#FFFFFF"
CREAM = "#FFF6E9"
CREAM_LIGHT = "#FFFDF8"
CREAM_EDGE = "#E8D2B4"
BROWN = "#8A5A3C"
WOOD = "#C98E5F"
WOOD_SHADE = "#B98152"
WOOD_DARK = "#7E5234"
ORANGE = "#FF9F43"
ORANGE_EDGE = "#E07B1F"
BLUE = "#7BC8F6"
BLUE_EDGE = "#4C9FD6"
GREEN = "#7ED957"
GREEN_EDGE = "#5DB83B"
RED = "#FF5A5F"
RED_EDGE = "#D63F45"
GREY = "#B8B2AA"


# -------------------------------------------------------------------------------- colours

def rgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def hexc(t):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    """Colour a moved towards b by t (0..1)."""
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighter(c, t=0.35):
    return mix(c, "#FFFFFF", t)


def darker(c, t=0.25):
    return mix(c, OUTLINE, t)


# ------------------------------------------------------------------------------------ paths

def rr(x, y, w, h, r):
    """A rounded rectangle."""
    r = min(r, w / 2, h / 2)
    return (f"M {f(x + r)},{f(y)} H {f(x + w - r)} A {f(r)},{f(r)} 0 0 1 {f(x + w)},{f(y + r)} "
            f"V {f(y + h - r)} A {f(r)},{f(r)} 0 0 1 {f(x + w - r)},{f(y + h)} H {f(x + r)} "
            f"A {f(r)},{f(r)} 0 0 1 {f(x)},{f(y + h - r)} V {f(y + r)} A {f(r)},{f(r)} 0 0 1 {f(x + r)},{f(y)} Z")


def ell(cx, cy, rx, ry=None):
    return ellipse_d(cx, cy, rx, rx if ry is None else ry)


def poly(pts):
    return "M " + " L ".join(f"{f(x)},{f(y)}" for x, y in pts) + " Z"


def pline(pts):
    return "M " + " L ".join(f"{f(x)},{f(y)}" for x, y in pts)


def rpoly(pts, r):
    return rounded_poly_d(pts, r)


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, ro, ri=None, n=5, round_r=None, rot=-90):
    ri = ro * 0.5 if ri is None else ri
    return rpoly(star_pts(cx, cy, ro, ri, n, rot), round_r if round_r is not None else ro * 0.12)


def heart(cx, cy, s):
    """A heart about s wide, centred on (cx, cy)."""
    k = s / 2
    return (f"M {f(cx)},{f(cy + 0.85 * k)} C {f(cx - 1.25 * k)},{f(cy + 0.05 * k)} {f(cx - 0.95 * k)},{f(cy - 0.95 * k)} "
            f"{f(cx)},{f(cy - 0.45 * k)} C {f(cx + 0.95 * k)},{f(cy - 0.95 * k)} {f(cx + 1.25 * k)},{f(cy + 0.05 * k)} "
            f"{f(cx)},{f(cy + 0.85 * k)} Z")


def paw(cx, cy, s):
    """A paw print (pad and four toes) about s wide, toes up; a list of path strings."""
    k = s / 40
    out = [ell(cx, cy + 6 * k, 11 * k, 9 * k)]
    for dx, dy, r in ((-14, -6, 5.2), (-5, -13, 5.2), (5, -13, 5.2), (14, -6, 5.2)):
        out.append(ell(cx + dx * k, cy + dy * k, r * k, r * 1.15 * k))
    return out


def arc_pts(cx, cy, rx, ry, a0, a1, n=24):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


# -------------------------------------------------------------------------------------- pen

FILTERS = "".join(
    f'<filter id="blur{s}" x="-60%" y="-60%" width="220%" height="220%"><feGaussianBlur stdDeviation="{s}"/></filter>'
    for s in (2, 3, 4, 6, 10, 16, 28, 44))


def defs():
    """The blur filters every picture may use (ids blur2 ... blur44)."""
    return f"<defs>{FILTERS}</defs>"


class Pen:
    """Draws in the house style. outline_px: visible outline width in output pixels; scale:
    output pixels per drawing unit (the transform the drawing sits under); so: default offset of
    the shade crescent in drawing units."""

    def __init__(self, outline_px=6, scale=1.0, so=(8, 10)):
        self.doc = Doc(outline_px, scale)
        self.scale = scale
        self.so = so
        self.w = self.doc.w

    def uid(self, stem):
        return self.doc.uid(stem)

    def shape(self, d, col, pat="", shade=True, so=None, outline=True, sc=None):
        """A filled shape (a path or a list of paths) with its outline and shade."""
        s = (sc or SHADE) if shade else None
        return self.doc.shape(d, col, pat, s, so or self.so, outline)

    def thin(self, d, col, pat="", shade=True, so=None, k=0.6):
        """A shape with a thinner outline (small details)."""
        keep = self.doc.w
        self.doc.w = keep * k
        out = self.shape(d, col, pat, shade, so)
        self.doc.w = keep
        return out

    def rope(self, d, col, width, extra="", k=1.0):
        """A thick round stroke with its outline (sticks, ropes, strands, stems)."""
        keep = self.doc.w
        self.doc.w = keep * k
        out = self.doc.stroke_shape(d, col, width, extra)
        self.doc.w = keep
        return out

    def ink(self, d, width=None, op=0.55, col=OUTLINE):
        """A drawn line in the outline colour (seams, creases)."""
        return line(d, col, width if width is not None else self.w * 0.6, op)

    @staticmethod
    def hl(cx, cy, rx, ry, op=0.35, rot=0):
        tr = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ""
        return f'<path d="{ell(cx, cy, rx, ry)}" fill="#FFFFFF" fill-opacity="{op}"{tr}/>'

    @staticmethod
    def glow(d, col, op, blur):
        return f'<path d="{d}" fill="{col}" fill-opacity="{op}" filter="url(#blur{blur})"/>'

    @staticmethod
    def shadow(cx, cy, rx, ry, op=0.2, blur=6):
        return f'<path d="{ell(cx, cy, rx, ry)}" fill="{OUTLINE}" fill-opacity="{op}" filter="url(#blur{blur})"/>'

    def clip(self, d, body):
        cid = self.uid("c")
        return f'<clipPath id="{cid}"><path d="{d}"/></clipPath><g clip-path="url(#{cid})">{body}</g>'


def svg_doc(w, h, body, bg=None, origin=(0, 0)):
    """A w x h picture whose top-left corner is `origin` of the drawing's coordinates."""
    back = f'<rect x="{origin[0]}" y="{origin[1]}" width="{w}" height="{h}" fill="{bg}"/>' if bg else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{origin[0]} {origin[1]} {w} {h}">\n'
            f'{defs()}{back}\n{body}\n</svg>\n')


def write(path, text):
    """Writes only when the text changed, so file times stay put for unchanged pictures."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            old = fh.read()
    if old != text:
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)


def dumps(obj, indent=2):
    """JSON text with short lists of numbers and names, and objects of plain values, kept on one
    line each; ends in a newline."""
    text = json.dumps(obj, ensure_ascii=False, indent=indent)
    text = re.sub(r"\{[^{}\[\]]*\}", lambda m: re.sub(r"\s*\n\s*", " ", m.group(0)).replace("{ ", "{").replace(" }", "}"),
                  text)
    return re.sub(r"\[\s*([-0-9.eE\s,]+|(?:\"[A-Za-z0-9_]*\",?\s*)+)\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",") if x.strip()) + "]", text) + "\n"


def g(body, transform):
    return f'<g transform="{transform}">{body}</g>'


def fit(box_w, box_h, w, h, cx, cy, pad=1.0):
    """translate/scale that puts a w x h drawing centred on (cx, cy) inside box_w x box_h."""
    k = min(box_w / w, box_h / h) * pad
    return k, f"translate({f(cx - w * k / 2)},{f(cy - h * k / 2)}) scale({f(k)})"
