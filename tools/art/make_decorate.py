#!/usr/bin/env python3
"""Writes the decorate screen's layouts: the DecorateUI overlay inside the home root
(assets/Assets/UI/Main/MainRootUI.prefab, replacing its DecorateUI child and binding the root's
m_DecorateUI field) and the save confirmation (assets/Assets/UI/Decorate/DecorateSaveDialog.prefab).
Pictures come from assets/Assets/UI/Common (the kit), assets/Assets/UI/Decorate (art/decorate/*.svg)
and the decoration icons. Run after render.sh has rendered art/decorate."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_dialogs import COMMON, button, dialog, img, label, ribbon  # noqa: E402

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Assets", "UI")
DECO = "Assets/UI/Decorate/"
ICON = "Assets/Texture/Decorate/Icon/"
DEFAULT = "Assets/Sprite/Decorate/default_"

# Type buttons, in type order (Bg 1 ... Water 8): name, side, icon field (None: a fixed icon).
TYPES = [
    ("Bg", "背景", "Left", None, ICON + "1001.png"),
    ("Action", "动作", "Left", None, ICON + "2001.png"),
    ("Color", "猫猫", "Left", "m_ImgColor", DEFAULT + "color.png"),
    ("House", "猫窝", "Left", "m_ImgHouse", DEFAULT + "house.png"),
    ("Toy", "玩具", "Right", "m_ImgToy", DEFAULT + "toy.png"),
    ("Scaffold", "猫爬架", "Right", "m_ImgScaffold", DEFAULT + "scaffold.png"),
    ("Bowl", "猫粮碗", "Right", "m_ImgBowl", DEFAULT + "bowl.png"),
    ("Water", "饮水机", "Right", "m_ImgWater", DEFAULT + "water.png"),
]
# The four buttons of a side bar, from the screen's middle: all above the open list's top edge
# (the screen's middle), so every type stays within reach while a list is open.
TYPE_Y = [650, 478, 306, 134]


def red_point(pos):
    return img("RedPoint", COMMON + "red_point.png", [48, 48], pos)


def round_button(name, icon, text, pos, anchor=None, icon_size=98):
    """A round kit button (face centre 12 px above the middle) with an icon, a name pill and a red point."""
    o = img(name, COMMON + "btn_round_base.png", [140, 148], pos, ray=True, anchor=anchor,
            extra=[{"type": "Button"}, {"type": "ButtonTouchEffect"}])
    o["children"] = [
        img("Icon", icon, [icon_size, icon_size], [0, 8], preserve=True),
        img("Pill", COMMON + "list_item.png", [144, 50], [0, -76], sliced=True,
            children=[label("Label", text, [144, 46], [0, 3], 29, "#8A5A3C", True)]),
        red_point([52, 54]),
    ]
    return o


def type_bars():
    bars = {"Left": [], "Right": []}
    red_points = []
    fields = {}
    for i, (key, text, side, field, icon) in enumerate(TYPES):
        name = "Btn" + key
        bars[side].append(round_button(name, icon, text, [0, TYPE_Y[len(bars[side])]]))
        fields["m_" + name] = f"Ctn{side}/{name}"
        red_points.append(f"Ctn{side}/{name}/RedPoint")
        if field:
            fields[field] = f"Ctn{side}/{name}/Icon"
    left = {"name": "CtnLeft", "rect": {"anchor": "left", "size": [180, 720], "pos": [100, 0]}, "children": bars["Left"]}
    right = {"name": "CtnRight", "rect": {"anchor": "right", "size": [180, 720], "pos": [-100, 0]}, "children": bars["Right"]}
    return left, right, red_points, fields


def save_button():
    """The save button: its own picture is clear; the two looks lie on it (pending / nothing to save)."""
    on = img("ImgOn", COMMON + "btn_primary.png", [250, 130], [0, 0], sliced=True,
             children=[label("Label", "保存", [0, -30], [0, 8], 48, "#FFFFFF", True, "#E07B1FCC", anchor="stretch")])
    off = img("ImgOff", COMMON + "btn_disabled.png", [250, 130], [0, 0], sliced=True,
              children=[label("Label", "保存", [0, -30], [0, 8], 48, "#FFFFFF", True, "#948D84CC", anchor="stretch")])
    return img("BtnSave", None, [250, 130], [-160, -110], color="#FFFFFF00", ray=True, anchor="top-right",
               extra=[{"type": "Button"}, {"type": "ButtonTouchEffect"}]) | {"children": [on, off]}


def top_bar():
    ret = img("BtnReturn", COMMON + "btn_secondary.png", [250, 130], [160, -110], sliced=True, ray=True,
              anchor="top-left", extra=[{"type": "Button"}, {"type": "ButtonTouchEffect"}])
    ret["children"] = [img("Icon", DECO + "icon_back.png", [76, 76], [-58, 8], preserve=True),
                       label("Label", "返回", [130, 70], [34, 8], 46, "#FFFFFF", True, "#4C9FD6CC")]
    title = img("Ribbon", COMMON + "dialog_ribbon.png", [480, 150], [0, -112], sliced=True, anchor="top",
                children=[label("Title", "装扮小屋", [0, -40], [0, 12], 60, "#FFFFFF", True, "#7E5234", anchor="stretch")])
    return {"name": "CtnTop", "rect": {"anchor": "top-stretch", "size": [0, 240], "pos": [0, -120]},
            "children": [ret, title, save_button()]}


def bottom_bar():
    atlas = round_button("BtnAtlas", DECO + "icon_atlas.png", "图鉴", [-330, 170], icon_size=96)
    picture = round_button("BtnPicture", DECO + "icon_camera.png", "拍照", [330, 170], icon_size=96)
    picture["children"] = [c for c in picture["children"] if c["name"] != "RedPoint"]
    return {"name": "CtnBottom", "rect": {"anchor": "bottom-stretch", "size": [0, 340], "pos": [0, 170]},
            "children": [atlas, picture]}


def entry_template():
    """One list entry (the pooled scroll list's template): base, card, icon, lock, selection, red point."""
    return {"name": "DecorateItem", "active": False, "rect": {"size": [220, 220], "pos": [0, 0]},
            "components": [{"type": "Image", "color": "#FFFFFF00"}, {"type": "Button"}, {"type": "ButtonTouchEffect"},
                           {"type": "DecorateItem", "fields": {
                               "m_BtnClick": "", "m_ImgBg": "ImgBg", "m_ImgIcon": "ImgIcon", "m_CtnSelect": "CtnSelect",
                               "m_CtnLock": "CtnLock", "m_ImgRedPoint": "ImgRedPoint"}}],
            "children": [
                img("Base", COMMON + "list_item.png", [212, 212], [0, 0], sliced=True, color="#E4DCD2"),
                img("ImgBg", COMMON + "list_item.png", [212, 212], [0, 0], sliced=True),
                img("ImgIcon", None, [176, 176], [0, 6], preserve=True),
                {"name": "CtnLock", "rect": {"size": [220, 220], "pos": [0, 0]},
                 "children": [img("Lock", DECO + "lock.png", [76, 76], [62, -62])]},
                {"name": "CtnSelect", "rect": {"size": [220, 220], "pos": [0, 0]},
                 "children": [img("Frame", DECO + "select_frame.png", [234, 234], [0, 0])]},
                img("ImgRedPoint", COMMON + "red_point.png", [46, 46], [88, 88]),
            ]}


def list_panel():
    """The sliding list: a panel anchored to the bottom edge by its top (pivot at its top edge), so its
    anchored Y is how far its top stands above the screen's bottom (open 960, closed -50, out of sight)."""
    scroll = {"name": "ListDecorate", "rect": {"anchor": "stretch", "size": [-60, -370], "pos": [0, -165]},
              "components": [{"type": "Image", "color": "#FFFFFF00"}, {"type": "RectMask"},
                             {"type": "ScrollRect", "horizontal": False, "vertical": True, "movementType": "Elastic",
                              "fields": {"m_Content": "Content", "m_Viewport": None}},
                             {"type": "PooledScrollList", "fields": {
                                 "m_Content": "Content", "m_Template": "Templates/DecorateItem",
                                 "m_Cell": [220, 220], "m_Spacing": [24, 26], "m_Columns": 4, "m_Padding": 18}}],
              "children": [{"name": "Content", "rect": {"anchor": "top-stretch", "pivot": [0.5, 1], "size": [0, 0], "pos": [0, 0]}},
                           {"name": "Templates", "active": False, "rect": {"size": [0, 0], "pos": [0, 0]},
                            "children": [entry_template()]}]}
    head = img("Ribbon", COMMON + "dialog_ribbon.png", [460, 150], [0, -150], sliced=True, anchor="top",
               children=[label("LabelName", "猫猫", [0, -40], [0, 12], 60, "#FFFFFF", True, "#7E5234", anchor="stretch")])
    close = button("BtnDecorateClose", COMMON + "btn_close.png", [100, 104], [-70, -195], anchor="top-right", sliced=False)
    # The card starts 130 below the panel's top, so the open list leaves the front of the room (the
    # toy's and bowl's row) in view above it; the ribbon rises no higher than the panel's top.
    card = img("Card", COMMON + "dialog_frame.png", [0, -130], [0, -65], sliced=True, anchor="stretch", ray=True)
    return {"name": "CtnDecorate", "rect": {"anchor": "bottom-stretch", "pivot": [0.5, 1], "size": [0, 960], "pos": [0, -50]},
            "children": [card, head, close, scroll]}


def decorate_ui():
    left, right, red_points, type_fields = type_bars()
    fields = {
        "m_CtnTop": "CtnTop", "m_CtnLeft": "CtnLeft", "m_CtnRight": "CtnRight", "m_CtnBottom": "CtnBottom",
        "m_BtnSave": "CtnTop/BtnSave", "m_ImgOn": "CtnTop/BtnSave/ImgOn", "m_ImgOff": "CtnTop/BtnSave/ImgOff",
        "m_BtnReturn": "CtnTop/BtnReturn", "m_BtnPicture": "CtnBottom/BtnPicture", "m_BtnAtlas": "CtnBottom/BtnAtlas",
        "m_ImgAtlasRedPoint": "CtnBottom/BtnAtlas/RedPoint",
        "m_CtnDecorate": "CtnDecorate", "m_ListDecorate": "CtnDecorate/ListDecorate",
        "m_DecorateItemPrefab": "CtnDecorate/ListDecorate/Templates/DecorateItem",
        "m_BtnDecorateClose": "CtnDecorate/BtnDecorateClose", "m_BtnMask": "BtnMask",
        "m_LabelName": "CtnDecorate/Ribbon/LabelName", "m_ListRedPoint": red_points,
    }
    fields.update(type_fields)
    mask = img("BtnMask", COMMON + "backdrop.png", [0, 0], [0, 0], color="#2E1E1433", anchor="stretch", ray=True,
               extra=[{"type": "Button"}])
    mask["active"] = False
    return {"name": "DecorateUI", "rect": {"anchor": "stretch", "size": [0, 0], "pos": [0, 0]},
            "components": [{"type": "DecorateUI", "fields": dict(sorted(fields.items()))}],
            # The backdrop lies under the bars: a tap beside the list closes it, a type button
            # refills it, and the top bar's save and return stay within reach.
            "children": [mask, top_bar(), left, right, bottom_bar(), list_panel()]}


def patch_root():
    path = os.path.join(ASSETS, "Main", "MainRootUI.prefab")
    with open(path, encoding="utf-8") as f:
        root = json.load(f)
    content = next(c for c in root["children"] if c["name"] == "Content")
    kids = [c for c in content["children"] if c["name"] != "DecorateUI"]
    # Above the menu, under nothing else of the root: the block cover of the guide stays on top.
    at = next((i + 1 for i, c in enumerate(kids) if c["name"] == "MainUI"), len(kids))
    kids.insert(at, decorate_ui())
    content["children"] = kids
    for comp in root["components"]:
        if comp.get("type") == "MainRootUI":
            comp["fields"]["m_DecorateUI"] = "Content/DecorateUI"
    with open(path, "w", encoding="utf-8") as out:
        out.write(json.dumps(root, ensure_ascii=False, indent=1) + "\n")


def save_dialog():
    d = dialog("DecorateSaveDialog", {"m_BtnCancel": "Content/BtnCancel", "m_BtnSave": "Content/BtnSave"}, [860, 720], [
        ribbon("温馨提示"),
        img("Card", COMMON + "list_item.png", [220, 220], [0, 140], sliced=True,
            children=[img("Icon", ICON + "4001.png", [180, 180], [0, 0], preserve=True)]),
        label("Body", "小屋的新装扮还没有保存，\n要保存吗？", [760, 150], [0, -60], 42, "#8A5A3C"),
        button("BtnCancel", COMMON + "btn_secondary.png", [320, 130], [-180, -230], "不保存", edge="#4C9FD6CC"),
        button("BtnSave", COMMON + "btn_primary.png", [320, 130], [180, -230], "保存"),
    ], close=False)
    os.makedirs(os.path.join(ASSETS, "Decorate"), exist_ok=True)
    with open(os.path.join(ASSETS, "Decorate", "DecorateSaveDialog.prefab"), "w", encoding="utf-8") as out:
        out.write(json.dumps(d, ensure_ascii=False, indent=1) + "\n")


if __name__ == "__main__":
    patch_root()
    save_dialog()
