#!/usr/bin/env python3
"""Writes the home screen's test-build GM panel (assets/Assets/UI/Main/MainGmUI.prefab) from the
shared dialog parts of tools/art/make_dialogs.py. Run it from anywhere after changing the layout."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "Assets", "UI", "Main", "MainGmUI.prefab")
sys.path.insert(0, HERE)
import make_dialogs as d  # noqa: E402  (the shared dialog parts, beside this script)
COMMON = d.COMMON


def gm_button(name, text, x, y, sprite="btn_secondary.png", edge="#4C9FD6CC"):
    o = d.button(name, COMMON + sprite, [340, 120], [x, y], text, edge=edge)
    o["children"][0]["components"][0]["fontSize"] = 42
    return o


def level_input():
    field = d.img("InputLevel", COMMON + "list_item.png", [340, 110], [-190, 270], sliced=True, ray=True, extra=[
        {"type": "InputField", "contentType": "IntegerNumber", "characterLimit": 6,
         "fields": {"m_TextComponent": "Text", "m_Placeholder": "Placeholder", "m_Caret": "Caret"}}])
    field["children"] = [
        d.label("Placeholder", "关卡号", [-30, 0], [0, 0], 44, "#B8B2AA", anchor="stretch"),
        d.label("Text", "", [-30, 0], [0, 0], 44, anchor="stretch"),
        dict(d.img("Caret", None, [4, 56], [0, 0], color="#8A5A3C"), active=False),
    ]
    return field


def main():
    panel = d.dialog("MainGmUI", {
        "UiType": 3,
        "m_InputLevel": "Content/InputLevel", "m_BtnLevel": "Content/BtnLevel", "m_BtnAddProp": "Content/BtnAddProp",
        "m_BtnAddRemoveAds": "Content/BtnAddRemoveAds", "m_BtnDecorateUnlockAll": "Content/BtnDecorateUnlockAll",
        "m_BtnDecorate": "Content/BtnDecorate", "m_BtnClearQuit": "Content/BtnClearQuit",
        "m_BtnTapQuit": "Content/BtnTapQuit"}, [860, 880], [
            d.ribbon("GM"),
            level_input(),
            gm_button("BtnLevel", "跳关", 190, 270, "btn_primary.png", "#E07B1FCC"),
            gm_button("BtnAddProp", "道具+10", -190, 110),
            gm_button("BtnAddRemoveAds", "激励视频+1", 190, 110),
            gm_button("BtnDecorateUnlockAll", "解锁全部装扮", -190, -50, "btn_primary.png", "#E07B1FCC"),
            gm_button("BtnDecorate", "装扮查看", 190, -50),
            gm_button("BtnClearQuit", "清档退出", -190, -210, "btn_disabled.png", "#948D84CC"),
            gm_button("BtnTapQuit", "登出退出", 190, -210, "btn_disabled.png", "#948D84CC"),
            d.label("Hint", "仅测试包可见", [700, 60], [0, -320], 36, "#B8B2AA"),
        ], hint="点击关闭按钮返回")
    # The continue hint belongs to the reward dialogs; the panel has only its close button.
    panel["children"] = [c for c in panel["children"] if c["name"] != "Continue"]
    panel["components"][1]["fields"].pop("m_CtnContinue")
    with open(OUT, "w", encoding="utf-8") as out:
        out.write(json.dumps(panel, ensure_ascii=False, indent=1) + "\n")


if __name__ == "__main__":
    main()
