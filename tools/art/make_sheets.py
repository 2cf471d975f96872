#!/usr/bin/env python3
"""Writes the decoration preview sheets from the shipped pictures, as the game reads them:

* art/preview/decor_sheet.png: every decoration icon by type with its Chinese name, the avatars,
  the empty-slot icons, the guide's room (beside the first room and under a dim layer), the
  collection group icons, the prop icons and dialog pictures, and the skin icons with
  their coat names.
* art/preview/room_sheet.png: each background with a full set of pieces placed at the slots of
  slots.json and the room cat (skeleton posed by make_skeletons.pose) at its feet point.
* art/preview/pose_sheet.png: the board cat's animations at key times for every coat (idle,
  run, run2, hit), turned to the board's four directions, and the room cat's actions.

The sheets are SVG documents that embed the PNGs and are rendered with rsvg-convert.
Usage: python3 tools/art/make_sheets.py [decor|room|pose|all]   (after tools/art/render.sh)
"""

import base64
import json
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_skeletons as skel  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
TABLES = os.path.join(ASSETS, "Resources", "TableData")
PREVIEW = os.path.join(ROOT, "art", "preview")

CREAM, BROWN, FLOOR, GROUT, SOFT = "#FFF6E9", "#8A5A3C", "#F3E3CC", "#E8D2B4", "#B08A6E"
FACE = "Noto Sans CJK SC"
TYPE_NAMES = {"Bg": "背景", "Action": "动作", "Color": "猫猫", "House": "猫窝", "Toy": "玩具", "Scaffold": "猫爬架",
              "Bowl": "猫粮碗", "Water": "饮水机", "Head": "头像"}

_uri_cache = {}


def uri(address):
    if address not in _uri_cache:
        with open(os.path.join(ASSETS, address), "rb") as fh:
            _uri_cache[address] = "data:image/png;base64," + base64.b64encode(fh.read()).decode("ascii")
    return _uri_cache[address]


def png_size(address):
    with open(os.path.join(ASSETS, address), "rb") as fh:
        head = fh.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def image(address, x, y, w=None, h=None):
    if w is None:
        w, h = png_size(address)
    return f'<image href="{uri(address)}" x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}"/>'


def room_bg(address):
    """A room background cut to the 1080 x 1920 reference: the picture bleeds past it on every
    side and is centred on it."""
    w, h = png_size(address)
    return (f'<svg x="0" y="0" width="1080" height="1920" viewBox="0 0 1080 1920">'
            f'{image(address, (1080 - w) / 2, (1920 - h) / 2, w, h)}</svg>')


def text(x, y, s, px=32, weight="normal", col=BROWN, anchor="start"):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{x:.1f}" y="{y:.1f}" font-family="{FACE}" font-size="{px}" font-weight="{weight}" '
            f'fill="{col}" text-anchor="{anchor}">{s}</text>')


def table(name):
    rows = []
    with open(os.path.join(TABLES, name + ".txt"), encoding="utf-8-sig") as fh:
        for ln in fh.read().splitlines():
            if ln.strip():
                rows.append(ln.split("\t"))
    return rows


def render(svg_text, out_png):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as fh:
        fh.write(svg_text)
        path = fh.name
    try:
        subprocess.run(["rsvg-convert", "--format=png", "-o", out_png, path], check=True)
    finally:
        os.unlink(path)
    print(f"  {os.path.relpath(out_png, ROOT)}")


def doc(w, h, body, bg=CREAM):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<rect width="{w}" height="{h}" fill="{bg}"/>{body}</svg>')


# ------------------------------------------------------------------------------ skeletons

def posed(skeleton, skin, anim, t, ox, oy, s, eyes=None):
    """The skeleton posed at time t, its origin at (ox, oy) of the sheet, s sheet px per unit."""
    out = []
    for address, m in skel.pose(skeleton, skin, anim, t, eyes):
        w, h = png_size(address)
        a, b, c, d, tx, ty = m
        # picture px (u right, v down) -> unit square (u / w, 1 - v / h) -> skeleton -> sheet (y down)
        A, B = a / w * s, -b / w * s
        C, D = -c / h * s, d / h * s
        E, F = ox + (c + tx) * s, oy - (d + ty) * s
        out.append(f'<g transform="matrix({A:.5f},{B:.5f},{C:.5f},{D:.5f},{E:.3f},{F:.3f})">{image(address, 0, 0, w, h)}</g>')
    return "".join(out)


# ----------------------------------------------------------------------------------- rooms

def room(bg, pieces, skin, anim, t, room_skel, slots):
    """A 1080 x 1920 room: the background, the pieces at their slots and the cat at its feet."""
    out = [room_bg(f"Assets/Texture/Decorate/Room/{bg}.png")]
    for name in slots["draw_order"][1:]:
        if name == "cat":
            fx, fy = slots["slots"]["cat"]["feet"]
            out.append(posed(room_skel, skin, anim, t, fx, fy, 1.0))
        elif name in pieces:
            x, y, w, h = slots["slots"][name]["rect"]
            out.append(image(f"Assets/Texture/Decorate/Room/{pieces[name]}.png", x, y, w, h))
    return "".join(out)


def room_sheet():
    slots = skel.load("Assets/Texture/Decorate/Room/slots.json")
    room_skel = skel.load("Assets/Spine/RoomCat/CatRoom.skel.json")
    deco = table("Decorate")
    by_type = {}
    for r in deco:
        by_type.setdefault(r[1], []).append(r)
    names = {r[0]: r[2] for r in deco}
    coats = [s for s, _ in skel.SKINS]
    actions = [r[7] for r in by_type["Action"]]
    k = 0.42
    cw, ch = 1080 * k, 1920 * k
    body = [text(30, 70, "房间总览（背景 + 每种家具一件，按 slots.json 摆放；猫咪按骨骼动作摆姿势）", 40, "bold")]
    for i, bg in enumerate(by_type["Bg"]):
        col, row = i % 3, i // 3
        x, y = 30 + col * (cw + 30), 110 + row * (ch + 150)
        pieces = {slot: by_type[typ][i][0] for slot, typ in
                  (("house", "House"), ("toy", "Toy"), ("scaffold", "Scaffold"), ("bowl", "Bowl"), ("water", "Water"))}
        anim = actions[i]
        t = {"idle": 0.5, "stretch": 1.5, "wash": 1.1, "roll": 1.0, "pounce": 1.62, "nap": 1.0}[anim]
        body.append(f'<g transform="translate({x:.1f},{y:.1f}) scale({k})">'
                    f'{room(bg[0], pieces, coats[i], anim, t, room_skel, slots)}</g>')
        body.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{cw:.1f}" height="{ch:.1f}" fill="none" stroke="{BROWN}" '
                    f'stroke-opacity="0.5" stroke-width="3"/>')
        body.append(text(x, y + ch + 46, f"{bg[0]} {bg[2]}", 34, "bold"))
        items = [names[p] for p in pieces.values()] + [names[by_type["Color"][i][0]] + " " + anim]
        body.append(text(x, y + ch + 84, " · ".join(items[:3]), 24, col=SOFT))
        body.append(text(x, y + ch + 116, " · ".join(items[3:]), 24, col=SOFT))
    # the slot map over the first room
    x, y = 30 + 3 * (cw + 30), 110
    body.append(f'<g transform="translate({x:.1f},{y:.1f}) scale({k})">'
                f'{room_bg("Assets/Texture/Decorate/Room/1001.png")}')
    for name, s in slots["slots"].items():
        rx, ry, rw, rh = s["rect"]
        body.append(f'<rect x="{rx}" y="{ry}" width="{rw}" height="{rh}" fill="#FF9F43" fill-opacity="0.18" '
                    f'stroke="#E07B1F" stroke-width="6" stroke-dasharray="24 12"/>')
        body.append(text(rx + 14, ry + 52, name, 44, "bold", "#C0601A"))
    fx, fy = slots["slots"]["cat"]["feet"]
    body.append(f'<circle cx="{fx}" cy="{fy}" r="14" fill="#FF5A5F"/></g>')
    body.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{cw:.1f}" height="{ch:.1f}" fill="none" stroke="{BROWN}" '
                f'stroke-opacity="0.5" stroke-width="3"/>')
    body.append(text(x, y + ch + 46, "槽位 slots.json", 34, "bold"))
    body.append(text(x, y + ch + 90, "红点 = 猫咪脚底（骨骼原点）", 24, col=SOFT))
    W = int(30 + 4 * (cw + 30))
    H = int(110 + 2 * (ch + 150) + 10)
    render(doc(W, H, "".join(body)), os.path.join(PREVIEW, "room_sheet.png"))


# ---------------------------------------------------------------------------------- icons

def decor_sheet():
    deco = table("Decorate")
    by_type = {}
    for r in deco:
        by_type.setdefault(r[1], []).append(r)
    body = [text(30, 70, "装饰与图标总览", 48, "bold")]
    y = 110
    cell_w, icon = 200, 160

    def row(title, items, y, size=icon, bg=None):
        """items: (address, label, sublabel)"""
        out = [text(30, y + 34, title, 34, "bold")]
        y += 54
        for i, (address, label, sub) in enumerate(items):
            x = 30 + i * cell_w
            if bg:
                out.append(f'<rect x="{x + 4}" y="{y}" width="{cell_w - 8}" height="{size + 8}" rx="16" fill="{bg}"/>')
            w, h = png_size(address)
            k = min(size / w, size / h)
            out.append(image(address, x + (cell_w - w * k) / 2, y + 4 + (size - h * k) / 2, w * k, h * k))
            out.append(text(x + cell_w / 2, y + size + 44, label, 28, "normal", BROWN, "middle"))
            if sub:
                out.append(text(x + cell_w / 2, y + size + 76, sub, 20, "normal", SOFT, "middle"))
        return out, y + size + 100

    for typ in ("Bg", "Action", "Color", "House", "Toy", "Scaffold", "Bowl", "Water", "Head"):
        items = [(r[6], r[2], r[0]) for r in by_type[typ]]
        part, y = row(f"{TYPE_NAMES[typ]}  {typ}", items, y)
        body += part
    part, y = row("空槽位（尚未选择）  Default", [(f"Assets/Sprite/Decorate/default_{k.lower()}.png", TYPE_NAMES[k],
                                                 f"default_{k.lower()}") for k in DEFAULT_KINDS], y)
    body += part
    part, y = guide_rooms(y)
    body += part
    groups = table("DecorateGroup")
    part, y = row("图鉴组  DecorateGroup", [(r[6], r[1], r[0]) for r in groups], y)
    body += part
    props = table("Prop")
    part, y = row("道具按钮图标（放在圆形按钮上）  Prop Icon",
                  [(r[3], r[1], os.path.basename(r[3])) for r in props], y, 160)
    body += part
    # the icons on the round button base, as the prop bar shows them
    base = "Assets/UI/Common/btn_round_base.png"
    body.append(text(30, y + 34, "放在 btn_round_base.png 上", 34, "bold"))
    y += 54
    for i, r in enumerate(props):
        x = 30 + i * cell_w
        body.append(image(base, x + 10, y, 180, 190))
        w, h = png_size(r[3])
        body.append(image(r[3], x + 100 - w / 2, y + 84 - h / 2, w, h))
        body.append(text(x + 100, y + 228, r[1], 28, "normal", BROWN, "middle"))
    y += 270
    part, y = row("道具弹窗大图  Prop ShowIcon", [(r[4], r[1], os.path.basename(r[4])) for r in props], y, 180)
    body += part
    skins = table("Skin")
    coat_names = skel.load("Assets/Spine/Cat/parts.json")["skins"]
    items = [(r[1], coat_names[dict(skel.SKINS)[r[3]]], f"{r[0]} {r[3]}") for r in skins]
    part, y = row("棋盘猫皮肤图标  Skin", items, y)
    body += part
    W = 30 + 8 * cell_w + 30
    render(doc(W, y + 20, "".join(body)), os.path.join(PREVIEW, "decor_sheet.png"))


DEFAULT_KINDS = ("Color", "House", "Toy", "Scaffold", "Bowl", "Water")
GUIDE_BG = "Assets/Sprite/Bg/Decorate_1001_Guide.png"


def guide_rooms(y):
    """The guide's room beside the first room, then under a guide-like dim layer with a round
    cut-out over the cat's place, to judge how an overlay reads on it."""
    k = 0.2
    w, h = 1080 * k, 1920 * k
    out = [text(30, y + 34, "新手引导背景  Decorate_1001_Guide（左：1001 原图；中：引导背景；右：叠上引导遮罩）", 34, "bold")]
    y += 54
    mid = "guide_hole"
    out.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="1080" height="1920">'
               f'<rect width="1080" height="1920" fill="#FFFFFF"/><ellipse cx="540" cy="1380" rx="300" ry="200" fill="#000000"/>'
               f'</mask>')
    shots = [room_bg("Assets/Texture/Decorate/Room/1001.png"), room_bg(GUIDE_BG),
             room_bg(GUIDE_BG) +
             f'<rect width="1080" height="1920" fill="#2E1E14" fill-opacity="0.6" mask="url(#{mid})"/>'
             f'<ellipse cx="540" cy="1380" rx="300" ry="200" fill="none" stroke="#FFF6E9" stroke-width="10" '
             f'stroke-dasharray="30 18"/>']
    for i, shot in enumerate(shots):
        x = 30 + i * (w + 30)
        out.append(f'<g transform="translate({x:.1f},{y:.1f}) scale({k})">{shot}</g>')
        out.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" fill="none" stroke="{BROWN}" '
                   f'stroke-opacity="0.5" stroke-width="3"/>')
    return out, y + h + 40


# ---------------------------------------------------------------------------------- poses

def pose_sheet():
    board = skel.load("Assets/Spine/Cat/CatBoard.skel.json")
    room_skel = skel.load("Assets/Spine/RoomCat/CatRoom.skel.json")
    body = [text(30, 70, "骨骼动画关键帧", 48, "bold")]
    y = 110
    # board cat: each animation at key times, one coat per row, drawn at 1.2 px per unit on two cells
    keys = [("idle", 0.0), ("idle", 1.0), ("idle", 1.36), ("run", 0.0), ("run", 0.1), ("run", 0.2),
            ("run2", 0.0), ("run2", 0.075), ("run2", 0.15), ("hit", 0.05), ("hit", 0.16), ("hit", 0.45)]
    s = 1.1
    cw = 75 * s + 22
    body.append(text(30, y + 34, "棋盘猫（每格 75 单位；原点 = 后格中心，红点）", 34, "bold"))
    y += 60
    for j, (a, t) in enumerate(keys):
        body.append(text(40 + 130 + j * cw + cw / 2, y + 20, f"{a} {t:g}", 18, "normal", SOFT, "middle"))
    y += 30
    for i, (skin, folder) in enumerate(skel.SKINS):
        body.append(text(40, y + 100, skin, 26, "bold"))
        for j, (a, t) in enumerate(keys):
            x0 = 40 + 130 + j * cw
            body.append(f'<rect x="{x0:.1f}" y="{y:.1f}" width="{75 * s:.1f}" height="{150 * s:.1f}" fill="{FLOOR}" '
                        f'stroke="{GROUT}" stroke-width="2"/>')
            body.append(f'<line x1="{x0:.1f}" y1="{y + 75 * s:.1f}" x2="{x0 + 75 * s:.1f}" y2="{y + 75 * s:.1f}" '
                        f'stroke="{GROUT}" stroke-width="2"/>')
            ox, oy = x0 + 37.5 * s, y + 112.5 * s
            body.append(posed(board, skin, a, t, ox, oy, s))
            body.append(f'<circle cx="{ox:.1f}" cy="{oy:.1f}" r="3" fill="#FF5A5F"/>')
        y += 150 * s + 20
    # the board cat turned to the four directions on a 45-degree board corner
    y += 20
    body.append(text(30, y + 34, "四个朝向（方向 d 旋转 −90°×d，原点在锚格中心）", 34, "bold"))
    y += 60
    cell = 48
    for i, (skin, _) in enumerate(skel.SKINS[:4]):
        gx, gy = 70 + i * 350, y + 50
        grid = "".join(f'<rect x="{gx + c * cell}" y="{gy + r * cell}" width="{cell}" height="{cell}" fill="{FLOOR}" '
                       f'stroke="{GROUT}" stroke-width="2"/>' for r in range(5) for c in range(5))
        cats = ""
        for d, (cx, cy) in enumerate(((1, 3), (1, 1), (3, 1), (3, 3))):
            # anchor cell centre in grid px; the board's y runs up
            ox, oy = gx + (cx + 0.5) * cell, gy + (cy + 0.5) * cell
            cats += (f'<g transform="rotate({90 * d} {ox:.1f} {oy:.1f})">' + posed(board, skin, "idle", 0, ox, oy, cell / 75)
                     + "</g>")
        body.append(f'<g transform="rotate(45 {gx + 2.5 * cell} {gy + 2.5 * cell})">{grid}{cats}</g>')
    y += 360
    # room cat actions
    body.append(text(30, y + 34, "房间猫动作（原点 = 脚底中点）", 34, "bold"))
    y += 60
    acts = [("idle", (0, 1.5, 2.25)), ("stretch", (0.35, 1.2, 2.6)), ("wash", (0.5, 0.8, 2.0)),
            ("roll", (0.7, 1.1, 2.6)), ("pounce", (0.65, 1.62, 1.92)), ("nap", (1.0, 1.9, 4.3))]
    s = 0.5
    cw = 360 * s + 10
    for i, (a, times) in enumerate(acts):
        col, row = i % 2, i // 2
        x0 = 40 + col * (3 * cw + 80)
        yy = y + row * (420 * s + 110)
        body.append(text(x0, yy + 24, a, 26, "bold"))
        skin = skel.SKINS[(i * 3) % 8][0]
        for j, t in enumerate(times):
            ox, oy = x0 + j * cw + 180 * s, yy + 40 + 420 * s
            body.append(f'<ellipse cx="{ox:.1f}" cy="{oy:.1f}" rx="{150 * s:.1f}" ry="{24 * s:.1f}" fill="{GROUT}"/>')
            body.append(posed(room_skel, skin, a, t, ox, oy, s))
            body.append(text(ox, oy + 40, f"{t:g} s", 18, "normal", SOFT, "middle"))
    y += 3 * (420 * s + 110) + 20
    W = int(40 + 130 + 12 * (75 * 1.1 + 22) + 40)
    W = max(W, int(40 + 2 * (3 * cw + 80)))
    render(doc(W, int(y), "".join(body)), os.path.join(PREVIEW, "pose_sheet.png"))


def main():
    what = sys.argv[1] if len(sys.argv) > 1 else "all"
    os.makedirs(PREVIEW, exist_ok=True)
    if what in ("decor", "all"):
        decor_sheet()
    if what in ("room", "all"):
        room_sheet()
    if what in ("pose", "all"):
        pose_sheet()


if __name__ == "__main__":
    main()
