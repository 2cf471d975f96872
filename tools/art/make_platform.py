#!/usr/bin/env python3
"""Writes the local game platform's own screens: four small shape pictures (art/platform/*.svg,
rendered by render.sh into assets/Assets/UI/Platform/) and the layouts of its leaderboard,
achievement and messages screens and its achievement toast (assets/Assets/UI/Platform/*.prefab).
They are drawn in the platform's look, not the game's: white sheets, blue accent, grey text,
flat shapes, the "本机游戏平台" brand (the same look as LocalLoginPanel)."""
import json
import os

HERE = os.path.dirname(__file__)
ART = os.path.join(HERE, "..", "..", "art", "platform")
OUT = os.path.join(HERE, "..", "..", "assets", "Assets", "UI", "Platform")
P = "Assets/UI/Platform/"

BLUE = "#1677FF"
TEXT = "#1F2329"
SUB = "#646A73"
HINT = "#8F959E"
LINE = "#E5E6EB"
FILL = "#F2F3F5"
SELF = "#E8F3FF"
RED = "#F54A45"


def shapes():
    os.makedirs(ART, exist_ok=True)
    pics = {
        # A white disc, tinted per use (avatars, medals, badges, icons).
        "disc.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
                    '<circle cx="64" cy="64" r="63" fill="#FFFFFF"/></svg>\n',
        # A white rounded card (9-sliced: 32 on every side).
        "card.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">'
                    '<rect x="0" y="0" width="96" height="96" rx="28" ry="28" fill="#FFFFFF"/></svg>\n',
        # A white bar with round ends, 16 high (9-sliced: 8 left and right): progress bars.
        "bar.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="16" viewBox="0 0 32 16">'
                   '<rect x="0" y="0" width="32" height="16" rx="8" ry="8" fill="#FFFFFF"/></svg>\n',
        # A white pill (9-sliced: 24 left and right).
        "pill.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48" viewBox="0 0 64 48">'
                    '<rect x="0" y="0" width="64" height="48" rx="24" ry="24" fill="#FFFFFF"/></svg>\n',
    }
    for name, text in pics.items():
        with open(os.path.join(ART, name), "w", encoding="utf-8") as out:
            out.write(text)
    with open(os.path.join(ART, "slices.json"), "w", encoding="utf-8") as out:
        out.write(json.dumps({"card.png": [32, 32, 32, 32], "pill.png": [24, 0, 24, 0], "bar.png": [8, 0, 8, 0]}, indent=1) + "\n")


def rect(size, pos=(0, 0), anchor=None, pivot=None):
    r = {"size": list(size), "pos": list(pos)}
    if anchor:
        r["anchor"] = anchor
    if pivot:
        r["pivot"] = list(pivot)
    return r


def node(name, r, comps=None, children=None, active=True):
    o = {"name": name, "rect": r, "components": comps or []}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def image(color, sprite=None, sliced=False, ray=False, extra=None):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = P + sprite
    if sliced:
        c["imageType"] = "Sliced"
    if not ray:
        c["raycastTarget"] = False
    return c


def text(t, fs, color=TEXT, align="MiddleCenter", bold=False):
    c = {"type": "Label", "text": t, "fontSize": fs, "color": color, "align": align, "raycastTarget": False}
    if bold:
        c["bold"] = True
    return c


def label(name, t, size, pos, fs, color=TEXT, align="MiddleCenter", bold=False, anchor=None, active=True, clip=False):
    c = text(t, fs, color, align, bold)
    if clip:
        # Names and messages come from other players: a long one is cut at its box.
        c["overflow"] = "Clip"
    return node(name, rect(size, pos, anchor), [c], active=active)


def disc(name, d, pos, color, children=None, active=True):
    return node(name, rect((d, d), pos), [image(color, "disc.png")], children, active)


def logo(pos):
    return node("Logo", rect((64, 64), pos), [image(BLUE, "card.png", True)], [
        disc("Ring", 38, (0, 0), "#FFFFFF", [disc("Core", 20, (0, 0), BLUE)])])


def close_button():
    return node("BtnClose", rect((96, 96), (-70, -70), "top-right"), [image(FILL, "disc.png", ray=True), {"type": "Button"}],
                [label("Label", "×", (96, 96), (0, 4), 60, SUB)])


def sheet(typ, fields, title, children, size=(1000, 1600)):
    """A full screen of the platform: dimmed backdrop and a white sheet with the brand, a title
    and a close button."""
    w, h = size
    top = h // 2
    head = [
        logo((-w // 2 + 80, top - 78)),
        label("Brand", "本机游戏平台", (400, 50), (-w // 2 + 330, top - 62), 32, TEXT, "MiddleLeft", True),
        label("BrandSub", "游戏服务", (400, 40), (-w // 2 + 330, top - 98), 26, HINT, "MiddleLeft"),
        label("Title", title, (600, 80), (0, top - 180), 52, TEXT, bold=True),
        node("Rule", rect((w - 80, 2), (0, top - 228)), [image(LINE)]),
    ]
    content = node("Content", rect(size, (0, -20)), [image("#FFFFFF", "card.png", True, ray=True)],
                   head + children + [close_button()])
    content["children"][-1]["rect"] = rect((96, 96), (w // 2 - 70, top - 70))
    f = {"ShowType": 4, "UiType": 4, "m_Content": "Content", "m_CanvasGroup": "", "m_BtnClose": "Content/BtnClose",
         "m_LabelTitle": "Content/Title"}
    f.update(fields)
    return {"name": typ, "rect": {"anchor": "stretch", "size": [0, 0]},
            "components": [{"type": "CanvasGroup"}, {"type": typ, "fields": f}],
            "children": [node("Backdrop", rect((0, 0), anchor="stretch"), [image("#0B0F1A99", ray=True)]), content]}


def tabs(y, names):
    kids = []
    for i, n in enumerate(names):
        kids.append(node("Tab%d" % i, rect((280, 96)), [image("#FFFFFF00", ray=True), {"type": "Button"}], [
            label("Label", n, (280, 70), (0, 8), 40, SUB),
            node("Underline", rect((72, 6), (0, -38)), [image(BLUE)])]))
    return node("Tabs", rect((900, 96), (0, y)),
                [{"type": "HorizontalLayoutGroup", "spacing": 40, "childAlignment": "MiddleCenter"}], kids)


def scroll_list(size, pos, template):
    """A clipped vertical list: the rows are clones of `template` (kept inactive under
    Templates) stacked by a layout column."""
    content = node("ListContent", rect((0, 0), anchor="top-stretch", pivot=(0.5, 1)), [
        {"type": "VerticalLayoutGroup", "spacing": 0, "childAlignment": "UpperCenter"},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    view = node("List", rect(size, pos), [image("#FFFFFF00", ray=True), {"type": "RectMask"},
                                          {"type": "ScrollRect", "movementType": "Elastic",
                                           "fields": {"m_Content": "ListContent", "m_Viewport": None}}], [content])
    return view, node("Templates", rect((0, 0)), [], [template], active=False)


def board_row():
    return node("Row", rect((900, 128)), [image("#FFFFFF00")], [
        label("Rank", "4", (90, 80), (-400, 0), 40, SUB, bold=True),
        disc("Medal", 66, (-400, 0), "#F7B500", [label("Number", "1", (66, 66), (0, 2), 36, "#FFFFFF", bold=True)]),
        disc("Avatar", 88, (-290, 0), BLUE, [label("Initial", "玩", (88, 88), (0, 2), 40, "#FFFFFF", bold=True)]),
        label("Name", "玩家", (370, 54), (-40, 18), 40, TEXT, "MiddleLeft", clip=True),
        label("Tag", "本机对手", (370, 40), (-40, -28), 28, BLUE, "MiddleLeft"),
        label("Score", "0", (260, 70), (300, 0), 46, TEXT, "MiddleRight", True, clip=True),
        node("Divider", rect((780, 2), (60, -63)), [image(LINE)]),
    ])


def leaderboard():
    row = board_row()
    lst, templates = scroll_list((920, 900), (0, -40), row)
    self_box = node("Self", rect((920, 170), (0, -600)), [image(SELF, "card.png", True)], [
        label("Caption", "我的排名", (300, 40), (-280, 58), 28, BLUE, "MiddleLeft", True),
        node("SelfRow", rect((900, 128), (0, -12))),
        label("None", "暂未上榜，通关后就有名次啦", (800, 60), (0, -12), 36, SUB, active=False)])
    d = sheet("LocalLeaderboardPanel", {
        "m_Tabs": "Content/Tabs", "m_List": "Content/List/ListContent", "m_RowTemplate": "Templates/Row",
        "m_SelfRow": "Content/Self/SelfRow", "m_LabelNoSelf": "Content/Self/None", "m_LabelEmpty": "Content/Empty",
        "m_LabelNote": "Content/Note"}, "排行榜", [
        tabs(480, ["关卡榜", "装扮榜", "排行榜"]),
        node("Header", rect((900, 50), (0, 420)), [], [
            label("Rank", "排名", (120, 50), (-400, 0), 28, HINT),
            label("Player", "玩家", (200, 50), (-190, 0), 28, HINT, "MiddleLeft"),
            label("Score", "分数", (200, 50), (330, 0), 28, HINT, "MiddleRight")]),
        lst,
        label("Empty", "暂无排名", (600, 60), (0, 100), 38, HINT, active=False),
        self_box,
        label("Note", "分数来自本平台文件夹中的账号；标有「本机对手」的是本机设置的对手", (920, 40), (0, -725), 24, HINT),
    ])
    d["children"].append(templates)
    save("LocalLeaderboardPanel", d)


def achievement_row():
    return node("Row", rect((900, 176)), [image("#FFFFFF00")], [
        disc("Icon", 108, (-380, 0), BLUE, [label("Star", "★", (108, 108), (0, 4), 56, "#FFFFFF")]),
        label("Name", "成就", (480, 56), (-70, 42), 40, TEXT, "MiddleLeft", True),
        label("Description", "", (480, 44), (-70, -4), 30, SUB, "MiddleLeft"),
        node("Track", rect((480, 16), (-70, -50)), [image(LINE, "bar.png", True)], [
            node("Fill", rect((480, 16), (-240, 0), pivot=(0, 0.5)), [image(BLUE, "bar.png", True)])]),
        label("State", "已达成", (220, 50), (330, 42), 32, BLUE, "MiddleRight", True),
        label("Steps", "0/3", (220, 50), (330, -44), 34, SUB, "MiddleRight"),
        node("Divider", rect((780, 2), (60, -87)), [image(LINE)]),
    ])


def achievements():
    lst, templates = scroll_list((920, 1150), (0, -150), achievement_row())
    d = sheet("LocalAchievementPanel", {
        "m_List": "Content/List/ListContent", "m_RowTemplate": "Templates/Row", "m_LabelSummary": "Content/Summary",
        "m_LabelEmpty": "Content/Empty"}, "成就", [
        label("Summary", "已达成 0/0", (800, 50), (0, 510), 34, SUB),
        lst,
        label("Empty", "这款游戏还没有成就", (600, 60), (0, 100), 38, HINT, active=False),
        label("Note", "成就由本机游戏平台记录，跟随账号", (920, 40), (0, -725), 24, HINT),
    ])
    d["children"].append(templates)
    save("LocalAchievementPanel", d)


def messenger_row():
    return node("Row", rect((900, 140)), [image("#FFFFFF00")], [
        disc("Avatar", 96, (-390, 0), BLUE, [label("Initial", "玩", (96, 96), (0, 2), 44, "#FFFFFF", bold=True)]),
        label("Name", "玩家", (520, 54), (-40, 24), 40, TEXT, "MiddleLeft", clip=True),
        label("Sub", "", (520, 44), (-40, -26), 30, SUB, "MiddleLeft", clip=True),
        label("Tag", "本机", (120, 40), (300, 30), 26, BLUE, "MiddleRight"),
        node("Badge", rect((64, 48), (370, -20)), [image(RED, "pill.png", True)], [
            label("Count", "1", (64, 48), (0, 2), 30, "#FFFFFF", bold=True)]),
        node("Divider", rect((760, 2), (70, -69)), [image(LINE)]),
    ])


def messenger():
    lst, templates = scroll_list((920, 1130), (0, -130), messenger_row())
    d = sheet("LocalMessengerPanel", {
        "m_Tabs": "Content/Tabs", "m_List": "Content/List/ListContent", "m_RowTemplate": "Templates/Row",
        "m_LabelEmpty": "Content/Empty"}, "消息", [
        tabs(480, ["消息", "粉丝"]),
        lst,
        label("Empty", "这里还空空的", (600, 60), (0, 100), 38, HINT, active=False),
        label("Note", "标有「本机」的是本机平台设置里的试用数据", (920, 40), (0, -725), 24, HINT),
    ])
    d["children"].append(templates)
    save("LocalMessengerPanel", d)


def toast():
    # A hairline border: the white face on a slightly larger grey card.
    card = node("Content", rect((826, 166), (0, -150), "top"), [image("#D9DCE1", "card.png", True)], [
        node("Face", rect((820, 160), (0, 0)), [image("#FFFFFF", "card.png", True)]),
        disc("Icon", 104, (-330, 0), BLUE, [label("Star", "★", (104, 104), (0, 4), 54, "#FFFFFF")]),
        label("Caption", "成就达成", (460, 40), (-30, 30), 28, HINT, "MiddleLeft"),
        label("Name", "成就", (460, 56), (-30, -20), 42, TEXT, "MiddleLeft", True, clip=True),
        label("Brand", "本机游戏平台", (220, 40), (280, 30), 24, BLUE, "MiddleRight"),
    ])
    save("LocalAchievementToast", {
        "name": "LocalAchievementToast", "rect": {"anchor": "stretch", "size": [0, 0]},
        "components": [{"type": "CanvasGroup", "blocksRaycasts": False, "interactable": False},
                       {"type": "LocalAchievementToast", "fields": {
                           "ShowType": 4, "UiType": 4, "m_Content": "Content", "m_CanvasGroup": "",
                           "m_LabelName": "Content/Name"}}],
        "children": [card]})


def save(name, o):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".prefab"), "w", encoding="utf-8") as out:
        out.write(json.dumps(o, ensure_ascii=False, indent=1) + "\n")


if __name__ == "__main__":
    shapes()
    leaderboard()
    achievements()
    messenger()
    toast()
