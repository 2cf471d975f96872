#!/usr/bin/env python3
"""Writes the tutorial overlay: its pictures, its two intro scenes and its layout.

  art/guide/ui/*.svg        the overlay's pieces (render.sh guide -> assets/Assets/UI/Guide/)
  art/guide/scene/*.svg     the scenes' own pictures (-> assets/Assets/Spine/Guide/)
  assets/Assets/Spine/Guide/Guide_1.skel.json   the first scene: three cats stuck together and in a
                                                fright, the pet cat bouncing in ready to help (4 s loop)
  assets/Assets/Spine/Guide/Guide_2.skel.json   the second scene: every cat out and happy, hopping
                                                round the pet cat under hearts and sparkles (4 s loop)
  assets/Assets/UI/Guide/GuideDialog.prefab     the overlay's layout

The scenes are built from the shipped cat pictures (board cats from Assets/Spine/Cat, the pet from
Assets/Spine/RoomCat, placed as their own skeletons place them), so they follow the coats.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artkit import (BLUE, BROWN, CREAM, CREAM_EDGE, CREAM_LIGHT, OUTLINE, RED, RED_EDGE, WOOD, Pen, ell,  # noqa: E402
                    heart, paw, rr, svg_doc, write)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
UI = "Assets/UI/Guide/"
SCENE = "Assets/Spine/Guide/"
COMMON = "Assets/UI/Common/"
DIM = "#2E1E14"
DIM_ALPHA = 0.66          # the overlay's dim everywhere but the cut-out
SCENE_W, SCENE_H = 820, 620


def p(*parts):
    return os.path.join(ROOT, *parts)


# ------------------------------------------------------------------------------ pictures

def ring_svg():
    """The cut-out's 9-sliced frame: dim outside a rounded hole, a warm lit ring inside it."""
    s, r = 200, 60
    hole = rr(0, 0, s, s, r)
    outside = f"M 0,0 H {s} V {s} H 0 Z {hole}"
    glow = rr(9, 9, s - 18, s - 18, r - 9)
    body = (f'<path d="{outside}" fill="{DIM}" fill-opacity="{DIM_ALPHA}" fill-rule="evenodd"/>'
            f'<path d="{glow}" fill="none" stroke="#FFD35C" stroke-width="14" stroke-opacity="0.45" filter="url(#blur4)"/>'
            f'<path d="{glow}" fill="none" stroke="#FFE9A8" stroke-width="6"/>'
            f'<path d="{glow}" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-opacity="0.8"/>')
    return svg_doc(s, s, body)


def bubble_svg():
    """The hint bubble of a target step: a cream card with an orange edge and a paw at the left."""
    w, h = 240, 160
    pen = Pen(5)
    body = Pen.shadow(w / 2, h - 14, w / 2 - 20, 10, 0.18, 4)
    body += pen.shape(rr(8, 8, w - 16, h - 30, 44), CREAM_LIGHT, shade=False)
    body += f'<path d="{rr(8, 8, w - 16, h - 30, 44)}" fill="none" stroke="#FF9F43" stroke-width="5"/>'
    body += Pen.hl(w / 2, 30, w / 2 - 50, 9, 0.6)
    return svg_doc(w, h, body)


def scene_bg_1():
    """The first scene's stage: the board's cream tiles turned 45 degrees in a soft round frame."""
    w, h = SCENE_W, SCENE_H
    tiles = []
    step = 96
    for i in range(-8, 9):
        for j in range(-8, 9):
            cx, cy = w / 2 + (i - j) * step / 2, h / 2 + 40 + (i + j) * step / 2
            if abs(cx - w / 2) > w or abs(cy - h / 2) > h:
                continue
            pts = [(cx, cy - step / 2 + 4), (cx + step / 2 - 4, cy), (cx, cy + step / 2 - 4), (cx - step / 2 + 4, cy)]
            tiles.append("M " + " L ".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z")
    frame = rr(0, 0, w, h, 56)
    clip = (f'<clipPath id="frame"><path d="{frame}"/></clipPath><g clip-path="url(#frame)">'
            f'<rect width="{w}" height="{h}" fill="#E8D2B4"/>'
            f'<path d="{" ".join(tiles)}" fill="#F3E3CC"/>'
            f'<path d="{ell(w * 0.3, h * 0.15, w * 0.5, h * 0.35)}" fill="#FFFFFF" fill-opacity="0.35" filter="url(#blur44)"/>'
            f'<path d="{ell(w / 2, h + 60, w * 0.7, 200)}" fill="#C98E5F" fill-opacity="0.18" filter="url(#blur28)"/>'
            f'</g>')
    return svg_doc(w, h, clip + f'<path d="{frame}" fill="none" stroke="{OUTLINE}" stroke-opacity="0.6" stroke-width="6"/>')


def scene_bg_2():
    """The second scene's stage: the pet's sunny room with bunting across the wall."""
    w, h = SCENE_W, SCENE_H
    frame = rr(0, 0, w, h, 56)
    flags = []
    cols = ["#FF9F43", "#7BC8F6", "#7ED957", "#FF8FA3", "#FFD35C"]
    for k in range(9):
        x = 40 + k * 92
        sag = 26 * math.sin(math.pi * (k + 0.5) / 9)
        y = 70 + sag
        flags.append(f'<path d="M {x:.1f},{y:.1f} L {x + 70:.1f},{y + 4:.1f} L {x + 35:.1f},{y + 62:.1f} Z" '
                     f'fill="{cols[k % 5]}" stroke="{OUTLINE}" stroke-opacity="0.6" stroke-width="4" stroke-linejoin="round"/>')
    rope = f'<path d="M 20,66 Q {w / 2},{120} {w - 20},66" fill="none" stroke="#8A5A3C" stroke-width="4"/>'
    window = (f'<path d="{rr(w / 2 - 130, 150, 260, 200, 30)}" fill="#CFEAF8" stroke="{OUTLINE}" stroke-opacity="0.7" stroke-width="6"/>'
              f'<path d="M {w / 2},{150} V {350} M {w / 2 - 130},{250} H {w / 2 + 130}" stroke="#FFF6E9" stroke-width="10"/>'
              f'<path d="{ell(w / 2 - 60, 200, 40, 18)}" fill="#FFFFFF" fill-opacity="0.6"/>')
    body = (f'<clipPath id="frame"><path d="{frame}"/></clipPath><g clip-path="url(#frame)">'
            f'<rect width="{w}" height="{h}" fill="#FFE7C9"/>'
            f'<rect y="{h * 0.66}" width="{w}" height="{h}" fill="#E2AE7E"/>'
            + "".join(f'<path d="M {x},{h * 0.66} L {x - 60 + (x - w / 2) * 0.4},{h}" stroke="#C98E5F" stroke-width="4"/>'
                      for x in range(60, w, 110))
            + f'<path d="{ell(w / 2, h * 0.83, 300, 70)}" fill="#FF9F43" fill-opacity="0.35"/>'
            f'<path d="{ell(w / 2, h * 0.83, 240, 50)}" fill="#FFF6E9" fill-opacity="0.45"/>'
            + window + rope + "".join(flags)
            + f'<path d="{ell(w / 2, h * 0.5, w * 0.45, h * 0.45)}" fill="#FFFFFF" fill-opacity="0.22" filter="url(#blur44)"/>'
            '</g>')
    return svg_doc(w, h, body + f'<path d="{frame}" fill="none" stroke="{OUTLINE}" stroke-opacity="0.6" stroke-width="6"/>')


def alert_svg():
    """A round speech bubble with a red exclamation mark: the stuck cats' fright."""
    pen = Pen(5)
    body = pen.shape(f"{ell(50, 46, 40, 38)} M 30,76 L 22,96 L 48,82 Z", "#FFFFFF", shade=False)
    body += f'<path d="{rr(44, 20, 12, 38, 6)}" fill="{RED}" stroke="{RED_EDGE}" stroke-width="2"/>'
    body += f'<path d="{ell(50, 68, 7, 7)}" fill="{RED}" stroke="{RED_EDGE}" stroke-width="2"/>'
    return svg_doc(100, 100, body)


def sweat_svg():
    body = (f'<path d="M 15,4 C 24,18 28,26 28,32 A 13,13 0 0 1 2,32 C 2,26 6,18 15,4 Z" fill="{BLUE}" '
            f'stroke="{OUTLINE}" stroke-opacity="0.6" stroke-width="3"/>'
            f'<path d="{ell(10, 30, 4, 6)}" fill="#FFFFFF" fill-opacity="0.7"/>')
    return svg_doc(30, 48, body)


def heart_svg():
    body = (f'<path d="{heart(40, 38, 64)}" fill="#FF6F86" stroke="{OUTLINE}" stroke-opacity="0.6" stroke-width="4" '
            f'stroke-linejoin="round"/><path d="{ell(28, 26, 9, 6)}" fill="#FFFFFF" fill-opacity="0.6"/>')
    return svg_doc(80, 76, body)


def pawmark_svg():
    body = "".join(f'<path d="{d}" fill="{WOOD}" fill-opacity="0.35"/>' for d in paw(40, 40, 60))
    return svg_doc(80, 80, body)


# ------------------------------------------------------------------------------ skeletons

def load(path):
    with open(p("assets", path), encoding="utf-8") as f:
        return json.load(f)


class Scene:
    """A scene skeleton under construction: cats and props placed as bones with their slots."""

    def __init__(self):
        self.bones = [{"name": "root"}]
        self.slots = []
        self.atts = {}
        self.tl_bones = {}
        self.tl_slots = {}

    def bone(self, name, parent="root", x=0, y=0, rot=0, scale=1):
        b = {"name": name, "parent": parent, "x": round(x, 2), "y": round(y, 2)}
        if rot:
            b["rotation"] = rot
        if scale != 1:
            b["scaleX"] = b["scaleY"] = scale
        self.bones.append(b)
        return name

    def picture(self, name, bone, image, w, h, x=0, y=0, attachment=None):
        att = attachment or name
        self.slots.append({"name": name, "bone": bone, "attachment": att})
        self.atts.setdefault(name, {})[att] = {"image": image, "x": x, "y": y, "width": w, "height": h}

    def cat(self, prefix, skel_path, skin, x, y, rot=0, scale=1, eyes="eyes_open"):
        """Copies one of the shipped cat skeletons (in `skin`) under a bone `prefix`_root."""
        src = load(skel_path)
        names = {"root": self.bone(prefix + "_root", "root", x, y, rot, scale)}
        for b in src["bones"][1:]:
            names[b["name"]] = self.bone(f"{prefix}_{b['name']}", names[b.get("parent", "root")], b.get("x", 0), b.get("y", 0),
                                         b.get("rotation", 0))
        atts = src["skins"][skin]["attachments"]
        for s in src["slots"]:
            if not s.get("attachment"):
                continue
            name = f"{prefix}_{s['name']}"
            setup = eyes if s["name"] == "eyes" else s["attachment"]
            self.slots.append({"name": name, "bone": names[s["bone"]], "attachment": setup})
            self.atts[name] = dict(atts[s["name"]])

    def key(self, bone, kind, keys):
        self.tl_bones.setdefault(bone, {})[kind] = keys

    def skey(self, slot, kind, keys):
        self.tl_slots.setdefault(slot, {})[kind] = keys

    def doc(self, duration):
        return {"size": [SCENE_W, SCENE_H], "bones": self.bones, "slots": self.slots,
                "skins": {"default": {"attachments": self.atts}},
                "animations": {"animation": {"duration": duration, "bones": self.tl_bones, "slots": self.tl_slots}}}


def wiggle(period, amp, duration, phase=0.0):
    """Rotation keys swinging +-amp every half period, ending where they start."""
    n = int(round(duration / period * 2))
    keys = []
    for i in range(n + 1):
        t = min(duration, phase + i * period / 2) if i else 0
        keys.append({"time": round(i * duration / n, 3), "angle": amp if i % 2 else -amp, "curve": "smooth"})
    keys[-1]["angle"] = keys[0]["angle"]
    return keys


def hops(times, height, duration, base=0.0, width=0.36):
    keys = [{"time": 0, "x": 0, "y": base, "curve": "smooth"}]
    for t in times:
        keys += [{"time": round(t, 3), "x": 0, "y": base, "curve": "smooth"},
                 {"time": round(t + width / 2, 3), "x": 0, "y": base + height, "curve": "smooth"},
                 {"time": round(t + width, 3), "x": 0, "y": base, "curve": "smooth"}]
    keys.append({"time": duration, "x": 0, "y": base})
    return keys


def squash(times, duration, width=0.36):
    keys = [{"time": 0, "x": 1, "y": 1, "curve": "smooth"}]
    for t in times:
        keys += [{"time": round(t, 3), "x": 1.08, "y": 0.9, "curve": "smooth"},
                 {"time": round(t + width / 2, 3), "x": 0.96, "y": 1.06, "curve": "smooth"},
                 {"time": round(t + width, 3), "x": 1.06, "y": 0.92, "curve": "smooth"},
                 {"time": round(t + width + 0.12, 3), "x": 1, "y": 1, "curve": "smooth"}]
    keys.append({"time": duration, "x": 1, "y": 1})
    return keys


def pop(t0, t1, duration, peak=1.2):
    """Scale keys: hidden, popping in at t0, gone again by t1."""
    return [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": t0, "x": 0.2, "y": 0.2, "curve": "smooth"},
            {"time": round(t0 + 0.18, 3), "x": peak, "y": peak, "curve": "smooth"},
            {"time": round(t0 + 0.3, 3), "x": 1, "y": 1, "curve": "smooth"},
            {"time": round(t1 - 0.2, 3), "x": 1, "y": 1, "curve": "smooth"},
            {"time": t1, "x": 0, "y": 0, "curve": "stepped"}, {"time": duration, "x": 0, "y": 0}]


def board_run(scene, prefix, duration, period=0.3):
    """The board cat's legs striding in turn, as its run does."""
    for leg, sign in (("leg_fl", 1), ("leg_br", 1), ("leg_fr", -1), ("leg_bl", -1)):
        n = int(round(duration / period))
        keys = []
        for i in range(n + 1):
            keys.append({"time": round(i * duration / n, 3), "angle": (22 if (i % 2 == 0) else -22) * sign, "curve": "smooth"})
        scene.key(f"{prefix}_{leg}", "rotate", keys)


def guide_1():
    """Three cats jammed together in a fright; the pet cat bounces beside them, ready to help."""
    s, d = Scene(), 4.0
    s.picture("stage", "root", SCENE + "scene_bg_1.png", SCENE_W, SCENE_H)
    board = "Spine/Cat/CatBoard.skel.json"
    # Head to head and nose to flank: none of the three can move.
    stuck = [("grey", "grey", -20, 60, -90), ("tux", "tuxedo", 330, 60, 90), ("cal", "calico", 60, -192, 0)]
    for prefix, skin, x, y, rot in stuck:
        s.cat(prefix, "Assets/" + board, skin, x, y, rot, 1.55, eyes="eyes_startled")
    # The pet: the room cat, sitting at the left, hops twice and waves.
    s.cat("pet", "Assets/Spine/RoomCat/CatRoom.skel.json", "orange", -250, -290, 0, 0.82)
    s.bone("alert", "root", 160, 200)
    s.picture("alert", "alert", SCENE + "alert.png", 100, 100)
    for i, (x, y) in enumerate(((265, 150), (0, -50))):
        s.bone(f"sweat{i}", "root", x, y)
        s.picture(f"sweat{i}", f"sweat{i}", SCENE + "sweat.png", 30, 48)
    s.bone("spark", "root", -150, 60)
    s.picture("spark", "spark", "Assets/Spine/Common/click/spark.png", 64, 64)

    for i, (prefix, _, _, _, _) in enumerate(stuck):
        s.key(prefix + "_root", "rotate", wiggle(0.26 + 0.04 * i, 4, d))
        s.key(prefix + "_tail", "rotate", wiggle(0.4, 18, d))
        s.skey(prefix + "_eyes", "attachment", [{"time": 0, "name": "eyes_startled"}, {"time": 1.9, "name": "eyes_open"},
                                                {"time": 2.05, "name": "eyes_startled"}])
    s.key("alert", "scale", pop(0.25, 3.7, d))
    s.key("alert", "translate", [{"time": 0, "x": 0, "y": 0, "curve": "smooth"}, {"time": 1, "x": 0, "y": 12, "curve": "smooth"},
                                 {"time": 2, "x": 0, "y": 0, "curve": "smooth"}, {"time": 3, "x": 0, "y": 12, "curve": "smooth"},
                                 {"time": d, "x": 0, "y": 0}])
    for i in range(2):
        t0 = 0.5 + i * 1.6
        s.key(f"sweat{i}", "translate", [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": t0, "x": 0, "y": 0},
                                         {"time": t0 + 0.9, "x": 0, "y": -60, "curve": "stepped"}, {"time": d, "x": 0, "y": 0}])
        s.skey(f"sweat{i}", "color", [{"time": 0, "color": "#FFFFFF00", "curve": "stepped"}, {"time": t0, "color": "#FFFFFFFF"},
                                      {"time": t0 + 0.9, "color": "#FFFFFF00"}, {"time": d, "color": "#FFFFFF00"}])
    s.key("pet_root", "translate", hops([0.4, 2.4], 46, d))
    s.key("pet_body", "scale", squash([0.4, 2.4], d))
    s.key("pet_head", "rotate", [{"time": 0, "angle": 0, "curve": "smooth"}, {"time": 1.1, "angle": -10, "curve": "smooth"},
                                 {"time": 1.8, "angle": -10, "curve": "smooth"}, {"time": 2.3, "angle": 0, "curve": "smooth"},
                                 {"time": d, "angle": 0}])
    s.key("pet_paw_fr", "rotate", [{"time": 0, "angle": 0, "curve": "smooth"}, {"time": 1.0, "angle": 0, "curve": "smooth"},
                                   {"time": 1.25, "angle": 150, "curve": "smooth"}, {"time": 1.45, "angle": 120, "curve": "smooth"},
                                   {"time": 1.65, "angle": 150, "curve": "smooth"}, {"time": 1.95, "angle": 0, "curve": "smooth"},
                                   {"time": d, "angle": 0}])
    s.key("pet_tail", "rotate", wiggle(1.0, 10, d))
    s.skey("pet_eyes", "attachment", [{"time": 0, "name": "eyes_open"}, {"time": 3.2, "name": "eyes_closed"},
                                      {"time": 3.35, "name": "eyes_open"}])
    s.key("spark", "scale", pop(1.2, 2.0, d, 1.4))
    s.key("spark", "rotate", [{"time": 0, "angle": 0}, {"time": 1.2, "angle": 0}, {"time": 2.0, "angle": 90, "curve": "stepped"},
                              {"time": 2.05, "angle": 0}, {"time": d, "angle": 0}])
    return s.doc(d)


def guide_2():
    """Every cat is out: they hop round the pet cat, eyes shut with joy, under hearts."""
    s, d = Scene(), 4.0
    s.picture("stage", "root", SCENE + "scene_bg_2.png", SCENE_W, SCENE_H)
    board = "Assets/Spine/Cat/CatBoard.skel.json"
    friends = [("grey", "grey", -280, -150, 12), ("tux", "tuxedo", 280, -150, -12), ("cal", "calico", -170, -30, 6),
               ("cream", "cream", 175, -30, -6)]
    for prefix, skin, x, y, rot in friends[2:]:
        s.cat(prefix, board, skin, x, y, rot, 1.35, eyes="eyes_closed")
    s.cat("pet", "Assets/Spine/RoomCat/CatRoom.skel.json", "orange", 0, -265, 0, 0.9, eyes="eyes_closed")
    for prefix, skin, x, y, rot in friends[:2]:
        s.cat(prefix, board, skin, x, y, rot, 1.5, eyes="eyes_closed")
    hearts = [(-90, 120, 0.2), (110, 150, 1.1), (0, 190, 2.0), (-200, 80, 2.8)]
    for i, (x, y, _) in enumerate(hearts):
        s.bone(f"heart{i}", "root", x, y)
        s.picture(f"heart{i}", f"heart{i}", SCENE + "heart.png", 80, 76)
    sparks = [(-330, 200, 0.5), (320, 210, 1.5), (260, 40, 2.5), (-250, 20, 3.3)]
    for i, (x, y, _) in enumerate(sparks):
        s.bone(f"spark{i}", "root", x, y)
        s.picture(f"spark{i}", f"spark{i}", "Assets/Spine/Common/click/spark.png", 64, 64)

    for i, (prefix, _, _, _, _) in enumerate(friends):
        t = [0.1 + 0.25 * i, 1.1 + 0.25 * i, 2.1 + 0.25 * i, 3.0 + 0.2 * i]
        t = [x for x in t if x + 0.36 < d]
        s.key(prefix + "_root", "translate", hops(t, 40, d, width=0.34))
        s.key(prefix + "_tail", "rotate", wiggle(0.3, 24, d))
        board_run(s, prefix, d, 0.25)
    s.key("pet_root", "translate", hops([0.6, 1.6, 2.6], 34, d))
    s.key("pet_body", "scale", squash([0.6, 1.6, 2.6], d))
    s.key("pet_tail", "rotate", wiggle(0.5, 14, d))
    s.key("pet_paw_fl", "rotate", wiggle(0.5, 12, d))
    s.key("pet_paw_fr", "rotate", [{"time": 0, "angle": 0, "curve": "smooth"}, {"time": 1.2, "angle": 0, "curve": "smooth"},
                                   {"time": 1.45, "angle": 150, "curve": "smooth"}, {"time": 1.65, "angle": 120, "curve": "smooth"},
                                   {"time": 1.85, "angle": 150, "curve": "smooth"}, {"time": 2.1, "angle": 0, "curve": "smooth"},
                                   {"time": d, "angle": 0}])
    for i, (x, y, t0) in enumerate(hearts):
        s.key(f"heart{i}", "translate", [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": t0, "x": 0, "y": 0, "curve": "smooth"},
                                         {"time": round(t0 + 1.2, 3), "x": 14, "y": 110, "curve": "stepped"},
                                         {"time": d, "x": 0, "y": 0}])
        s.key(f"heart{i}", "scale", [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": t0, "x": 0.3, "y": 0.3, "curve": "smooth"},
                                     {"time": round(t0 + 0.25, 3), "x": 1.1, "y": 1.1, "curve": "smooth"},
                                     {"time": round(t0 + 1.2, 3), "x": 0.8, "y": 0.8, "curve": "stepped"},
                                     {"time": d, "x": 0, "y": 0}])
        s.skey(f"heart{i}", "color", [{"time": 0, "color": "#FFFFFF00", "curve": "stepped"}, {"time": t0, "color": "#FFFFFFFF"},
                                      {"time": round(t0 + 0.8, 3), "color": "#FFFFFFFF"},
                                      {"time": round(t0 + 1.2, 3), "color": "#FFFFFF00"}, {"time": d, "color": "#FFFFFF00"}])
    for i, (x, y, t0) in enumerate(sparks):
        s.key(f"spark{i}", "scale", pop(t0, min(d - 0.05, round(t0 + 0.7, 3)), d, 1.3))
    return s.doc(d)


# ------------------------------------------------------------------------------ layout

def label(name, text, size, pos, fs, color=BROWN, bold=False, outline=None, anchor=None, pivot=None, wrap=False):
    c = {"type": "Label", "text": text, "fontSize": fs, "color": color, "align": "MiddleCenter", "raycastTarget": False}
    if wrap:
        c["wrap"] = True
    if bold:
        c["bold"] = True
    if outline:
        c["outline"] = {"color": outline, "width": 4}
    r = {"size": size, "pos": pos}
    if anchor:
        r["anchor"] = anchor
    if pivot:
        r["pivot"] = pivot
    return {"name": name, "rect": r, "components": [c]}


def img(name, sprite, size, pos, children=None, sliced=False, color=None, anchor=None, ray=False, pivot=None, extra=None):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    if color:
        c["color"] = color
    if not ray:
        c["raycastTarget"] = False
    r = {"size": size, "pos": pos}
    if anchor:
        r["anchor"] = anchor
    if pivot:
        r["pivot"] = pivot
    o = {"name": name, "rect": r, "components": [c] + (extra or [])}
    if children:
        o["children"] = children
    return o


def group(name, children, anchor="stretch", active=True):
    o = {"name": name, "rect": {"anchor": anchor, "size": [0, 0]}, "children": children}
    if not active:
        o["active"] = False
    return o


def tap_button(name):
    """A full-screen, see-through button."""
    return img(name, None, [0, 0], [0, 0], color="#FFFFFF00", anchor="stretch", ray=True, extra=[{"type": "Button"}])


def tip(name, text, pos, anchor="bottom"):
    return {"name": name, "rect": {"size": [700, 90], "pos": pos, "anchor": anchor}, "children": [
        img("Paw", "Assets/Spine/Common/click/paw.png", [64, 64], [-165, 2]),
        label("Label", text, [300, 80], [30, 0], 40, "#FFFFFF", True, "#5A3D2BCC")]}


def scene(name, skeleton, active):
    o = {"name": name, "rect": {"size": [SCENE_W, SCENE_H], "pos": [0, 60]},
         "components": [{"type": "SkeletonGraphic", "skeleton": skeleton, "animation": "animation", "loop": True,
                         "raycastTarget": False}]}
    if not active:
        o["active"] = False
    return o


def prefab():
    dim = DIM + "%02X" % round(DIM_ALPHA * 255)
    animation = group("AnimationRoot", [
        tap_button("BtnAnimation"),
        img("Card", COMMON + "dialog_frame.png", [920, 900], [0, 120], sliced=True, children=[
            scene("Guide_1", SCENE + "Guide_1.skel.json", True),
            scene("Guide_2", SCENE + "Guide_2.skel.json", False),
            label("Caption", "", [820, 120], [0, -345], 46, BROWN, True, wrap=True),
        ]),
        tip("AnimationTip", "点击屏幕继续", [0, 330]),
    ], active=False)
    hand = {"name": "Hand", "rect": {"size": [0, 0], "pos": [0, 0]}, "children": [
        img("Finger", UI.replace("Guide/", "Game/") + "hand_hint.png", [132, 156], [0, 60], pivot=[0.5, 0.04])]}
    target = group("GuideRoot", [
        img("DimTop", None, [0, 0], [0, 0], color=dim),
        img("DimBottom", None, [0, 0], [0, 0], color=dim),
        img("DimLeft", None, [0, 0], [0, 0], color=dim),
        img("DimRight", None, [0, 0], [0, 0], color=dim),
        img("Ring", UI + "guide_ring.png", [240, 240], [0, 0], sliced=True),
        img("BtnGuideClick", None, [200, 200], [0, 0], color="#FFFFFF00", ray=True, extra=[{"type": "Button"}],
            children=[hand]),
        img("GuideTip", UI + "guide_bubble.png", [760, 170], [0, -300], sliced=True, children=[
            img("Paw", "Assets/Spine/Common/click/paw.png", [72, 72], [-318, 8]),
            label("Label", "", [600, 130], [36, 10], 42, BROWN, True, wrap=True)]),
    ], active=False)
    text = group("Text", [
        tap_button("BtnText"),
        img("Card", COMMON + "dialog_frame.png", [940, 420], [0, -560], sliced=True, children=[
            img("Head", "Assets/Texture/Head/9001.png", [190, 190], [-360, 200]),
            img("Name", COMMON + "dialog_ribbon.png", [300, 100], [-130, 205], sliced=True,
                children=[label("Label", "橘猫", [240, 70], [0, 10], 44, "#FFFFFF", True, "#7E5234")]),
            label("Label", "", [800, 240], [0, -10], 46, BROWN, wrap=True),
        ]),
        tip("TextTip", "点击屏幕继续", [0, 110]),
    ], active=False)
    fields = {
        "ShowType": 0, "UiType": 3, "m_Content": "", "m_CanvasGroup": "",
        "m_ImgBg": "Bg",
        "m_CtnAnimationRoot": "AnimationRoot", "m_Guide_1": "AnimationRoot/Card/Guide_1",
        "m_Guide_2": "AnimationRoot/Card/Guide_2", "m_LabelAnimation": "AnimationRoot/Card/Caption",
        "m_BtnAnimation": "AnimationRoot/BtnAnimation", "m_CtnAnimationTip": "AnimationRoot/AnimationTip",
        "m_CtnGuideRoot": "GuideRoot", "m_BtnGuideClick": "GuideRoot/BtnGuideClick",
        "m_CtnGuideHand": "GuideRoot/BtnGuideClick/Hand", "m_CtnGuideTip": "GuideRoot/GuideTip",
        "m_LabelGuideTip": "GuideRoot/GuideTip/Label", "m_ImgRing": "GuideRoot/Ring",
        "m_ImgDimTop": "GuideRoot/DimTop", "m_ImgDimBottom": "GuideRoot/DimBottom",
        "m_ImgDimLeft": "GuideRoot/DimLeft", "m_ImgDimRight": "GuideRoot/DimRight",
        "m_CtnText": "Text", "m_LabelText": "Text/Card/Label", "m_BtnText": "Text/BtnText",
        "m_CtnTextTip": "Text/TextTip",
    }
    return {"name": "GuideDialog", "rect": {"anchor": "stretch", "size": [0, 0]},
            "components": [{"type": "CanvasGroup"}, {"type": "GuideDialog", "fields": fields}],
            "children": [img("Bg", None, [0, 0], [0, 0], color=DIM + "00", anchor="stretch", ray=True), animation, target, text]}


def dump(path, doc):
    write(p("assets", path), json.dumps(doc, ensure_ascii=False, indent=1) + "\n")


def main():
    write(p("art", "guide", "ui", "guide_ring.svg"), ring_svg())
    write(p("art", "guide", "ui", "guide_bubble.svg"), bubble_svg())
    write(p("art", "guide", "ui", "slices.json"), json.dumps({"guide_ring.png": [64, 64, 64, 64],
                                                             "guide_bubble.png": [60, 50, 60, 60]}, indent=1) + "\n")
    for name, svg in (("scene_bg_1", scene_bg_1()), ("scene_bg_2", scene_bg_2()), ("alert", alert_svg()),
                      ("sweat", sweat_svg()), ("heart", heart_svg()), ("pawmark", pawmark_svg())):
        write(p("art", "guide", "scene", name + ".svg"), svg)
    dump(SCENE + "Guide_1.skel.json", guide_1())
    dump(SCENE + "Guide_2.skel.json", guide_2())
    dump(UI + "GuideDialog.prefab", prefab())


if __name__ == "__main__":
    main()
