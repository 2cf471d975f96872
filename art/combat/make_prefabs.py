#!/usr/bin/env python3
"""Writes the combat screen's panel layouts (assets/Assets/UI/Game/*.prefab).

The layouts are data; this script keeps their shared pieces (buttons, cards, the drawn
stand-in cat) in one place. Run it from the repository root after changing a layout."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets/Assets/UI/Game")
CAT_PARTS = os.path.join(ROOT, "assets/Assets/Spine/Cat/parts.json")

BROWN = "#8A5A3C"
CREAM = "#FFF6E9"
OUTLINE = "#5A3D2BB0"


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


def image(sprite=None, color=None, sliced=False, raycast=None, preserve=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    if raycast is not None:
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


def text_node(name, text, size, rect, **kw):
    return node(name, rect, [label(text, size, **kw)])


def button(name, rect, sprite, text=None, text_size=48, edge="#E07B1F", touch=True, extra_children=None):
    comps = [image(sprite, sliced=sprite.endswith(("btn_primary.png", "btn_secondary.png", "btn_disabled.png"))),
             {"type": "Button"}]
    if touch:
        comps.append({"type": "ButtonTouchEffect"})
    children = []
    if text:
        children.append(text_node("Label", text, text_size, {"anchor": "stretch", "size": [0, -30], "pos": [0, 8]},
                                  color="#FFFFFF", bold=True, outline=(edge + "CC", 4)))
    children += extra_children or []
    return node(name, rect, comps, children)


# Anchors at a parent's rear-cell pivot (0.5, 0.25), so that positions count from that pivot.
AT_REAR = {"anchorMin": [0.5, 0.25], "anchorMax": [0.5, 0.25]}


def stand_in(name="StandIn", at_rear=False):
    """The drawn cat of the orange coat, in the skeleton's frame: 75 x 150, pivot on the rear cell."""
    parts = json.load(open(CAT_PARTS))
    order = parts["draw_order"]
    kids = []
    for part in order:
        p = parts["parts"][part]
        w, h = p["w"] / 2, p["h"] / 2
        cx = (p["x"] + p["w"] / 2) / 2 - 37.5
        cy = (300 - (p["y"] + p["h"] / 2)) / 2 - 37.5
        kids.append(node(part, {"size": [w, h], "pos": [round(cx, 2), round(cy, 2)]},
                         [image(f"Assets/Spine/Cat/orange_tabby/{part}.png", raycast=False)]))
    rect = {"size": [75, 150], "pivot": [0.5, 0.25]}
    if at_rear:
        rect.update(AT_REAR)
    # Parts are placed from the stand-in's own pivot, so they anchor at it too.
    for k in kids:
        k["rect"].update(AT_REAR)
    return node(name, rect, None, kids)


def panel(name, component, fields, children, show_type=2, ui_type=2, backdrop=True):
    f = {"ShowType": show_type, "UiType": ui_type, "m_Content": "Content", "m_CanvasGroup": ""}
    f.update(fields)
    kids = []
    if backdrop:
        kids.append(node("Backdrop", {"anchor": "stretch", "size": [0, 0]},
                         [image("Assets/UI/Common/backdrop.png", color="#2E1E1499")]))
    kids += children
    return node(name, {"anchor": "stretch", "size": [0, 0]},
                [{"type": "CanvasGroup"}, {"type": component, "fields": f}], kids)


def card(title, size, children, pos=(0, 40)):
    return node("Content", {"size": list(size), "pos": list(pos)},
                [image("Assets/UI/Common/dialog_frame.png", sliced=True)],
                [node("Ribbon", {"anchor": "top", "size": [600, 150], "pos": [0, 10]},
                      [image("Assets/UI/Common/dialog_ribbon.png", sliced=True, raycast=False)],
                      [text_node("Title", title, 66, {"anchor": "stretch", "size": [0, -40], "pos": [0, 12]},
                                 color="#FFFFFF", bold=True, outline=("#7E5234", 4))])] + children)


def write(name, data):
    with open(os.path.join(OUT, name + ".prefab"), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- templates of the combat screen
cat_item = node("CatItem", {"size": [75, 150], "pivot": [0.5, 0.25]},
                [{"type": "CanvasGroup"},
                 {"type": "CombatCatItem", "fields": {
                     "m_CtnSelfRect": "", "m_CanvasGroup": "", "m_CtnCat": "Cat", "m_CtnCatRotation": "Cat/Rotation",
                     "m_CtnOffset": "Cat/Rotation/Offset", "m_CtnStandIn": "Cat/Rotation/Offset/StandIn",
                     "m_BtnClick": "Hit"}}],
                [node("Cat", {"size": [75, 150], "pivot": [0.5, 0.25], **AT_REAR}, None, [
                    # The half-turn spins about the cat's middle, so the turned cat keeps its cells.
                    node("Rotation", {"size": [75, 150], "pos": [0, 37.5], **AT_REAR}, None, [
                        node("Offset", {"size": [0, 0], "pos": [0, -37.5]}, None, [stand_in()])])]),
                 node("Hit", {"size": [75, 150], "pivot": [0.5, 0.25], **AT_REAR},
                      [image(color="#FFFFFF00"), {"type": "Button"}])],
                active=False)

block_item = node("BlockItem", {"size": [75, 150], "pivot": [0.5, 0.25]},
                  [{"type": "CanvasGroup"}, image(color="#FFFFFF00"), {"type": "Button"},
                   {"type": "CombatBlockItem", "fields": {
                       "m_CtnSelfRect": "", "m_CanvasGroup": "", "m_BtnClick": "", "m_CtnRotation": "Rotation"}}],
                  [node("Rotation", {"size": [75, 150], "pos": [0, 37.5], **AT_REAR},
                        [image("Assets/UI/Game/guide_block.png", raycast=False)])],
                  active=False)

target_item = node("TargetItem", {"size": [75, 150], "pivot": [0.5, 0.25], "scale": [0.8, 0.8, 1]}, None,
                   [node("spine_cat", {"size": [75, 150], "pivot": [0.5, 0.25], **AT_REAR}, None, [stand_in(at_rear=True)])],
                   active=False)

floor_tile = node("FloorTile", {"size": [75, 75]}, [image("Assets/UI/Game/floor_tile.png", raycast=False)], active=False)

PROP_NAMES = ["消除", "洗牌", "抓取", "翻转"]
prop_item = node("PropItem", {"size": [220, 270]},
                 [{"type": "CombatPropItem", "fields": {
                     "m_Icon": "Base/Icon", "m_BtnClick": "Base", "m_CtnName": "Names", "m_CtnPropCount": "Base/Count",
                     "m_LabelCount": "Base/Count/Label", "m_CtnAd": "Base/Ad", "m_CtnGuide": "Guide"}}],
                 [node("Base", {"size": [180, 190], "pos": [0, 30]},
                       [image("Assets/UI/Common/btn_round_base.png"), {"type": "Button"}, {"type": "ButtonTouchEffect"}],
                       [node("Icon", {"size": [120, 120], "pos": [0, 6]}, [image(raycast=False, preserve=True, color="#FFFFFF")]),
                        node("Count", {"size": [76, 60], "pos": [66, 66]},
                             [image("Assets/UI/Common/badge_count.png", sliced=True, raycast=False)],
                             [text_node("Label", "1", 36, {"anchor": "stretch", "size": [0, 0], "pos": [0, 2]},
                                        color="#FFFFFF", bold=True, outline=("#D63F45CC", 3))]),
                        node("Ad", {"size": [96, 64], "pos": [60, 66]},
                             [image("Assets/UI/Common/badge_video.png", raycast=False)], active=False)]),
                  node("Names", {"size": [220, 60], "pos": [0, -100]}, None,
                       [text_node(f"Name{i + 1}", n, 42, {"anchor": "stretch", "size": [0, 0]}, bold=True,
                                  color="#FFFFFF", outline=("#8A5A3CE0", 5)) for i, n in enumerate(PROP_NAMES)]),
                  node("Guide", {"size": [110, 130], "pos": [0, 250]},
                       [image("Assets/UI/Game/hand_hint.png", raycast=False)], active=False)],
                 active=False)

# ---------------------------------------------------------------- the combat screen
TARGETS = [node(f"Target{i}", {"size": [200, 200]}, [image(f"Assets/UI/Game/target_{i}.png", raycast=False)],
                active=(i == 1)) for i in range(1, 5)]

top = node("Top", {"anchor": "top-stretch", "size": [0, 250], "pivot": [0.5, 1]}, None, [
    node("Bar", {"anchor": "stretch", "size": [-40, -30], "pos": [0, -5]},
         [image("Assets/UI/Common/list_item.png", sliced=True, color="#FFFFFFE6", raycast=False)]),
    button("BtnPause", {"anchor": "top-left", "size": [140, 148], "pos": [110, -112]},
           "Assets/UI/Common/btn_round_base.png",
           extra_children=[node("Icon", {"size": [64, 64], "pos": [0, 8]},
                                [image("Assets/UI/Game/icon_pause.png", raycast=False)])]),
    text_node("LabelLevel", "第1关", 72, {"anchor": "top", "size": [520, 96], "pos": [-20, -78]}, bold=True,
              outline=("#FFF6E9", 4)),
    text_node("LabelTime", "当前用时：0秒", 38, {"anchor": "top", "size": [330, 56], "pos": [-190, -170]},
              align="MiddleRight"),
    text_node("LabelFull", "救援进度:0.0%", 38, {"anchor": "top", "size": [330, 56], "pos": [160, -170]},
              color="#5DB83B", bold=True, align="MiddleLeft"),
    # The target picture rests at y -398 in this anchor (it dips to -470 and back when it pulses).
    node("TargetAnchor", {"anchor": "top-right", "size": [0, 0], "pos": [-130, 278]}, None, [
        node("TargetCat", {"size": [200, 200], "pos": [0, -398]}, None,
             TARGETS + [node("TargetPos", {"size": [10, 10], "pos": [0, 20]})])]),
])

top_tip = node("TopTip", {"anchor": "top-stretch", "size": [0, 250], "pivot": [0.5, 1]}, None, [
    node("Ribbon", {"anchor": "top", "size": [920, 150], "pos": [0, -100]},
         [image("Assets/UI/Common/dialog_ribbon.png", sliced=True, raycast=False)],
         [text_node("LabelTopTip", "请点击需要消除的猫!", 56, {"anchor": "stretch", "size": [-60, -40], "pos": [0, 12]},
                    color="#FFFFFF", bold=True, outline=("#7E5234", 4))]),
    text_node("LabelTopTipRemain", "还可消除3只", 46, {"anchor": "top", "size": [600, 70], "pos": [0, -215]}, bold=True,
              outline=("#FFF6E9", 4)),
], active=False)

combo = node("Combo", {"anchor": "right", "size": [200, 260], "pos": [-190, 240]}, None, [
    node("Badge", {"size": [190, 190], "pos": [83.3, 11.8]}, [image("Assets/UI/Game/combo_badge.png", raycast=False)]),
    text_node("LabelCombo", "2", 88, {"size": [180, 120], "pos": [83.3, 11.8]}, color="#FFFFFF", bold=True,
              outline=("#B25A12", 6)),
    text_node("Word", "连击", 40, {"size": [160, 60], "pos": [83.3, -96]}, bold=True, color="#FF9F43",
              outline=("#FFF6E9", 4)),
    node("Track", {"size": [170, 30], "pos": [83.3, -140]},
         [image("Assets/UI/Common/progress_track.png", sliced=True, raycast=False)], [
             node("SliderBar", {"anchor": "left", "pivot": [0, 0.5], "size": [156, 18], "pos": [7, 0]},
                  [image("Assets/UI/Common/progress_fill.png", sliced=True, raycast=False, color="#FFB347")])]),
], active=False)

right = node("Right", {"anchor": "stretch", "size": [0, 0]}, None, [
    button("BtnSkin", {"anchor": "right", "size": [150, 158], "pos": [-110, -300]}, "Assets/UI/Common/btn_round_base.png"),
    button("BtnGm", {"anchor": "top-left", "size": [120, 88], "pos": [250, -100]}, "Assets/UI/Common/btn_secondary.png",
           text="GM", text_size=44, edge="#4C9FD6"),
])
right["children"][0]["active"] = False  # the skin button does nothing yet; kept for the layout

bottom = node("Bottom", {"anchor": "bottom-stretch", "size": [0, 360], "pivot": [0.5, 0]}, None, [
    node("Shelf", {"anchor": "bottom-stretch", "size": [-40, 300], "pivot": [0.5, 0], "pos": [0, 24]},
         [image("Assets/UI/Common/list_item.png", sliced=True, color="#FFFFFFCC", raycast=False)]),
    node("Props", {"anchor": "bottom-stretch", "size": [0, 280], "pivot": [0.5, 0], "pos": [0, 40]},
         [{"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": "MiddleCenter"}]),
])

board = node("GameRoot", {"size": [0, 0], "pos": [0, 60]}, None, [
    # Turned 45 degrees; moved by half a cell in its own frame so that a cell's centre at (75x, 75y)
    # puts the cell corners where the board fit measures them.
    node("CatRoot", {"size": [0, 0], "rot": 45, "pos": [0, 53.033]}, None, [node("Floor", {"size": [0, 0]})]),
    node("CatTargetRoot", {"size": [0, 0], "rot": 45, "pos": [0, 53.033]}),
])

# Above the bobbing hint of the shuffle button (which reaches 500 units up).
die = text_node("LabelDie", "猫咪们都堵住啦！用个道具帮帮它们吧~", 46, {"anchor": "bottom", "size": [1000, 80], "pos": [0, 560]},
                color="#FF5A5F", bold=True, outline=("#FFFFFF", 5))
die["active"] = False

cancel = button("BtnCancel", {"anchor": "bottom", "size": [380, 140], "pos": [0, 200]}, "Assets/UI/Common/btn_secondary.png",
                text="取消", edge="#4C9FD6")
cancel["active"] = False

templates = node("Templates", {"size": [0, 0]}, None, [prop_item, cat_item, block_item, target_item, floor_tile], active=False)

combat_ui = node("CombatUI", {"anchor": "stretch", "size": [0, 0]},
                 [{"type": "CanvasGroup"},
                  {"type": "CombatUI", "fields": {
                      "ShowType": 0, "UiType": 0, "m_Content": "", "m_CanvasGroup": "",
                      "m_CtnTop": "Top", "m_CtnTopTip": "TopTip", "m_LabelTopTip": "TopTip/Ribbon/LabelTopTip",
                      "m_LabelTopTipRemain": "TopTip/LabelTopTipRemain", "m_CtnRight": "Right", "m_CtnBottom": "Bottom",
                      "m_LabelDie": "LabelDie", "m_LabelLevel": "Top/LabelLevel", "m_LabelTime": "Top/LabelTime",
                      "m_BtnPause": "Top/BtnPause", "m_BtnSkin": "Right/BtnSkin",
                      "m_ImgTarget_1": "Top/TargetAnchor/TargetCat/Target1", "m_ImgTarget_2": "Top/TargetAnchor/TargetCat/Target2",
                      "m_ImgTarget_3": "Top/TargetAnchor/TargetCat/Target3", "m_ImgTarget_4": "Top/TargetAnchor/TargetCat/Target4",
                      "m_LabelFull": "Top/LabelFull", "m_CtnProp": "Bottom/Props", "m_CtnGameRoot": "GameRoot",
                      "m_CtnCatRoot": "GameRoot/CatRoot", "m_CtnFloorRoot": "GameRoot/CatRoot/Floor",
                      "m_CtnCatTargetRoot": "GameRoot/CatTargetRoot", "m_BtnGm": "Right/BtnGm",
                      "m_PropItemPrefab": "Templates/PropItem", "m_CatItemPrefab": "Templates/CatItem",
                      "m_BlockItemPrefab": "Templates/BlockItem", "m_TargetPrefab": "Templates/TargetItem",
                      "m_FloorTilePrefab": "Templates/FloorTile",
                      "m_CtnTargetCat": "Top/TargetAnchor/TargetCat", "m_CtnTargetPos": "Top/TargetAnchor/TargetCat/TargetPos",
                      "m_CtnCombo": "Combo", "m_SliderBar": "Combo/Track/SliderBar", "m_LabelCombo": "Combo/LabelCombo",
                      "m_BtnCancel": "BtnCancel"}}],
                 [node("Bg", {"anchor": "stretch", "size": [0, 0]}, [image(color="#FCEFDC", raycast=False)]),
                  # The board draws over the bars: a cat near an edge stays visible and tappable.
                  top, bottom, board, right, combo, top_tip, die, cancel, templates])
write("CombatUI", combat_ui)

# ---------------------------------------------------------------- dialogs
def switch_row(name, text, y):
    return node(name + "Row", {"size": [700, 130], "pos": [0, y]}, None, [
        text_node("Text", text, 48, {"anchor": "left", "pivot": [0, 0.5], "size": [360, 100], "pos": [40, 0]},
                  bold=True, align="MiddleLeft"),
        node("Btn" + name, {"anchor": "right", "pivot": [1, 0.5], "size": [176, 104], "pos": [-40, 0]},
             [image(color="#FFFFFF00"), {"type": "Button"}, {"type": "ButtonTouchEffect"}], [
                 node("On", {"anchor": "stretch", "size": [0, 0]}, [image("Assets/UI/Common/toggle_on.png", raycast=False)]),
                 node("Off", {"anchor": "stretch", "size": [0, 0]}, [image("Assets/UI/Common/toggle_off.png", raycast=False)],
                      active=False)]),
    ])


write("CombatPauseDialog", panel("CombatPauseDialog", "CombatPauseDialog", {
    "m_BtnMusic": "Content/MusicRow/BtnMusic", "m_CtnMusicOn": "Content/MusicRow/BtnMusic/On",
    "m_CtnMusicOff": "Content/MusicRow/BtnMusic/Off", "m_BtnSound": "Content/SoundRow/BtnSound",
    "m_CtnSoundOn": "Content/SoundRow/BtnSound/On", "m_CtnSoundOff": "Content/SoundRow/BtnSound/Off",
    "m_BtnQuit": "Content/BtnQuit", "m_BtnContinue": "Content/BtnContinue"}, [
    card("暂停", (860, 900), [
        {"name": "Cat", "prefab": "Assets/Spine/Cat/CatBoard.prefab", "rect": {"pos": [0, 120], "scale": [2.2, 2.2, 1]}},
        switch_row("Music", "音乐", 40),
        switch_row("Sound", "音效", -100),
        button("BtnQuit", {"size": [340, 140], "pos": [-185, -300]}, "Assets/UI/Common/btn_secondary.png", text="退出",
               edge="#4C9FD6"),
        button("BtnContinue", {"size": [340, 140], "pos": [185, -300]}, "Assets/UI/Common/btn_primary.png", text="继续"),
    ])]))

write("CombatAdPropDialog", panel("CombatAdPropDialog", "CombatAdPropDialog", {
    "m_BtnContinue": "Content/BtnContinue", "m_BtnAd": "Content/BtnAd"}, [
    card("道具不足", (860, 820), [
        node("Video", {"size": [192, 128], "pos": [0, 170]}, [image("Assets/UI/Common/badge_video.png", raycast=False)]),
        text_node("Tip", "看一段小视频，就能免费获得一个道具哦~", 42, {"size": [700, 140], "pos": [0, 10]}, wrap=True),
        button("BtnAd", {"size": [560, 150], "pos": [0, -160]}, "Assets/UI/Common/btn_primary.png", text="看视频领取"),
        button("BtnContinue", {"anchor": "top-right", "size": [100, 104], "pos": [-20, -20]},
               "Assets/UI/Common/btn_close.png"),
    ])]))


def success(name, with_reward):
    fields = {"m_BtnClose": "BtnClose", "m_LabelTime": "Content/LabelTime",
              "m_LabelContinue": "Content/LabelContinue"}
    children = [
        node("Cats", {"size": [240, 240], "pos": [0, 230]}, [image("Assets/UI/Game/target_4.png", raycast=False)]),
        text_node("LabelTime", "0秒", 44, {"size": [700, 70], "pos": [0, 60]}, bold=True),
    ]
    if with_reward:
        fields["m_LabelGet"] = "Content/LabelGet"
        fields["m_ImgIcon"] = "Content/ImgIcon"
        children += [node("ImgIcon", {"size": [200, 200], "pos": [0, -110]}, [image(raycast=False, preserve=True)]),
                     text_node("LabelGet", "获得：", 46, {"size": [700, 70], "pos": [0, -250]}, color="#FF9F43", bold=True,
                               outline=("#FFFFFF", 4))]
    children.append(text_node("LabelContinue", "点击任意处继续", 42, {"size": [600, 70],
                                                                     "pos": [0, -370 if with_reward else -170]},
                              color="#B07A4E"))
    size = (860, 960) if with_reward else (860, 720)
    # The close button covers the whole screen: a tap anywhere closes once it is enabled.
    close = node("BtnClose", {"anchor": "stretch", "size": [0, 0]}, [image(color="#FFFFFF00"), {"type": "Button"}])
    return panel(name, name, fields, [card("救援成功", size, children), close])


write("CombatSuccessDialog", success("CombatSuccessDialog", True))
write("CombatSuccessNotDialog", success("CombatSuccessNotDialog", False))


def gm_button(name, text, y, x=0, sprite="Assets/UI/Common/btn_secondary.png", edge="#4C9FD6"):
    return button(name, {"size": [320, 120], "pos": [x, y]}, sprite, text=text, text_size=42, edge=edge)


write("CombatGmUI", panel("CombatGmUI", "CombatGmUI", {
    "m_BtnClose": "Content/BtnClose", "m_InputLevel": "Content/InputLevel", "m_BtnLevel": "Content/BtnLevel",
    "m_BtnRestart": "Content/BtnRestart", "m_BtnSuccess": "Content/BtnSuccess", "m_BtnAddProp": "Content/BtnAddProp",
    "m_BtnClearQuit": "Content/BtnClearQuit", "m_BtnCoin": "Content/BtnCoin", "m_CoinEffect": "CoinEffect"}, [
    card("GM", (860, 860), [
        node("InputLevel", {"size": [360, 110], "pos": [-180, 230]},
             [image("Assets/UI/Common/list_item.png", sliced=True),
              {"type": "InputField", "contentType": "IntegerNumber", "characterLimit": 6,
               "fields": {"m_TextComponent": "Text", "m_Placeholder": "Placeholder", "m_Caret": "Caret"}}],
             [text_node("Placeholder", "关卡号", 44, {"anchor": "stretch", "size": [-30, 0]}, color="#B8B2AA"),
              text_node("Text", "", 44, {"anchor": "stretch", "size": [-30, 0]}),
              node("Caret", {"size": [4, 56]}, [image(color="#8A5A3C", raycast=False)], active=False)]),
        gm_button("BtnLevel", "跳关", 230, 180, "Assets/UI/Common/btn_primary.png", "#E07B1F"),
        gm_button("BtnRestart", "重新开始", 70, -180),
        gm_button("BtnSuccess", "直接胜利", 70, 180),
        gm_button("BtnAddProp", "道具+10", -90, -180),
        gm_button("BtnClearQuit", "清档退出", -90, 180, "Assets/UI/Common/btn_disabled.png", "#948D84"),
        gm_button("BtnCoin", "金币特效", -250, 0, "Assets/UI/Common/btn_primary.png", "#E07B1F"),
        button("BtnClose", {"anchor": "top-right", "size": [100, 104], "pos": [-20, -20]},
               "Assets/UI/Common/btn_close.png"),
    ]),
    # The coin effect, flying from the coin button to the top of the screen.
    node("CoinEffect", {"anchor": "stretch", "size": [0, 0]}, [{"type": "GoldCoinEffect", "fields": {
        "coinPrefab": "Coin", "startPointA": "Start", "endPointC": "End", "m_TargetPointC": None,
        "m_LabelCoinCount": "Count"}}], [
        node("Coin", {"size": [64, 64]}, [image("Assets/UI/Game/coin.png", raycast=False)], active=False),
        node("Start", {"size": [10, 10], "pos": [0, -170]}),
        node("End", {"anchor": "top", "size": [10, 10], "pos": [0, -120]}),
        dict(text_node("Count", "+0", 64, {"size": [300, 90]}, color="#FFD45A", bold=True, outline=("#B25A12", 5)),
             active=False),
    ]),
]))
print("wrote the combat prefabs to", OUT)
