#!/usr/bin/env python3
"""Writes the profile dialogs: their small pictures (art/profile/*.svg, rendered by
`render.sh profile` into assets/Assets/UI/Setting/) and their layouts (the settings, name and
avatar dialogs with their hints in assets/Assets/UI/Setting/, the sign-in card in
assets/Assets/UI/SignIn/), built from the dialog parts of make_dialogs.py and the UI kit."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_dialogs import COMMON, button, img, label, ribbon  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(REPO, "art", "profile")
UI = os.path.join(REPO, "assets", "Assets", "UI")
SETTING = "Assets/UI/Setting/"

OUTLINE = 'stroke="#5A3D2B" stroke-opacity="0.7"'
LIGHT_OUTLINE = 'stroke="#5A3D2B" stroke-opacity="0.6"'

# ------------------------------------------------------------------------------ pictures

PICTURES = {
    # A locked avatar: a dim veil over the portrait and a grey padlock in its middle.
    "head_lock": (200, 200, f"""
  <circle cx="100" cy="100" r="93" fill="#5A3D2B" fill-opacity="0.42"/>
  <circle cx="100" cy="100" r="93" fill="#B8B2AA" fill-opacity="0.30"/>
  <path d="M 76,100 L 76,82 A 24,24 0 0 1 124,82 L 124,100" fill="none" {OUTLINE} stroke-width="22"
        stroke-linecap="round"/>
  <path d="M 76,100 L 76,82 A 24,24 0 0 1 124,82 L 124,100" fill="none" stroke="#948D84" stroke-width="13"
        stroke-linecap="round"/>
  <path d="M 79,84 A 21,21 0 0 1 96,62" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="4"
        stroke-linecap="round"/>
  <rect x="62" y="96" width="76" height="62" rx="16" fill="#948D84"/>
  <rect x="62" y="96" width="76" height="55" rx="16" fill="#D3CDC5"/>
  <ellipse cx="84" cy="106" rx="14" ry="4.5" fill="#FFFFFF" fill-opacity="0.6"/>
  <circle cx="100" cy="120" r="8" fill="#5A3D2B" fill-opacity="0.7"/>
  <rect x="96.5" y="122" width="7" height="16" rx="3.5" fill="#5A3D2B" fill-opacity="0.7"/>
  <rect x="62" y="96" width="76" height="62" rx="16" fill="none" {OUTLINE} stroke-width="5"/>"""),
    # The chosen avatar: a green ring round the portrait and a tick badge at the lower right.
    "head_select": (200, 200, f"""
  <circle cx="100" cy="100" r="93" fill="none" {OUTLINE} stroke-width="16"/>
  <circle cx="100" cy="100" r="93" fill="none" stroke="#7ED957" stroke-width="9"/>
  <circle cx="160" cy="162" r="28" fill="#5DB83B"/>
  <circle cx="160" cy="159" r="28" fill="#7ED957"/>
  <ellipse cx="152" cy="146" rx="10" ry="5" fill="#FFFFFF" fill-opacity="0.4"/>
  <path d="M 146,160 L 156,170 L 174,150" fill="none" stroke="#3F8A2A" stroke-opacity="0.55" stroke-width="12"
        stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M 146,160 L 156,170 L 174,150" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"
        stroke-linejoin="round"/>
  <circle cx="160" cy="162" r="28" fill="none" {OUTLINE} stroke-width="4"/>"""),
    # The edit mark beside the name and on the avatar: a pencil on an orange disc.
    "icon_edit": (72, 72, f"""
  <circle cx="36" cy="39" r="30" fill="#E07B1F"/>
  <circle cx="36" cy="35" r="30" fill="#FF9F43"/>
  <ellipse cx="28" cy="16" rx="11" ry="5" fill="#FFFFFF" fill-opacity="0.35"/>
  <g transform="rotate(45 36 36)">
    <rect x="29" y="12" width="14" height="34" rx="3" fill="#FFF6E9"/>
    <rect x="29" y="12" width="14" height="8" rx="3" fill="#FF5A5F"/>
    <path d="M 29,46 L 43,46 L 36,58 Z" fill="#F3D9B5"/>
    <path d="M 33.5,53 L 38.5,53 L 36,58 Z" fill="#8A5A3C"/>
    <path d="M 29,12 L 43,12 L 43,46 L 36,58 L 29,46 Z" fill="none" {LIGHT_OUTLINE} stroke-width="3"
          stroke-linejoin="round"/>
  </g>
  <circle cx="36" cy="37" r="30" fill="none" {OUTLINE} stroke-width="4"/>"""),
    # The music row's mark: two beamed notes.
    "icon_music": (96, 96, f"""
  <circle cx="48" cy="51" r="42" fill="#E8D2B4"/>
  <circle cx="48" cy="48" r="42" fill="#FFF6E9"/>
  <path d="M 38,64 L 38,28 L 66,22 L 66,58" fill="none" {LIGHT_OUTLINE} stroke-width="10" stroke-linejoin="round"/>
  <path d="M 38,64 L 38,28 L 66,22 L 66,58" fill="none" stroke="#FF9F43" stroke-width="6" stroke-linejoin="round"/>
  <path d="M 38,30 L 66,24" stroke="#FF9F43" stroke-width="9"/>
  <ellipse cx="31" cy="65" rx="10" ry="8" fill="#FF9F43" {LIGHT_OUTLINE} stroke-width="3"/>
  <ellipse cx="59" cy="59" rx="10" ry="8" fill="#FF9F43" {LIGHT_OUTLINE} stroke-width="3"/>
  <circle cx="48" cy="48" r="42" fill="none" {LIGHT_OUTLINE} stroke-width="4"/>"""),
    # The sound row's mark: a speaker with two waves.
    "icon_sound": (96, 96, f"""
  <circle cx="48" cy="51" r="42" fill="#E8D2B4"/>
  <circle cx="48" cy="48" r="42" fill="#FFF6E9"/>
  <path d="M 22,40 L 34,40 L 48,27 L 48,69 L 34,56 L 22,56 Z" fill="#7BC8F6" {LIGHT_OUTLINE} stroke-width="3.5"
        stroke-linejoin="round"/>
  <path d="M 56,38 A 13,13 0 0 1 56,58" fill="none" stroke="#4C9FD6" stroke-width="5.5" stroke-linecap="round"/>
  <path d="M 62,30 A 24,24 0 0 1 62,66" fill="none" stroke="#4C9FD6" stroke-width="5.5" stroke-linecap="round"/>
  <circle cx="48" cy="48" r="42" fill="none" {LIGHT_OUTLINE} stroke-width="4"/>"""),
}


def write_pictures():
    os.makedirs(ART, exist_ok=True)
    for name, (w, h, body) in PICTURES.items():
        with open(os.path.join(ART, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                      f'{body}\n</svg>\n')


# ------------------------------------------------------------------------------ layouts

def plain_close():
    """The plain close button of the guarded dialogs (a Button without press feedback)."""
    return img("BtnClose", COMMON + "btn_close.png", [100, 104], [-20, -20], anchor="top-right", ray=True,
               extra=[{"type": "Button"}])


def touch(name, size, pos, children, anchor=None, pivot=None):
    """An invisible touch-effect button carrying its own pictures."""
    o = img(name, None, size, pos, color="#FFFFFF00", ray=True, anchor=anchor, pivot=pivot,
            extra=[{"type": "Button"}, {"type": "ButtonTouchEffect"}])
    o["children"] = children
    return o


def panel(typ, fields, size, children, continue_hint=True, hint="点击关闭按钮返回", pos_y=40, dim="#2E1E1499",
          hint_gap=70):
    f = {"ShowType": 2, "UiType": 2, "m_Content": "Content", "m_CanvasGroup": ""}
    f.update(fields)
    content = img("Content", COMMON + "dialog_frame.png", size, [0, pos_y], sliced=True, ray=True, children=children)
    top = [img("Backdrop", COMMON + "backdrop.png", [0, 0], [0, 0], color=dim, anchor="stretch", ray=True),
           content]
    if continue_hint:
        top.append(label("Continue", hint, [700, 80], [0, pos_y - size[1] // 2 - hint_gap], 40, "#FFFFFFCC"))
    return {"name": typ, "rect": {"anchor": "stretch", "size": [0, 0]},
            "components": [{"type": "CanvasGroup"}, {"type": typ, "fields": f}], "children": top}


def guarded(typ, fields, size, children, **kw):
    """A dialog with the half-second close guard: plain close button and the hint."""
    f = {"m_BtnClose": "Content/BtnClose", "m_Continue": "Continue"}
    f.update(fields)
    return panel(typ, f, size, list(children) + [plain_close()], **kw)


def save(folder, name, o):
    os.makedirs(os.path.join(UI, folder), exist_ok=True)
    with open(os.path.join(UI, folder, name + ".prefab"), "w", encoding="utf-8") as out:
        out.write(json.dumps(o, ensure_ascii=False, indent=1) + "\n")


def switch_row(name, text, icon, y, field):
    return {"name": name + "Row", "rect": {"size": [720, 124], "pos": [0, y]}, "children": [
        img("Icon", SETTING + icon, [96, 96], [30, 0], anchor="left", pivot=[0, 0.5]),
        {"name": "Text", "rect": {"anchor": "left", "pivot": [0, 0.5], "size": [300, 100], "pos": [148, 0]},
         "components": [{"type": "Label", "text": text, "fontSize": 48, "color": "#8A5A3C", "align": "MiddleLeft",
                         "raycastTarget": False, "bold": True}]},
        touch(field, [176, 104], [-30, 0], [
            img("On", COMMON + "toggle_on.png", [0, 0], [0, 0], anchor="stretch"),
            img("Off", COMMON + "toggle_off.png", [0, 0], [0, 0], anchor="stretch") | {"active": False},
        ], anchor="right", pivot=[1, 0.5]),
    ]}


def link(name, text, x, y):
    return touch(name, [320, 80], [x, y], [label("Label", text, [320, 80], [0, 0], 38, "#4C9FD6", True)])


def setting():
    profile = img("Profile", COMMON + "list_item.png", [760, 250], [0, 330], sliced=True, children=[
        touch("BtnHead", [200, 200], [-250, 4], [
            img("ImgHead", None, [190, 190], [0, 0], preserve=True),
            img("Edit", SETTING + "icon_edit.png", [64, 64], [-10, 10], anchor="bottom-right"),
            img("ImgRed", COMMON + "red_point.png", [48, 48], [-12, -12], anchor="top-right") | {"active": False},
        ]),
        label("Caption", "我的名字", [420, 50], [110, 66], 32, "#A9805F"),
        touch("BtnName", [440, 104], [110, -6], [
            img("Plate", COMMON + "list_item.png", [0, 0], [0, 0], sliced=True, anchor="stretch",
                color="#FFF1DC"),
            {"name": "LabelName", "rect": {"anchor": "stretch", "size": [-110, 0], "pos": [-34, 4]},
             "components": [{"type": "Label", "text": "Player", "fontSize": 44, "color": "#8A5A3C",
                             "align": "MiddleCenter", "raycastTarget": False, "bold": True}]},
            img("Edit", SETTING + "icon_edit.png", [60, 60], [-24, 4], anchor="right", pivot=[1, 0.5]),
        ]),
        label("Tip", "点击头像或名字即可修改", [440, 46], [110, -84], 30, "#B8A58F"),
    ])
    save("Setting", "SettingDialog", guarded("SettingDialog", {
        "m_BtnHead": "Content/Profile/BtnHead", "m_ImgHead": "Content/Profile/BtnHead/ImgHead",
        "m_ImgRed": "Content/Profile/BtnHead/ImgRed", "m_BtnName": "Content/Profile/BtnName",
        "m_LabelName": "Content/Profile/BtnName/LabelName",
        "m_BtnMusic": "Content/MusicRow/BtnMusic", "m_CtnMusicOn": "Content/MusicRow/BtnMusic/On",
        "m_CtnMusicOff": "Content/MusicRow/BtnMusic/Off",
        "m_BtnSound": "Content/SoundRow/BtnSound", "m_CtnSoundOn": "Content/SoundRow/BtnSound/On",
        "m_CtnSoundOff": "Content/SoundRow/BtnSound/Off",
        "m_BtnCdk": "Content/BtnCdk", "m_LabelVersion": "Content/LabelVersion",
        "m_BtnTerms": "Content/BtnTerms", "m_BtnPrivacy": "Content/BtnPrivacy"}, [880, 1060], [
            ribbon("设置"),
            profile,
            switch_row("Music", "音乐", "icon_music.png", 130, "BtnMusic"),
            switch_row("Sound", "音效", "icon_sound.png", 0, "BtnSound"),
            img("Line", None, [700, 4], [0, -82], color="#E8D2B4"),
            button("BtnCdk", COMMON + "btn_secondary.png", [460, 136], [0, -180], "兑换码", edge="#4C9FD6CC"),
            link("BtnTerms", "《用户协议》", -170, -320),
            link("BtnPrivacy", "《隐私政策》", 170, -320),
            label("LabelVersion", "v", [400, 50], [0, -410], 32, "#A9805F"),
        ]))


def name_dialog():
    field = img("InputName", COMMON + "list_item.png", [680, 130], [0, 40], sliced=True, ray=True, extra=[
        {"type": "InputField", "characterLimit": 12,
         "fields": {"m_TextComponent": "Text", "m_Placeholder": "Placeholder", "m_Caret": "Caret"}}])
    field["children"] = [
        label("Placeholder", "请输入名字", [-40, 0], [0, 0], 46, "#B8B2AA", anchor="stretch"),
        label("Text", "", [-40, 0], [0, 0], 46, "#8A5A3C", anchor="stretch"),
        img("Caret", None, [4, 60], [0, 0], color="#8A5A3C"),
    ]
    # An emoji typed into the name is refused (the face has no glyph for it); the rule line
    # under the input then says why, in the warning colour.
    save("Setting", "NameDialog", guarded("NameDialog", {
        "m_InputName": "Content/InputName", "m_BtnSave": "Content/BtnSave", "m_LabelRule": "Content/Rule",
        "m_RefusedRule": "名字里不能用表情符号，换成文字吧", "m_RefusedRuleColor": "#FF5A5F"}, [860, 720], [
            ribbon("修改名字"),
            label("Hint", "给自己起个好听的名字吧", [700, 80], [0, 170], 44, "#8A5A3C"),
            field,
            label("Rule", "最多12个字，不能含有不文明的词语", [720, 50], [0, -60], 32, "#A9805F"),
            button("BtnSave", COMMON + "btn_primary.png", [400, 140], [0, -200], "保存"),
        ], hint_gap=130))  # the hint clears the version line of the settings card below


def name_hint():
    # Below the name editor's input and lightly dimmed, so the masked name stays in sight.
    save("Setting", "NameSaveHintDialog", panel("NameSaveHintDialog", {"m_BtnClose": "Content/BtnClose"}, [780, 470], [
        ribbon("提示"),
        label("Body", "名字里有不合适的词语，\n已经用“*”标出来了，\n换一个名字再保存吧。", [680, 200], [0, 30], 40,
              "#8A5A3C"),
        button("BtnClose", COMMON + "btn_primary.png", [340, 130], [0, -140], "知道了"),
    ], continue_hint=False, pos_y=-570, dim="#2E1E1440"))


def head_item():
    return {"name": "HeadItem", "rect": {"size": [180, 180], "pos": [0, 0]}, "active": False,
            "components": [{"type": "HeadItem", "fields": {
                "m_BtnClick": "BtnClick", "m_ImgIcon": "BtnClick/Icon", "m_ImgLock": "BtnClick/Lock",
                "m_ImgSelect": "BtnClick/Select", "m_ImgRed": "BtnClick/Red",
                "m_LockedTip": "这个头像还没解锁，集齐图鉴里的套装就能获得"}}],
            "children": [touch("BtnClick", [180, 180], [0, 0], [
                img("Icon", None, [168, 168], [0, 0], preserve=True),
                img("Lock", SETTING + "head_lock.png", [168, 168], [0, 0]) | {"active": False},
                img("Select", SETTING + "head_select.png", [184, 184], [0, 0]) | {"active": False},
                img("Red", COMMON + "red_point.png", [46, 46], [-6, -6], anchor="top-right") | {"active": False},
            ])]}


def head_dialog():
    grid = {"name": "List", "rect": {"anchor": "top", "pivot": [0.5, 1], "size": [780, 0], "pos": [0, 0]},
            "components": [{"type": "GridLayoutGroup", "cellSize": [180, 180], "spacing": [16, 24],
                            "constraint": "FixedColumnCount", "constraintCount": 4, "padding": [0, 0, 24, 24],
                            "childAlignment": "UpperCenter"},
                           {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}
    viewport = img("Viewport", COMMON + "list_item.png", [820, 490], [0, 85], sliced=True, ray=True,
                   children=[{"name": "Mask", "rect": {"anchor": "stretch", "size": [-20, -28], "pos": [0, 4]},
                              "components": [{"type": "Image", "color": "#FFFFFF00"}, {"type": "RectMask"},
                                             {"type": "ScrollRect", "horizontal": False, "vertical": True,
                                              "movementType": "Elastic",
                                              "fields": {"m_Content": "List", "m_Viewport": None}}],
                              "children": [grid]}])
    save_btn = touch("BtnSave", [400, 140], [0, -300], [
        img("ImgOn", COMMON + "btn_primary.png", [0, 0], [0, 0], sliced=True, anchor="stretch"),
        img("ImgOff", COMMON + "btn_disabled.png", [0, 0], [0, 0], sliced=True, anchor="stretch") | {"active": False},
        label("Label", "保存", [0, -30], [0, 8], 48, "#FFFFFF", True, "#948D84CC", anchor="stretch"),
    ])
    d = guarded("HeadSetSelectDialog", {
        "m_ListHead": "Content/Viewport/Mask", "m_HeadItemPrefab": "Templates/HeadItem",
        "m_BtnSave": "Content/BtnSave", "m_ImgOn": "Content/BtnSave/ImgOn",
        "m_ImgOff": "Content/BtnSave/ImgOff"}, [900, 980], [
            ribbon("更换头像"),
            label("Hint", "选一个喜欢的头像吧，未解锁的头像可在收集中获得", [800, 60], [0, 372], 32, "#A9805F"),
            viewport,
            save_btn,
        ])
    d["children"].append({"name": "Templates", "rect": {"size": [0, 0], "pos": [0, 0]}, "active": False,
                          "children": [head_item()]})
    save("Setting", "HeadSetSelectDialog", d)


def head_hint():
    save("Setting", "HeadSaveHintDialog", panel("HeadSaveHintDialog", {
        "m_BtnQuit": "Content/BtnQuit", "m_BtnSave": "Content/BtnSave"}, [800, 600], [
            ribbon("提示"),
            label("Body", "新头像还没有保存，\n要保存后再离开吗？", [700, 200], [0, 60], 44, "#8A5A3C"),
            button("BtnQuit", COMMON + "btn_secondary.png", [320, 136], [-180, -180], "不保存", edge="#4C9FD6CC"),
            button("BtnSave", COMMON + "btn_primary.png", [320, 136], [180, -180], "保存"),
        ], continue_hint=False, pos_y=60))


def sign_in():
    d = panel("SignInDialog", {"m_BtnClose": "Content/BtnClose"}, [860, 720], [
        ribbon("每日签到"),
        img("Card", COMMON + "list_item.png", [300, 300], [0, 70], sliced=True,
            children=[img("Icon", "Assets/Texture/Head/9001.png", [250, 250], [0, 0], preserve=True)]),
        label("Body", "签到活动即将开放", [720, 70], [0, -140], 46, "#8A5A3C", True),
        label("Sub", "每天来看看猫咪，就有礼物可以领哦", [760, 60], [0, -215], 36, "#A9805F"),
        button("BtnClose", COMMON + "btn_close.png", [100, 104], [-20, -20], anchor="top-right", sliced=False),
    ], continue_hint=False)
    save("SignIn", "SignInDialog", d)


if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] != "--layouts-only":
        write_pictures()
    setting()
    name_dialog()
    name_hint()
    head_dialog()
    head_hint()
    sign_in()
