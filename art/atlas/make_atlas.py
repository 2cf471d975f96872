#!/usr/bin/env python3
"""Writes the collection atlas: its pictures (art/atlas/*.svg, rendered by `tools/art/render.sh
atlas` into assets/Assets/UI/Atlas/) and the layouts of the atlas panel and its three small
dialogs (assets/Assets/UI/Decorate/AtlasUI.prefab, DecorateInfoDialog.prefab,
DecorateGroupInfoDialog.prefab, DecorateGroupRewardDialog.prefab).

The pictures follow the style sheet (art/README.md): 5-6 px outlines in #5A3D2B at 60-70 %,
one bottom edge per face, a soft shadow below. Run from anywhere; output is repeatable."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PREFABS = os.path.join(ROOT, "assets", "Assets", "UI", "Decorate")
COMMON = "Assets/UI/Common/"
ATLAS = "Assets/UI/Atlas/"

BROWN = "#8A5A3C"
OUTLINE = "#5A3D2B"

# ---------------------------------------------------------------------------------------------
# Pictures

SLICES = {
    "pill_on.png": [40, 34, 40, 46],
    "pill_off.png": [40, 34, 40, 46],
    "select_frame.png": [40, 40, 40, 40],
    "tag.png": [28, 22, 28, 30],
}


def svg(w, h, body, note):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- {note} -->\n'
            '  <defs>\n'
            '    <filter id="blur" x="-20%" y="-20%" width="140%" height="150%"><feGaussianBlur stdDeviation="2.5"/></filter>\n'
            '  </defs>\n'
            f'{body}</svg>\n')


def pill(face, edge, note, hl=0.3):
    # 120 x 96: face 108 x 70 on a 10 px bottom edge, radius 32.
    body = (f'  <rect x="8" y="12" width="104" height="80" rx="32" fill="{OUTLINE}" fill-opacity="0.2" filter="url(#blur)"/>\n'
            f'  <rect x="6" y="5" width="108" height="80" rx="32" fill="{edge}"/>\n'
            f'  <rect x="6" y="5" width="108" height="70" rx="32" fill="{face}"/>\n'
            f'  <rect x="26" y="13" width="68" height="14" rx="7" fill="#FFFFFF" fill-opacity="{hl}"/>\n'
            f'  <rect x="6" y="5" width="108" height="80" rx="32" fill="none" stroke="{OUTLINE}" stroke-opacity="0.7" stroke-width="5"/>\n')
    return svg(120, 96, body, note)


def select_frame():
    body = ('  <rect x="7" y="7" width="106" height="106" rx="30" fill="none" stroke="#FFFFFF" stroke-opacity="0.9" stroke-width="14"/>\n'
            '  <rect x="7" y="7" width="106" height="106" rx="30" fill="none" stroke="#FF9F43" stroke-width="9"/>\n'
            '  <rect x="2.5" y="2.5" width="115" height="115" rx="34" fill="none" stroke="#5A3D2B" stroke-opacity="0.6" stroke-width="3"/>\n'
            '  <rect x="11.5" y="11.5" width="97" height="97" rx="26" fill="none" stroke="#E07B1F" stroke-opacity="0.8" stroke-width="2"/>\n')
    return svg(120, 120, body, "9-slice ring of the equipped decoration in the atlas grid.")


def tag():
    body = ('  <rect x="4" y="4" width="92" height="48" rx="22" fill="#5DB83B"/>\n'
            '  <rect x="4" y="4" width="92" height="42" rx="21" fill="#7ED957"/>\n'
            '  <rect x="18" y="9" width="64" height="9" rx="4.5" fill="#FFFFFF" fill-opacity="0.35"/>\n'
            '  <rect x="4" y="4" width="92" height="48" rx="22" fill="none" stroke="#5A3D2B" stroke-opacity="0.6" stroke-width="3.5"/>\n')
    return svg(100, 56, body, "9-slice green tag: the equipped mark's label.")


def lock():
    # A padlock: wood-grey shackle, grey body with a brown keyhole, a cream highlight.
    body = ('  <ellipse cx="48" cy="98" rx="30" ry="5" fill="#5A3D2B" fill-opacity="0.22" filter="url(#blur)"/>\n'
            '  <path d="M 27,50 L 27,35 A 21,21 0 0 1 69,35 L 69,50" fill="none" stroke="#5A3D2B" stroke-opacity="0.7" stroke-width="17" stroke-linecap="round"/>\n'
            '  <path d="M 27,50 L 27,35 A 21,21 0 0 1 69,35 L 69,50" fill="none" stroke="#948D84" stroke-width="10" stroke-linecap="round"/>\n'
            '  <path d="M 31,34 A 17,17 0 0 1 46,18" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="3" stroke-linecap="round"/>\n'
            '  <rect x="13" y="45" width="70" height="50" rx="14" fill="#948D84"/>\n'
            '  <rect x="13" y="45" width="70" height="43" rx="14" fill="#D6D0C8"/>\n'
            '  <rect x="22" y="51" width="40" height="8" rx="4" fill="#FFFFFF" fill-opacity="0.6"/>\n'
            '  <circle cx="48" cy="66" r="7" fill="#5A3D2B" fill-opacity="0.75"/>\n'
            '  <path d="M 45,68 L 43.5,80 L 52.5,80 L 51,68 Z" fill="#5A3D2B" fill-opacity="0.75"/>\n'
            '  <rect x="13" y="45" width="70" height="50" rx="14" fill="none" stroke="#5A3D2B" stroke-opacity="0.7" stroke-width="5"/>\n')
    return svg(96, 104, body, "Padlock of a decoration not owned yet.")


def info():
    # Round blue button with a white "i".
    body = ('  <circle cx="42" cy="48" r="34" fill="#5A3D2B" fill-opacity="0.22" filter="url(#blur)"/>\n'
            '  <circle cx="42" cy="46" r="36" fill="#4C9FD6"/>\n'
            '  <circle cx="42" cy="40" r="36" fill="#7BC8F6"/>\n'
            '  <ellipse cx="42" cy="16" rx="18" ry="5" fill="#FFFFFF" fill-opacity="0.35"/>\n'
            '  <circle cx="42" cy="24" r="7" fill="#FFFFFF"/>\n'
            '  <rect x="35.5" y="35" width="13" height="27" rx="6.5" fill="#FFFFFF"/>\n'
            '  <path d="M 6,43 A 36,36 0 1 1 78,43 A 36,36 0 1 1 6,43 Z" fill="none" stroke="#5A3D2B" stroke-opacity="0.7" stroke-width="5"/>\n')
    return svg(84, 88, body, "Round info button of a collection group.")


def gift():
    # A small gift box for the reward button.
    body = ('  <ellipse cx="40" cy="76" rx="28" ry="5" fill="#5A3D2B" fill-opacity="0.2" filter="url(#blur)"/>\n'
            '  <rect x="12" y="34" width="56" height="40" rx="7" fill="#FF5A5F"/>\n'
            '  <rect x="12" y="34" width="56" height="34" rx="7" fill="#FF7A7E"/>\n'
            '  <rect x="34" y="34" width="12" height="40" fill="#FFE08A"/>\n'
            '  <rect x="8" y="24" width="64" height="16" rx="6" fill="#FF7A7E"/>\n'
            '  <rect x="34" y="24" width="12" height="16" fill="#FFE08A"/>\n'
            '  <path d="M 40,24 C 30,10 16,14 22,22 C 26,26 34,25 40,24 Z M 40,24 C 50,10 64,14 58,22 C 54,26 46,25 40,24 Z" fill="#FFE08A" stroke="#5A3D2B" stroke-opacity="0.6" stroke-width="3"/>\n'
            '  <rect x="12" y="34" width="56" height="40" rx="7" fill="none" stroke="#5A3D2B" stroke-opacity="0.65" stroke-width="4"/>\n'
            '  <rect x="8" y="24" width="64" height="16" rx="6" fill="none" stroke="#5A3D2B" stroke-opacity="0.65" stroke-width="4"/>\n')
    return svg(80, 84, body, "Gift box on a group's reward button.")


def disc():
    return svg(64, 64, '  <circle cx="32" cy="32" r="31" fill="#FFFFFF"/>\n', "White disc, tinted in the layouts (a locked member's veil).")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            old = fh.read()
    if old != text:
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)


def pictures():
    write(os.path.join(HERE, "pill_on.svg"), pill("#FF9F43", "#E07B1F", "9-slice orange pill: the chosen tab and type button."))
    write(os.path.join(HERE, "pill_off.svg"), pill("#FFFDF8", "#E8D2B4", "9-slice cream pill: a tab or type button not chosen.", 0.7))
    write(os.path.join(HERE, "select_frame.svg"), select_frame())
    write(os.path.join(HERE, "tag.svg"), tag())
    write(os.path.join(HERE, "lock.svg"), lock())
    write(os.path.join(HERE, "btn_info.svg"), info())
    write(os.path.join(HERE, "gift.svg"), gift())
    write(os.path.join(HERE, "disc.svg"), disc())
    write(os.path.join(HERE, "slices.json"), json.dumps(SLICES, indent=2) + "\n")


# ---------------------------------------------------------------------------------------------
# Layouts

def node(name, size, pos, components=None, children=None, anchor=None, pivot=None, active=None):
    r = {"size": size, "pos": pos}
    if anchor:
        r["anchor"] = anchor
    if pivot:
        r["pivot"] = pivot
    o = {"name": name, "rect": r}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def image(sprite=None, sliced=False, color=None, ray=False, preserve=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    if color:
        c["color"] = color
    if not ray:
        c["raycastTarget"] = False
    if preserve:
        c["preserveAspect"] = True
    return c


def text(t, fs, color=BROWN, bold=False, align="MiddleCenter", outline=None, wrap=False):
    c = {"type": "Label", "text": t, "fontSize": fs, "color": color, "align": align, "raycastTarget": False}
    if bold:
        c["bold"] = True
    if outline:
        c["outline"] = {"color": outline, "width": 4}
    if wrap:
        c["wrap"] = True
    return c


def label(name, t, fs, size, pos, **kw):
    anchor = kw.pop("anchor", None)
    return node(name, size, pos, [text(t, fs, **kw)], anchor=anchor)


def img(name, sprite, size, pos, sliced=False, color=None, children=None, anchor=None, preserve=False, active=None):
    return node(name, size, pos, [image(sprite, sliced, color, preserve=preserve)], children, anchor=anchor, active=active)


def touch_button(name, sprite, size, pos, children=None, sliced=False, anchor=None, color=None):
    return node(name, size, pos, [image(sprite, sliced, color, ray=True), {"type": "Button"}, {"type": "ButtonTouchEffect"}],
                children, anchor=anchor)


def ribbon(title, width=560):
    return img("Ribbon", COMMON + "dialog_ribbon.png", [width, 150], [0, 10], sliced=True, anchor="top",
               children=[label("Title", title, 66, [0, -40], [0, 12], color="#FFFFFF", bold=True, outline="#7E5234",
                               anchor="stretch")])


def save(name, o):
    os.makedirs(PREFABS, exist_ok=True)
    write(os.path.join(PREFABS, name + ".prefab"), json.dumps(o, ensure_ascii=False, indent=1) + "\n")


def scroll_list(name, size, pos, layout, padding):
    """A vertical scroll list: the viewport clips and catches drags; Content grows with its entries."""
    content = node("Content", [0, 0], [0, 0], [dict(layout, padding=padding), {"type": "ContentSizeFitter"}],
                   anchor="top-stretch", pivot=[0.5, 1])
    return node(name, size, pos, [image(None, color="#FFFFFF00", ray=True), {"type": "RectMask"},
                                  {"type": "ScrollRect", "vertical": True, "movementType": "Elastic",
                                   "fields": {"m_Content": "Content", "m_Viewport": None}}], [content])


def tab(name, title, x):
    looks = []
    for look, sprite, color in (("On", "pill_on.png", "#FFFFFF"), ("Off", "pill_off.png", BROWN)):
        looks.append(img(look, ATLAS + sprite, [0, 0], [0, 0], sliced=True, anchor="stretch", children=[
            label("Label", title, 52, [0, -24], [0, 6], color=color, bold=True,
                  outline="#E07B1FCC" if look == "On" else None, anchor="stretch")]))
    return node(name, [450, 132], [x, 0], [image(None, color="#FFFFFF00", ray=True), {"type": "Button"},
                                          {"type": "ButtonTouchEffect"}], looks)


def type_button():
    return node("AtlasDecorateTypeItem", [146, 100], [0, 0], [
        image(None, color="#FFFFFF00", ray=True), {"type": "Button"}, {"type": "ButtonTouchEffect"},
        {"type": "AtlasDecorateTypeItem",
         "fields": {"m_BtnClick": "", "m_ImgOn": "On", "m_ImgOff": "Off", "m_LabelType": "Label"}}], [
        img("Off", ATLAS + "pill_off.png", [0, 0], [0, 0], sliced=True, anchor="stretch"),
        img("On", ATLAS + "pill_on.png", [0, 0], [0, 0], sliced=True, anchor="stretch", active=False),
        label("Label", "猫猫", 36, [0, -22], [0, 5], bold=True, anchor="stretch"),
    ], active=False)


def decorate_item():
    # One cell of the decorations grid: a grey card, the cream card when owned, the icon, and the
    # lock veil or the equipped ring on top.
    return node("AtlasDecorateItem", [206, 206], [0, 0], [
        image(None, color="#FFFFFF00", ray=True), {"type": "Button"}, {"type": "ButtonTouchEffect"},
        {"type": "AtlasDecorateItem", "fields": {"m_BtnClick": "", "m_ImgBg": "Bg", "m_ImgIcon": "Icon",
                                                 "m_CtnSelect": "Select", "m_CtnLock": "Lock"}}], [
        img("Base", COMMON + "list_item.png", [0, 0], [0, 0], sliced=True, color="#D2CBC2", anchor="stretch"),
        img("Bg", COMMON + "list_item.png", [0, 0], [0, 0], sliced=True, anchor="stretch"),
        img("Icon", None, [176, 176], [0, 4], preserve=True),
        node("Lock", [0, 0], [0, 0], anchor="stretch", children=[
            img("Veil", COMMON + "list_item.png", [-10, -12], [0, 4], sliced=True, color="#8F877DA6", anchor="stretch"),
            img("Padlock", ATLAS + "lock.png", [77, 83], [0, 0]),
        ], active=False),
        node("Select", [0, 0], [0, 0], anchor="stretch", children=[
            img("Ring", ATLAS + "select_frame.png", [6, 2], [0, 3], sliced=True, anchor="stretch"),
            # The tag rides the card's bottom edge; the grid's row gap leaves it room below.
            img("Tag", ATLAS + "tag.png", [128, 50], [0, 20], sliced=True, anchor="bottom", children=[
                label("Label", "使用中", 28, [0, -8], [0, 3], color="#FFFFFF", bold=True, outline="#3F8A2ACC",
                      anchor="stretch")]),
        ], active=False),
    ], active=False)


def member_item():
    # One member icon of a group entry; a grey disc and a small padlock over a member not owned.
    return node("AtlasGroupItem", [118, 118], [0, 0], [
        {"type": "AtlasGroupItem", "fields": {"m_ImgIcon": "Icon", "m_ImgLock": "Lock"}}], [
        img("Icon", None, [118, 118], [0, 0], preserve=True),
        node("Lock", [0, 0], [0, 0], anchor="stretch", children=[
            img("Dim", ATLAS + "disc.png", [108, 108], [0, 0], color="#6F675E8C"),
            img("Padlock", ATLAS + "lock.png", [48, 52], [0, 0]),
        ], active=False),
    ], active=False)


def group_item():
    # One collection group: name and info button, the member icons, the counter and the reward button.
    return node("AtlasDecorateGroupItem", [930, 300], [0, 0], [
        {"type": "AtlasDecorateGroupItem", "fields": {
            "m_LabelName": "Name", "m_CtnGroup": "Members", "m_GroupItemPrefab": "Templates/AtlasGroupItem",
            "m_BtnInfo": "BtnInfo", "m_BtnReward": "BtnReward", "m_LabelReward": "BtnReward/Label",
            "m_ImgRewardOn": "BtnReward/On", "m_ImgRewardDone": "BtnReward/Done", "m_LabelNum": "Num",
            "m_ImgRedPoint": "BtnReward/RedPoint"}}], [
        img("Card", COMMON + "list_item.png", [0, 0], [0, 0], sliced=True, anchor="stretch"),
        img("NameBand", ATLAS + "pill_off.png", [330, 84], [-262, 88], sliced=True, color="#F6E7D2"),
        label("Name", "套装", 44, [300, 70], [-272, 92], bold=True),
        touch_button("BtnInfo", ATLAS + "btn_info.png", [76, 80], [-52, 90]),
        node("Members", [660, 130], [-100, -50], [{"type": "HorizontalLayoutGroup", "spacing": 10,
                                                  "childAlignment": "MiddleLeft", "padding": [6, 0, 0, 0]}]),
        label("Num", "0/0", 46, [220, 64], [328, 94], bold=True),
        touch_button("BtnReward", COMMON + "btn_secondary.png", [226, 132], [328, -34], sliced=True, children=[
            img("On", COMMON + "btn_primary.png", [0, 0], [0, 0], sliced=True, anchor="stretch", active=False),
            # A reward already taken: grey, so it no longer looks like a set still to finish (blue).
            img("Done", COMMON + "btn_disabled.png", [0, 0], [0, 0], sliced=True, anchor="stretch", active=False),
            img("Gift", ATLAS + "gift.png", [52, 55], [-98, 44]),
            label("Label", "奖励", 40, [0, -30], [12, 8], color="#FFFFFF", bold=True, outline="#5A3D2B99",
                  anchor="stretch"),
            img("RedPoint", COMMON + "red_point.png", [48, 48], [-8, -6], anchor="top-right", active=False),
        ]),
        node("Templates", [0, 0], [0, 0], children=[member_item()], active=False),
    ], active=False)


def atlas():
    w, h = 1000, 1680
    top = h // 2
    tabs_y = top - 178
    down = node("CtnBtnDown", [w, 132], [0, tabs_y])
    up = node("CtnBtnUp", [w, 132], [0, tabs_y], children=[tab("BtnDecorate", "装扮", -212), tab("BtnGroup", "套装", 212)])
    # The group tab starts under the lower parent; the panel moves the tabs as they are chosen.
    up["children"], down["children"] = [up["children"][0]], [up["children"][1]]
    panel_top, panel_bottom = tabs_y - 80, -top + 28
    types = node("Types", [940, 110], [0, tabs_y - 160], [{"type": "HorizontalLayoutGroup", "spacing": 10,
                                                           "childAlignment": "MiddleCenter"}])
    list_top = tabs_y - 228
    list_bottom = -top + 40
    deco_list = scroll_list("List", [940, list_top - list_bottom], [0, (list_top + list_bottom) / 2],
                            {"type": "GridLayoutGroup", "cellSize": [206, 206], "spacing": [18, 30],
                             "constraint": "FixedColumnCount", "constraintCount": 4, "childAlignment": "UpperCenter"},
                            [0, 0, 16, 24])
    group_top = tabs_y - 100
    group_list = scroll_list("List", [960, group_top - list_bottom], [0, (group_top + list_bottom) / 2],
                             {"type": "VerticalLayoutGroup", "spacing": 22, "childAlignment": "UpperCenter"},
                             [0, 0, 12, 24])
    card = img("Content", COMMON + "dialog_frame.png", [w, h], [0, -30], sliced=True, children=[
        ribbon("收藏图鉴", 600),
        down,
        img("Panel", COMMON + "list_item.png", [w - 40, panel_top - panel_bottom], [0, (panel_top + panel_bottom) // 2],
            sliced=True, color="#F7EAD8"),
        up,
        node("CtnDecorate", [w, h], [0, 0], children=[types, deco_list]),
        node("CtnGroup", [w, h], [0, 0], children=[group_list], active=False),
        img("GroupRedPoint", COMMON + "red_point.png", [52, 52], [400, tabs_y + 44], active=False),
        touch_button("BtnClose", COMMON + "btn_close.png", [100, 104], [-16, -16], anchor="top-right"),
    ])
    card["components"][0]["raycastTarget"] = True
    fields = {
        "ShowType": 2, "UiType": 1, "m_Content": "Content", "m_CanvasGroup": "",
        "m_BtnClose": "Content/BtnClose",
        "m_CtnDecorate": "Content/CtnDecorate", "m_ListDecorate": "Content/CtnDecorate/List",
        "m_AtlasDecorateItemPrefab": "Templates/AtlasDecorateItem",
        "m_CtnDecorateType": "Content/CtnDecorate/Types", "m_BtnDecorTypePrefab": "Templates/AtlasDecorateTypeItem",
        "m_CtnGroup": "Content/CtnGroup", "m_ListDecorateGroup": "Content/CtnGroup/List",
        "m_AtlasDecorateGroupItemPrefab": "Templates/AtlasDecorateGroupItem",
        "m_BtnDecorate": "Content/CtnBtnUp/BtnDecorate", "m_DecorateOn": "Content/CtnBtnUp/BtnDecorate/On",
        "m_DecorateOff": "Content/CtnBtnUp/BtnDecorate/Off",
        "m_BtnGroup": "Content/CtnBtnDown/BtnGroup", "m_GroupOn": "Content/CtnBtnDown/BtnGroup/On",
        "m_GroupOff": "Content/CtnBtnDown/BtnGroup/Off",
        "m_CtnBtnUp": "Content/CtnBtnUp", "m_CtnBtnDown": "Content/CtnBtnDown",
        "m_ImgDecorateGroupRedPoint": "Content/GroupRedPoint",
    }
    save("AtlasUI", {
        "name": "AtlasUI", "rect": {"anchor": "stretch", "size": [0, 0]},
        "components": [{"type": "CanvasGroup"}, {"type": "AtlasUI", "fields": fields}],
        "children": [
            img("Backdrop", COMMON + "backdrop.png", [0, 0], [0, 0], color="#2E1E1499", anchor="stretch")
            | {"components": [image(COMMON + "backdrop.png", color="#2E1E1499", ray=True)]},
            card,
            node("Templates", [0, 0], [0, 0], children=[type_button(), decorate_item(), group_item()], active=False),
        ]})


def info_dialog(typ, title, id_field, sub=None):
    """A small card that names a decoration or a group; a tap anywhere closes it."""
    kids = [
        ribbon(title),
        img("Card", COMMON + "list_item.png", [400, 400], [0, 130], sliced=True,
            children=[img("Icon", None, [340, 340], [0, 4], preserve=True)]),
        label("Name", "", 60, [740, 90], [0, -140], bold=True),
        label("Desc", "", 40, [700, 150], [0, -260], color="#A9805F", wrap=True),
    ]
    if sub:
        kids.insert(1, label("Sub", sub, 38, [700, 60], [0, 365], color="#7ED957", bold=True))
    fields = {"ShowType": 2, "UiType": 2, "m_Content": "Content", "m_CanvasGroup": "", "m_BtnMaskClose": "Mask",
              "m_LabelName": "Content/Name", "m_ImgIcon": "Content/Card/Icon", "m_LabelDesc": "Content/Desc",
              "m_CtnContinue": "Continue"}
    if sub:
        fields["m_LabelSub"] = "Content/Sub"
    save(typ, {"name": typ, "rect": {"anchor": "stretch", "size": [0, 0]},
               "components": [{"type": "CanvasGroup"}, {"type": typ, "fields": fields}],
               "children": [
                   node("Mask", [0, 0], [0, 0], [image(COMMON + "backdrop.png", color="#2E1E1499", ray=True),
                                                 {"type": "Button"}], anchor="stretch"),
                   img("Content", COMMON + "dialog_frame.png", [820, 940], [0, 60], sliced=True, children=kids),
                   label("Continue", "点击任意位置关闭", 40, [700, 80], [0, 60 - 470 - 70], color="#FFFFFFCC"),
               ]})


if __name__ == "__main__":
    pictures()
    atlas()
    info_dialog("DecorateInfoDialog", "装扮详情", "m_DecorateId")
    info_dialog("DecorateGroupInfoDialog", "套装详情", "m_GroupId")
    info_dialog("DecorateGroupRewardDialog", "套装奖励", "m_GroupId", sub="集齐套装即可领取")
