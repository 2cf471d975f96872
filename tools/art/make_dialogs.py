#!/usr/bin/env python3
"""Writes the reward and promotion dialog layouts (assets/Assets/UI/Dialog/*.prefab) from the
shared dialog parts of assets/Assets/UI/Common: frame, ribbon, cards, buttons, bars."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Assets", "UI", "Dialog")
COMMON = "Assets/UI/Common/"


def label(name, text, size, pos, fs, color="#8A5A3C", bold=False, outline=None, anchor=None, align="MiddleCenter"):
    c = {"type": "Label", "text": text, "fontSize": fs, "color": color, "align": align, "raycastTarget": False}
    if bold:
        c["bold"] = True
    if outline:
        c["outline"] = {"color": outline, "width": 4}
    r = {"size": size, "pos": pos}
    if anchor:
        r["anchor"] = anchor
    return {"name": name, "rect": r, "components": [c]}


def img(name, sprite, size, pos, children=None, sliced=False, color=None, anchor=None, extra=None, ray=False,
        preserve=False, pivot=None):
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
    r = {"size": size, "pos": pos}
    if anchor:
        r["anchor"] = anchor
    if pivot:
        r["pivot"] = pivot
    o = {"name": name, "rect": r, "components": [c] + (extra or [])}
    if children:
        o["children"] = children
    return o


def button(name, sprite, size, pos, text=None, anchor=None, sliced=True, edge="#E07B1FCC"):
    o = img(name, sprite, size, pos, sliced=sliced, anchor=anchor, ray=True,
            extra=[{"type": "Button"}, {"type": "ButtonTouchEffect"}])
    if text is not None:
        o["children"] = [label("Label", text, [0, -30], [0, 8], 48, "#FFFFFF", True, edge, anchor="stretch")]
    return o


def ribbon(title):
    return img("Ribbon", COMMON + "dialog_ribbon.png", [600, 150], [0, 10], sliced=True, anchor="top",
               children=[label("Title", title, [0, -40], [0, 12], 66, "#FFFFFF", True, "#7E5234", anchor="stretch")])


def dialog(typ, fields, size, children, hint="点击关闭按钮返回", close=True):
    f = {"ShowType": 2, "UiType": 2, "m_Content": "Content", "m_CanvasGroup": ""}
    if close:
        f.update({"m_BtnClose": "Content/BtnClose", "m_CtnContinue": "Continue"})
    f.update(fields)
    kids = list(children)
    if close:
        kids.append(button("BtnClose", COMMON + "btn_close.png", [100, 104], [-20, -20], anchor="top-right", sliced=False))
    content = img("Content", COMMON + "dialog_frame.png", size, [0, 60], sliced=True, ray=True, children=kids)
    top = [img("Backdrop", COMMON + "backdrop.png", [0, 0], [0, 0], color="#2E1E1499", anchor="stretch", ray=True), content]
    if close:
        # Under the card, over whatever lies below the dim (the room, or the text of a panel the
        # dialog opened over): outlined on a toast pill so that it reads on any of them.
        top.append(img("Continue", COMMON + "toast_bg.png", [24 + 40 * len(hint) + 96, 100],
                       [0, 60 - size[1] // 2 - 80], sliced=True, color="#FFFFFFE0",
                       children=[label("Label", hint, [0, 0], [0, 2], 40, "#FFFFFF", outline="#5A3D2BCC",
                                       anchor="stretch")]))
    return {"name": typ, "rect": {"anchor": "stretch", "size": [0, 0]},
            "components": [{"type": "CanvasGroup"}, {"type": typ, "fields": f}], "children": top}


def save(name, o):
    with open(os.path.join(ROOT, name + ".prefab"), "w", encoding="utf-8") as out:
        out.write(json.dumps(o, ensure_ascii=False, indent=1) + "\n")


def reward():
    save("GetRewardDialog", dialog("GetRewardDialog", {
        "m_ImgIcon": "Content/Card/Icon", "m_LabelName": "Content/Name", "m_LabelDescription": "Content/Description"},
        [860, 960], [
            ribbon("恭喜获得"),
            img("Card", COMMON + "list_item.png", [420, 420], [0, 120], sliced=True,
                children=[img("Icon", None, [360, 360], [0, 0], preserve=True)]),
            label("Name", "新装扮", [760, 90], [0, -150], 60, "#8A5A3C", True),
            label("Description", "", [720, 120], [0, -250], 40, "#A9805F"),
            label("Saved", "已放入装扮收藏", [700, 60], [0, -370], 34, "#7ED957", True),
        ]))


def props():
    item = {"name": "PropItem", "rect": {"size": [220, 260], "pos": [0, 0]}, "active": False,
            "components": [{"type": "PropItem", "fields": {"m_ImgIcon": "Card/Icon", "m_LabelCount": "Count"}}],
            "children": [img("Card", COMMON + "list_item.png", [200, 200], [0, 30], sliced=True,
                             children=[img("Icon", None, [160, 160], [0, 0], preserve=True)]),
                         label("Count", "X1", [220, 70], [0, -105], 52, "#8A5A3C", True)]}
    d = dialog("GetPropDialog", {"m_ListProp": "Content/List", "m_PropItemPrefab": "Templates/PropItem"}, [900, 720], [
        ribbon("恭喜获得"),
        label("Hint", "道具已放入背包", [700, 70], [0, 170], 42, "#8A5A3C"),
        {"name": "List", "rect": {"size": [820, 280], "pos": [0, -40]},
         "components": [{"type": "HorizontalLayoutGroup", "spacing": 16, "childAlignment": "MiddleCenter"}]},
        label("Saved", "下一关就能用上啦", [700, 60], [0, -250], 34, "#7ED957", True),
    ])
    d["children"].append({"name": "Templates", "rect": {"size": [0, 0], "pos": [0, 0]}, "active": False, "children": [item]})
    save("GetPropDialog", d)


def remove_ads():
    bar = img("Track", COMMON + "progress_track.png", [680, 64], [0, 20], sliced=True, children=[
        img("SliderBar", COMMON + "progress_fill.png", [640, 40], [20, 0], sliced=True, anchor="left", pivot=[0, 0.5]),
        label("Count", "0 / 5", [680, 64], [0, 0], 40, "#FFFFFF", True, "#5A3D2BAA")])
    save("RemoveAdsDialog", dialog("RemoveAdsDialog", {
        "m_SliderBar": "Content/Track/SliderBar", "m_LabelCount": "Content/Track/Count", "m_LabelTime": "Content/Time",
        "m_BtnClick": "Content/BtnClick", "m_ImgClick": "Content/BtnClick"}, [860, 860], [
            ribbon("免广告福利"),
            label("Hint", "看满广告次数，领取免广告特权", [760, 70], [0, 230], 42, "#8A5A3C"),
            label("Sub", "领取后过关不再弹出插屏广告", [760, 60], [0, 160], 34, "#A9805F"),
            label("Progress", "观看进度", [680, 60], [0, 90], 36, "#8A5A3C", True),
            bar,
            label("TimeTitle", "活动时间", [700, 56], [0, -70], 34, "#A9805F"),
            label("Time", "", [780, 60], [0, -130], 34, "#8A5A3C"),
            button("BtnClick", COMMON + "btn_primary.png", [400, 140], [0, -280], "领取"),
        ]))


def review():
    save("ReviewDialog", dialog("ReviewDialog", {
        "m_BtnClick": "Content/BtnClick", "m_LabelClick": "Content/BtnClick/Label"}, [860, 900], [
            ribbon("给我们评价"),
            label("Hint", "喜欢这些小猫咪吗？", [760, 70], [0, 250], 44, "#8A5A3C", True),
            label("Sub", "写下你的评价，回来即可领取奖励", [760, 60], [0, 180], 36, "#A9805F"),
            img("Card", COMMON + "list_item.png", [300, 300], [0, 0], sliced=True,
                children=[img("Icon", "Assets/Texture/Decorate/Icon/4006.png", [250, 250], [0, 0], preserve=True)]),
            label("Reward", "评价奖励", [700, 56], [0, -180], 34, "#7ED957", True),
            button("BtnClick", COMMON + "btn_primary.png", [460, 140], [0, -310], "去TapTap评价"),
        ]))


def privacy():
    link = lambda name, text, x: img(name, None, [300, 70], [x, -40], color="#FFFFFF00", ray=True, extra=[{"type": "Button"}, {"type": "ButtonTouchEffect"}]) | {
        "children": [label("Label", text, [300, 70], [0, 0], 38, "#4C9FD6", True)]}
    save("PrivacyDialog", dialog("PrivacyDialog", {
        "m_BtnPrivacy": "Content/BtnPrivacy", "m_BtnTerms": "Content/BtnTerms",
        "m_BtnCancel": "Content/BtnCancel", "m_BtnConfirm": "Content/BtnConfirm"}, [880, 860], [
            ribbon("温馨提示"),
            label("Body", "欢迎来到猫咪的小屋！\n在开始游戏前，请阅读并同意\n以下协议，我们会保护好你的信息。",
                  [760, 260], [0, 150], 40, "#8A5A3C"),
            link("BtnPrivacy", "《隐私政策》", -160),
            link("BtnTerms", "《用户协议》", 160),
            button("BtnCancel", COMMON + "btn_secondary.png", [320, 130], [-180, -260], "不同意", edge="#4C9FD6CC"),
            button("BtnConfirm", COMMON + "btn_primary.png", [320, 130], [180, -260], "同意"),
        ], close=False))


def reserve():
    save("ReserveDialog", dialog("ReserveDialog", {
        "m_ImgIcon": "Content/Banner/Picture", "m_ImgRewardIcon": "Content/Reward/Card/Icon",
        "m_BtnClick": "Content/BtnClick", "m_LabelClick": "Content/BtnClick/Label"}, [880, 1000], [
            ribbon("新游预约"),
            img("Banner", COMMON + "list_item.png", [760, 400], [0, 170], sliced=True,
                children=[label("Wait", "精彩新游 敬请期待", [720, 360], [0, 0], 40, "#B8B2AA", True),
                          img("Picture", None, [720, 360], [0, 0], preserve=True)]),
            label("Hint", "预约新游戏，领取专属装扮", [760, 60], [0, -80], 40, "#8A5A3C", True),
            {"name": "Reward", "rect": {"size": [760, 200], "pos": [0, -210]}, "children": [
                img("Card", COMMON + "list_item.png", [180, 180], [-120, 0], sliced=True,
                    children=[img("Icon", None, [150, 150], [0, 0], preserve=True)]),
                label("Text", "预约奖励", [300, 60], [110, 0], 38, "#7ED957", True)]},
            button("BtnClick", COMMON + "btn_primary.png", [420, 140], [0, -380], "前往预约"),
        ]))


if __name__ == "__main__":
    reserve()
    review()
    privacy()
    reward()
    props()
    remove_ads()
