#!/usr/bin/env python3
"""Writes the cat skeletons and their prefabs from the part boxes of parts.json.

* assets/Assets/Spine/Cat/CatBoard.skel.json and CatBoard.prefab: the board cat. Skeleton space
  is the view's local space in UI units, y up, origin at the centre of the rear cell; the cat
  faces +y and covers x -37.5..37.5, y -37.5..112.5 (the parts are drawn at 2 px per unit).
* assets/Assets/Spine/RoomCat/CatRoom.skel.json and assets/Assets/Spine/Cat/CatRoom_<coat>.prefab:
  the pet of the home and decorate screens, sitting, origin at the middle of its feet, scaled so
  that its frame fills the cat slot of assets/Assets/Texture/Decorate/Room/slots.json.

Both skeletons carry one skin per coat, named as the skin table names them, plus "default" (the
orange coat). Each skin holds every part of its coat, so a view that changes skin changes all
of its pictures.

The engine samples keys the same way as pose() below (linear, stepped, or smooth = smoothstep;
bones back to the setup pose before each apply; slot attachments stay as last keyed, so every
animation keys the eyes at time 0). The previews and icons use pose() to draw key times.

Standard library only. Run from anywhere: python3 tools/art/make_skeletons.py
"""

import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPINE = os.path.join(ROOT, "assets", "Assets", "Spine")
SLOTS_JSON = os.path.join(ROOT, "assets", "Assets", "Texture", "Decorate", "Room", "slots.json")

# skin name (skin table) -> part folder (make_cats.py coat id)
SKINS = [("orange", "orange_tabby"), ("grey", "grey"), ("tuxedo", "tuxedo"), ("calico", "calico"),
         ("cream", "cream"), ("black", "black"), ("patches", "white_patches"), ("siamese", "siamese")]
DEFAULT_SKIN = "orange"
ROOM_FEET_PX = 550  # the room cat's feet rest on this frame row (make_cats.py draws them there)


def num(v):
    """Rounded for stable, short JSON."""
    r = round(v, 3)
    return int(r) if r == int(r) else r


# ------------------------------------------------------------------------ skeleton building

class Rig:
    """Bones, slots and attachments of one skeleton, built from a parts.json frame.

    to_units maps a frame pixel (x right, y down) to skeleton units (x right, y up)."""

    def __init__(self, parts, to_units, px_to_unit):
        self.parts = parts
        self.to_units = to_units
        self.k = px_to_unit
        self.bones = []      # (name, parent, world setup position)
        self.slots = []      # (slot name, bone, setup attachment, [part names])

    def bone(self, name, parent, world):
        self.bones.append((name, parent, world))

    def world_of(self, name):
        for n, _, w in self.bones:
            if n == name:
                return w
        raise KeyError(name)

    def slot(self, name, bone, parts, setup=None):
        self.slots.append((name, bone, parts[0] if setup is None else setup, parts))

    def bones_json(self):
        out = []
        for name, parent, world in self.bones:
            b = {"name": name}
            if parent:
                pw = self.world_of(parent)
                b["parent"] = parent
                b["x"], b["y"] = num(world[0] - pw[0]), num(world[1] - pw[1])
            out.append(b)
        return out

    def attachment(self, part, bone, image):
        box = self.parts["parts"][part]
        cx, cy = self.to_units(box["x"] + box["w"] / 2, box["y"] + box["h"] / 2)
        bw = self.world_of(bone)
        return {"image": image, "x": num(cx - bw[0]), "y": num(cy - bw[1]),
                "width": num(box["w"] * self.k), "height": num(box["h"] * self.k)}

    def skins_json(self, image_of):
        skins = {}
        for skin, folder in [("default", dict(SKINS)[DEFAULT_SKIN])] + SKINS:
            atts = {}
            for slot, bone, _, parts in self.slots:
                atts[slot] = {p: self.attachment(p, bone, image_of(folder, p)) for p in parts}
            skins[skin] = {"attachments": atts}
        return skins

    def slots_json(self):
        return [{"name": s, "bone": b, "attachment": a} for s, b, a, _ in self.slots]


class Anim:
    """Keyframes of one animation; times in seconds, curves "linear", "stepped" or "smooth"."""

    def __init__(self, duration):
        self.duration = duration
        self.bones = {}
        self.slots = {}

    def _tl(self, bone, kind):
        return self.bones.setdefault(bone, {}).setdefault(kind, [])

    def rotate(self, bone, keys, curve="smooth"):
        for k in keys:
            t, a = k[0], k[1]
            self._tl(bone, "rotate").append({"time": num(t), "angle": num(a), "curve": k[2] if len(k) > 2 else curve})
        return self

    def translate(self, bone, keys, curve="smooth"):
        for k in keys:
            t, x, y = k[0], k[1], k[2]
            self._tl(bone, "translate").append({"time": num(t), "x": num(x), "y": num(y),
                                                "curve": k[3] if len(k) > 3 else curve})
        return self

    def scale(self, bone, keys, curve="smooth"):
        for k in keys:
            t, x, y = k[0], k[1], k[2]
            self._tl(bone, "scale").append({"time": num(t), "x": num(x), "y": num(y),
                                            "curve": k[3] if len(k) > 3 else curve})
        return self

    def attach(self, slot, keys):
        self.slots.setdefault(slot, {}).setdefault("attachment", []).extend(
            {"time": num(t), "name": n} for t, n in keys)
        return self

    def json(self):
        out = {"duration": num(self.duration), "bones": {}, "slots": self.slots}
        for bone, tls in self.bones.items():
            out["bones"][bone] = {kind: sorted(keys, key=lambda k: k["time"]) for kind, keys in tls.items()}
        return out


def wave(period, amp, times, phase=0.0, base=0.0):
    """Keys of a sine sway sampled at `times` (seconds)."""
    return [(t, base + amp * math.sin(2 * math.pi * (t / period) + phase)) for t in times]


def counter(s):
    return 1.0 / s


# -------------------------------------------------------------------------------- board cat

def board_skeleton():
    with open(os.path.join(SPINE, "Cat", "parts.json"), encoding="utf-8") as fh:
        parts = json.load(fh)
    ppu = parts["frame"]["px_per_unit"]
    fw, fh_ = parts["frame"]["width"], parts["frame"]["height"]
    # rear cell centre: the middle of the lower half of the frame
    ox, oy = fw / 2, fh_ * 3 / 4

    def to_units(x, y):
        return (x - ox) / ppu, (oy - y) / ppu

    rig = Rig(parts, to_units, 1.0 / ppu)
    piv = lambda p: to_units(*parts["parts"][p]["pivot"])
    rig.bone("root", None, (0.0, 0.0))
    rig.bone("body", "root", piv("body"))
    rig.bone("head", "body", piv("head"))
    rig.bone("tail", "body", piv("tail"))
    for leg in ("leg_fl", "leg_fr", "leg_bl", "leg_br"):
        rig.bone(leg, "body", piv(leg))
    for name in parts["draw_order"]:
        if name == "eyes_open":
            rig.slot("eyes", "head", ["eyes_open", "eyes_closed", "eyes_startled"])
        elif name == "mark":
            rig.slot("mark", "body", ["mark"])
        else:
            rig.slot(name, name, [name])

    anims = {}
    # idle: breathing (the ribs widen), a slow look about, a blink, the tail swaying
    a = Anim(2.0)
    a.scale("body", [(0, 1, 1), (1.0, 1.035, 1.012), (2.0, 1, 1)])
    a.scale("head", [(0, 1, 1), (1.0, counter(1.035), counter(1.012)), (2.0, 1, 1)])
    a.rotate("head", [(0, 0), (0.5, 2.5), (1.5, -2.5), (2.0, 0)])
    a.rotate("tail", [(0, 0), (0.5, 11), (1.5, -11), (2.0, 0)])
    a.attach("eyes", [(0, "eyes_open"), (1.3, "eyes_closed"), (1.42, "eyes_open")])
    anims["idle"] = a

    def run(duration, stride, swing, bounce, tail, head, eyes):
        r = Anim(duration)
        h = duration / 2
        for leg, sign in (("leg_fl", 1), ("leg_br", 1), ("leg_fr", -1), ("leg_bl", -1)):
            r.translate(leg, [(0, 0, sign * stride), (h, 0, -sign * stride), (duration, 0, sign * stride)])
            side = 1 if leg.endswith("l") else -1  # a paw swung forward turns a little outwards
            r.rotate(leg, [(0, sign * side * swing), (h, -sign * side * swing), (duration, sign * side * swing)])
        q = duration / 4
        r.scale("body", [(0, 1, 1), (q, bounce, bounce), (2 * q, 1, 1), (3 * q, bounce, bounce), (duration, 1, 1)])
        r.translate("body", [(0, 0, 0), (q, 0, 1.2), (2 * q, 0, 0), (3 * q, 0, 1.2), (duration, 0, 0)])
        r.rotate("tail", [(0, tail), (h, -tail), (duration, tail)])
        r.rotate("head", [(0, -head), (h, head), (duration, -head)])
        r.attach("eyes", [(0, eyes)])
        return r

    anims["run"] = run(0.4, 4.0, 8, 1.035, 14, 2, "eyes_open")
    anims["run2"] = run(0.3, 5.5, 14, 1.075, 26, 5, "eyes_closed")

    # hit: squashed on impact (pushed back along the way it faces), startled, settles to idle's pose
    a = Anim(0.45)
    a.scale("body", [(0, 1, 1, "linear"), (0.05, 1.14, 0.84), (0.16, 0.95, 1.06), (0.28, 1.025, 0.985), (0.45, 1, 1)])
    a.translate("head", [(0, 0, 0, "linear"), (0.05, 0, -4.5), (0.16, 0, 1.8), (0.28, 0, -0.5), (0.45, 0, 0)])
    a.rotate("tail", [(0, 0, "linear"), (0.06, 22), (0.22, -10), (0.45, 0)])
    for leg, dx in (("leg_fl", -2.5), ("leg_fr", 2.5), ("leg_bl", -1.5), ("leg_br", 1.5)):
        a.translate(leg, [(0, 0, 0, "linear"), (0.05, dx, -1), (0.2, 0, 0)])
    a.attach("eyes", [(0, "eyes_startled"), (0.32, "eyes_open")])
    anims["hit"] = a

    return {
        "size": [num(fw / ppu), num(fh_ / ppu)],
        "bones": rig.bones_json(),
        "slots": rig.slots_json(),
        "skins": rig.skins_json(lambda folder, p: f"Assets/Spine/Cat/{folder}/{p}.png"),
        "animations": {n: anims[n].json() for n in sorted(anims)},
    }


# --------------------------------------------------------------------------------- room cat

def room_slot():
    """The cat slot of the room (feet point and size in UI units at the 1080 x 1920 reference)."""
    with open(SLOTS_JSON, encoding="utf-8") as fh:
        return json.load(fh)["slots"]["cat"]


def room_skeleton():
    with open(os.path.join(SPINE, "RoomCat", "parts.json"), encoding="utf-8") as fh:
        parts = json.load(fh)
    slot = room_slot()
    fw, fh_ = parts["frame"]["width"], parts["frame"]["height"]
    k = slot["rect"][2] / fw  # UI units per frame pixel, so the frame fills the slot's width
    feet_px = (fw / 2, ROOM_FEET_PX)

    def to_units(x, y):
        return (x - feet_px[0]) * k, (feet_px[1] - y) * k

    rig = Rig(parts, to_units, k)
    piv = lambda p: to_units(*parts["parts"][p]["pivot"])
    rig.bone("root", None, (0.0, 0.0))
    rig.bone("body", "root", (0.0, 0.0))  # at the seat: breathing grows upwards, a tip rocks on it
    rig.bone("head", "body", piv("head"))
    rig.bone("tail", "body", piv("tail"))
    rig.bone("paw_fl", "body", piv("paw_fl"))
    rig.bone("paw_fr", "body", piv("paw_fr"))
    for name in parts["draw_order"]:
        if name == "eyes_open":
            rig.slot("eyes", "head", ["eyes_open", "eyes_closed", "eyes_startled"])
        else:
            rig.slot(name, name, [name])
    # The right paw again, in front of the head: the wash lifts it to the face, where the head
    # would hide it, so the wash shows it in this slot instead (no draw-order keys needed).
    rig.slot("paw_up", "paw_fr", ["paw_fr"], setup="")

    def breathe(a, times, sx, sy):
        a.scale("body", [(t, 1 + (sx - 1) * w, 1 + (sy - 1) * w) for t, w in times])
        a.scale("head", [(t, counter(1 + (sx - 1) * w), counter(1 + (sy - 1) * w)) for t, w in times])

    anims = {}
    # idle: breathing, a slow head tilt, a blink, the tail swaying
    a = Anim(3.0)
    breathe(a, [(0, 0), (1.5, 1), (3.0, 0)], 1.012, 1.025)
    a.rotate("head", [(0, 0), (0.9, 3), (2.1, -3), (3.0, 0)])
    a.rotate("tail", [(0, 0), (0.75, -7), (2.25, 7), (3.0, 0)])
    a.attach("eyes", [(0, "eyes_open"), (2.2, "eyes_closed"), (2.33, "eyes_open")])
    anims["idle"] = a

    # stretch: the whole cat grows tall and thin, head up, eyes squeezed shut, tail straight up
    a = Anim(3.4)
    a.scale("body", [(0, 1, 1), (0.35, 1.03, 0.96), (1.2, 0.9, 1.16), (1.9, 0.91, 1.15), (2.6, 1.02, 0.98), (3.0, 1, 1)])
    a.scale("head", [(0, 1, 1), (0.35, 1, 1), (1.2, 1.05, 0.92), (1.9, 1.05, 0.93), (2.6, 1, 1), (3.0, 1, 1)])
    a.translate("head", [(0, 0, 0), (0.35, 0, -4), (1.2, 0, 14), (1.9, 0, 12), (2.6, 0, 0)])
    a.rotate("head", [(0, 0), (1.2, -5), (1.5, -3), (1.9, -5), (2.6, 0)])
    a.rotate("tail", [(0, 0), (1.2, 22), (1.9, 20), (2.6, 0)])
    a.translate("paw_fl", [(0, 0, 0), (1.2, -6, -4), (1.9, -6, -4), (2.6, 0, 0)])
    a.translate("paw_fr", [(0, 0, 0), (1.2, 6, -4), (1.9, 6, -4), (2.6, 0, 0)])
    a.attach("eyes", [(0, "eyes_open"), (0.5, "eyes_closed"), (2.4, "eyes_open")])
    anims["stretch"] = a

    # wash: the right paw (picture right) swings up to the face and rubs it, head leaning in
    a = Anim(3.6)
    up = -158
    a.rotate("paw_fr", [(0, 0), (0.5, up), (0.8, up + 8), (1.1, up), (1.4, up + 8), (1.7, up),
                        (2.0, up + 8), (2.3, up), (2.7, up), (3.1, 0)])
    a.translate("paw_fr", [(0, 0, 0), (0.5, 0, 6), (0.8, 2, 22), (1.1, 0, 6), (1.4, 2, 22), (1.7, 0, 6),
                           (2.0, 2, 22), (2.3, 0, 6), (2.7, 0, 6), (3.1, 0, 0)])
    a.rotate("head", [(0, 0), (0.5, -7), (0.8, -10), (1.1, -7), (1.4, -10), (1.7, -7), (2.0, -10), (2.3, -7),
                      (2.7, -6), (3.1, 0)])
    a.translate("head", [(0, 0, 0), (0.5, 4, -4), (2.7, 4, -4), (3.1, 0, 0)])
    a.rotate("tail", [(0, 0), (1.0, -6), (2.0, 6), (3.1, 0)])
    a.attach("eyes", [(0, "eyes_open"), (0.45, "eyes_closed"), (2.8, "eyes_open")])
    a.attach("paw_fr", [(0, "paw_fr"), (0.2, ""), (2.93, "paw_fr")])
    a.attach("paw_up", [(0, ""), (0.2, "paw_fr"), (2.93, "")])
    anims["wash"] = a

    # roll: tips over to one side with the paws up, back up, over to the other side, back up
    a = Anim(4.0)
    tip = 38
    a.rotate("body", [(0, 0), (0.7, tip), (1.3, tip - 4), (1.9, 0), (2.6, -tip), (3.2, -tip + 4), (3.8, 0)])
    a.translate("body", [(0, 0, 0), (0.7, 18, 16), (1.3, 16, 14), (1.9, 0, 0), (2.6, -18, 16), (3.2, -16, 14),
                         (3.8, 0, 0)])
    kick = [(0, 0), (0.7, 0), (0.85, 1), (1.0, 0), (1.15, 1), (1.3, 0), (1.9, 0), (2.6, 0), (2.75, 1), (2.9, 0),
            (3.05, 1), (3.2, 0), (3.8, 0)]
    a.rotate("paw_fl", [(t, -30 - 18 * w if 0.6 < t < 1.5 or 2.5 < t < 3.3 else 0) for t, w in kick])
    a.rotate("paw_fr", [(t, 30 + 18 * w if 0.6 < t < 1.5 or 2.5 < t < 3.3 else 0) for t, w in kick])
    a.rotate("head", [(0, 0), (0.7, -8), (1.9, 0), (2.6, 8), (3.8, 0)])
    a.rotate("tail", [(0, 0), (0.7, -16), (1.9, 0), (2.6, 14), (3.8, 0)])
    a.attach("eyes", [(0, "eyes_open"), (0.4, "eyes_closed"), (3.6, "eyes_open")])
    anims["roll"] = a

    # pounce: crouch and wiggle the hips three times, eyes wide, then hop up and land with a squash
    a = Anim(3.0)
    wig = [(0.35, 0), (0.5, 5), (0.65, -5), (0.8, 5), (0.95, -5), (1.1, 5), (1.25, -5), (1.35, 0)]
    a.rotate("body", [(0, 0)] + wig + [(1.8, 0)])
    a.scale("body", [(0, 1, 1), (0.35, 1.05, 0.9), (1.35, 1.05, 0.9), (1.5, 0.94, 1.1), (1.75, 0.97, 1.05),
                     (1.92, 1.1, 0.88), (2.15, 0.98, 1.02), (2.4, 1, 1)])
    a.translate("body", [(0, 0, 0), (1.35, 0, 0), (1.62, 0, 78), (1.9, 0, 0, "linear"), (2.4, 0, 0)])
    a.translate("head", [(0, 0, 0), (0.35, 0, -10), (1.35, 0, -10), (1.6, 0, 4), (2.1, 0, 0)])
    a.rotate("paw_fl", [(0, 0), (1.35, 0), (1.6, -34), (1.9, 0)])
    a.rotate("paw_fr", [(0, 0), (1.35, 0), (1.6, 34), (1.9, 0)])
    a.rotate("tail", [(0, 0), (0.35, -10), (0.6, -16), (0.85, -8), (1.1, -16), (1.35, -8), (1.6, 18), (2.2, 0)])
    a.attach("eyes", [(0, "eyes_open"), (0.3, "eyes_startled"), (1.5, "eyes_closed"), (2.2, "eyes_open")])
    anims["pounce"] = a

    # nap: the head droops, eyes close, slow deep breaths, the tail tip stirring; then it wakes
    a = Anim(4.6)
    breathe(a, [(0, 0), (0.8, 0), (1.9, 1), (3.0, 0), (3.9, 0.6), (4.6, 0)], 1.02, 1.045)
    a.translate("head", [(0, 0, 0), (0.8, 0, -14), (1.9, 0, -10), (3.0, 0, -14), (3.8, 0, -14), (4.4, 0, 0)])
    a.rotate("head", [(0, 0), (0.8, 9), (1.9, 7), (3.0, 9), (3.8, 9), (4.4, 0)])
    a.rotate("tail", [(0, 0), (1.2, 5), (2.4, -4), (3.6, 4), (4.6, 0)])
    a.attach("eyes", [(0, "eyes_open"), (0.4, "eyes_closed"), (4.1, "eyes_open")])
    anims["nap"] = a

    for a in anims.values():  # attachments stay as last keyed: every animation sets both paw slots
        if "paw_up" not in a.slots:
            a.attach("paw_fr", [(0, "paw_fr")])
            a.attach("paw_up", [(0, "")])
    return {
        "size": [num(fw * k), num(fh_ * k)],
        "bones": rig.bones_json(),
        "slots": rig.slots_json(),
        "skins": rig.skins_json(lambda folder, p: f"Assets/Spine/RoomCat/{folder}/{p}.png"),
        "animations": {n: anims[n].json() for n in sorted(anims)},
    }, k


# ------------------------------------------------------------------------------- prefabs

def board_prefab():
    return {"name": "CatBoard", "rect": {"size": [75, 150], "pivot": [0.5, 0.25]},
            "components": [{"type": "SkeletonGraphic", "skeleton": "Assets/Spine/Cat/CatBoard.skel.json",
                            "skin": DEFAULT_SKIN, "animation": "idle", "loop": True}]}


def room_prefab(skin, size, pivot):
    return {"name": "CatRoom", "rect": {"size": size, "pivot": pivot},
            "components": [{"type": "SkeletonGraphic", "skeleton": "Assets/Spine/RoomCat/CatRoom.skel.json",
                            "skin": skin, "animation": "idle", "loop": True}]}


def dump(path, doc, indent=2):
    from artkit import dumps, write
    write(path, dumps(doc, indent))


def main():
    dump(os.path.join(SPINE, "Cat", "CatBoard.skel.json"), board_skeleton(), 1)
    dump(os.path.join(SPINE, "Cat", "CatBoard.prefab"), board_prefab())
    room, k = room_skeleton()
    dump(os.path.join(SPINE, "RoomCat", "CatRoom.skel.json"), room, 1)
    slot = room_slot()
    w, h = slot["rect"][2], slot["rect"][3]
    frame_h = load("Assets/Spine/RoomCat/parts.json")["frame"]["height"]
    pivot = [0.5, round((frame_h - ROOM_FEET_PX) * k / h, 6)]
    for skin, _ in SKINS:
        dump(os.path.join(SPINE, "Cat", f"CatRoom_{skin}.prefab"), room_prefab(skin, [w, h], pivot))


# ------------------------------------------------------------------ posing (previews, icons)

def _shape(curve, t):
    if curve == "stepped":
        return 0.0
    if curve == "smooth":
        return t * t * (3 - 2 * t)
    return t


def _sample(keys, time, fields):
    before = [k for k in keys if k["time"] <= time]
    if not before:
        return tuple(keys[0].get(f, d) for f, d in fields)
    a = before[-1]
    i = keys.index(a)
    if i + 1 >= len(keys):
        return tuple(a.get(f, d) for f, d in fields)
    b = keys[i + 1]
    span = b["time"] - a["time"]
    t = _shape(a.get("curve", "linear"), (time - a["time"]) / span) if span > 0 else 1.0
    return tuple(a.get(f, d) + (b.get(f, d) - a.get(f, d)) * t for f, d in fields)


def trs(tx, ty, deg, sx, sy):
    r = math.radians(deg)
    c, s = math.cos(r), math.sin(r)
    return (c * sx, s * sx, -s * sy, c * sy, tx, ty)


def mul(m, n):
    a, b, c, d, tx, ty = m
    return (a * n[0] + c * n[1], b * n[0] + d * n[1], a * n[2] + c * n[3], b * n[2] + d * n[3],
            a * n[4] + c * n[5] + tx, b * n[4] + d * n[5] + ty)


def pose(skel, skin, anim=None, time=0.0, eyes=None):
    """The drawn pieces of a skeleton at `time` of `anim` (None: the setup pose), in draw order:
    (image address, affine from the picture's unit square (0..1, y up) to skeleton space)."""
    bones = skel["bones"]
    index = {b["name"]: i for i, b in enumerate(bones)}
    local = [[b.get("x", 0), b.get("y", 0), b.get("rotation", 0), b.get("scaleX", 1), b.get("scaleY", 1)] for b in bones]
    attach = {s["name"]: s.get("attachment", "") for s in skel["slots"]}
    if anim:
        a = skel["animations"][anim]
        d = a["duration"]
        t = math.fmod(time, d) if d > 0 and time > d else min(time, d)
        for bone, tls in a["bones"].items():
            i = index[bone]
            b = bones[i]
            if "translate" in tls:
                x, y = _sample(tls["translate"], t, (("x", 0), ("y", 0)))
                local[i][0], local[i][1] = b.get("x", 0) + x, b.get("y", 0) + y
            if "rotate" in tls:
                local[i][2] = b.get("rotation", 0) + _sample(tls["rotate"], t, (("angle", 0),))[0]
            if "scale" in tls:
                x, y = _sample(tls["scale"], t, (("x", 1), ("y", 1)))
                local[i][3], local[i][4] = b.get("scaleX", 1) * x, b.get("scaleY", 1) * y
        for slot, tls in a.get("slots", {}).items():
            keys = tls.get("attachment", [])
            if keys:
                before = [k for k in keys if k["time"] <= t] or keys[:1]
                attach[slot] = before[-1]["name"]
    if eyes:
        attach["eyes"] = eyes
    world = []
    for i, b in enumerate(bones):
        m = trs(*local[i])
        world.append(mul(world[index[b["parent"]]], m) if "parent" in b else m)
    sk = skel["skins"].get(skin, {}).get("attachments", {})
    dflt = skel["skins"].get("default", {}).get("attachments", {})
    out = []
    for s in skel["slots"]:
        name = attach[s["name"]]
        if not name:
            continue
        att = sk.get(s["name"], {}).get(name) or dflt.get(s["name"], {}).get(name)
        if not att:
            continue
        w, h = att["width"], att["height"]
        px, py = att.get("pivot", [0.5, 0.5])
        m = mul(world[index[s["bone"]]], trs(att.get("x", 0), att.get("y", 0), att.get("rotation", 0), 1, 1))
        out.append((att["image"], mul(m, (w, 0, 0, h, -px * w, -py * h))))
    return out


def load(address):
    with open(os.path.join(ROOT, "assets", address), encoding="utf-8") as fh:
        return json.load(fh)


if __name__ == "__main__":
    main()
