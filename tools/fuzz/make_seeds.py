#!/usr/bin/env python3
"""Writes the small seed corpus of every fuzzer into fuzz/corpus/<target>/.

Seeds are a few well-formed inputs per target (cut from the shipped content where there is
some) plus a few near misses; the fuzzers grow their own working corpus from them. Run from
anywhere; rewrites the seed folders.
"""
import json
import os
import shutil
import sqlite3
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "fuzz", "corpus")


def write(target, name, data):
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def fresh(target):
    shutil.rmtree(os.path.join(OUT, target), ignore_errors=True)


def levels():
    with open(os.path.join(ROOT, "assets/Assets/Levels/CombatLevelDataGroup_0.asset"), encoding="utf-8") as f:
        group = json.load(f)
    return group["m_GameDataLists"]


def combat():
    fresh("fuzz_combat_deserialize")
    lv = levels()
    for i in (0, 1, 9, 49, 69):
        if i < len(lv):
            write("fuzz_combat_deserialize", f"level_{i + 1}", lv[i])
    write("fuzz_combat_deserialize", "group", json.dumps({"m_GameDataLists": lv[:2]}))
    write("fuzz_combat_deserialize", "empty_cats", '{"m_GameID":3,"m_GameCatDataLists":[]}')


def deep_link():
    fresh("fuzz_deep_link")
    for i, link in enumerate(["meowt://gifts?code=PROPS3", "meowt://gifts?code=%E7%8C%AB%E5%92%AA", "meowt://home",
                              "MEOWT://Gifts/?code=a&x=1", "meowt://gifts?code=", "http://gifts?code=X"]):
        write("fuzz_deep_link", f"link_{i}", link)


def record_reader():
    fresh("fuzz_record_reader")
    write("fuzz_record_reader", "everything", b"\x00" + json.dumps(
        {"m_Flag": True, "m_Int": 5, "m_Numbers": [1, 2], "m_Counts": {"a": 1}, "m_When": "2024-01-02T03:04:05",
         "m_Paws": [{"m_Toes": 3, "m_Tag": "猫"}], "m_Spare": None}).encode())
    write("fuzz_record_reader", "tree", b"\x01" + b'{"m_Name":"a","m_Kids":[{"m_Name":"b","m_Kids":[]}]}')
    write("fuzz_record_reader", "setting", b"\x02" + b'{"m_MusicState":true,"m_SoundState":false,"m_VibrateState":true}')
    write("fuzz_record_reader", "archive_file", b"\x03" + b'{"m_OpenId":"abc","m_ArchiveFileId":"f1"}')
    write("fuzz_record_reader", "maps", b"\x04" + b'[{"a":1.5,"b":null}]')
    write("fuzz_record_reader", "dic", b"\x05" + b"1:2_3:4")


def tables():
    fresh("fuzz_table_text")
    names = ["Decorate", "DecorateGroup", "GlobalParams", "Guide", "Level", "Prop", "Skin", "SkinGroup"]
    for i, name in enumerate(names):
        with open(os.path.join(ROOT, "assets/Resources/TableData", name + ".txt"), "rb") as f:
            lines = f.read().splitlines(keepends=True)
        write("fuzz_table_text", name, bytes([i]) + b"".join(lines[:6]))
        write("fuzz_table_text", name + "_crlf", bytes([i]) + b"".join(l.rstrip(b"\r\n") + b"\r\n" for l in lines[:3]))


def saved_records():
    fresh("fuzz_saved_records")
    records = [
        (0, "combat", {"m_GameLevel": 12, "m_GameShowLevel": 12, "m_LevelLoop": 0, "m_ClearCount": 2, "m_ShuffleCount": 1}),
        (1, "remove_ads", {"m_RewardedVideoCount": 3, "m_StartTime": "2024-05-01T00:00:00", "IsGetReward": False}),
        (2, "decorate", {"m_BgId": "1001", "m_ActionId": "2001", "m_ColorId": "3001"}),
        (3, "decorate_list", {"m_BgLists": "1001_1002", "m_ColorLists": "3001", "m_RewardGroupLists": "1001"}),
        (5, "red_point", {"m_DecorateIds": "1002_3001", "m_DecorateGroupIds": "1001"}),
        (6, "guide", {"m_GuideIndex": "2001", "m_IsGuideComplete": False}),
        (7, "player", {"m_Name": "小猫", "m_HeadId": "9001", "m_HeadList": "9001_9002"}),
        (8, "review", {"IsClickReviewed": True, "IsGetReviewReward": False}),
        (9, "reserve", {"m_ClickIds": ["210987"], "m_RewardIds": []}),
        (10, "setting", {"m_MusicState": True, "m_SoundState": True, "m_VibrateState": False}),
        (11, "archive_file", {"m_OpenId": "open1", "m_ArchiveFileId": "file1"}),
    ]
    for key, name, value in records:
        write("fuzz_saved_records", name, bytes([key]) + json.dumps(value, ensure_ascii=False).encode())
    write("fuzz_saved_records", "picture_share", b"\x04true")


def prefs_file():
    fresh("fuzz_prefs_file")
    folder = os.path.join(OUT, "fuzz_prefs_file")
    os.makedirs(folder, exist_ok=True)
    tmp = os.path.join(folder, "tmp.sqlite3")
    for name, rows in [("store", [("GameCombatData", 0, '{"m_GameLevel":3}'), ("n", 1, 7), ("f", 2, 0.5)]),
                       ("empty", [])]:
        if os.path.exists(tmp):
            os.remove(tmp)
        db = sqlite3.connect(tmp)
        db.execute("PRAGMA page_size=512")
        db.execute("CREATE TABLE prefs (key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID")
        db.executemany("INSERT INTO prefs VALUES (?,?,?)", [(k.encode(), kind, v) for k, kind, v in rows])
        db.commit()
        db.close()
        with open(tmp, "rb") as f:
            data = f.read()
        os.remove(tmp)
        write("fuzz_prefs_file", name, data)
    db = sqlite3.connect(tmp)
    db.execute("PRAGMA page_size=512")
    db.execute("CREATE TABLE other (a, b)")
    db.commit()
    db.close()
    with open(tmp, "rb") as f:
        write("fuzz_prefs_file", "foreign", f.read())
    os.remove(tmp)
    write("fuzz_prefs_file", "not_a_database", "hello")


def app_config():
    fresh("fuzz_app_config")
    with open(os.path.join(ROOT, "config/meowt.json"), encoding="utf-8") as f:
        write("fuzz_app_config", "committed", f.read())
    write("fuzz_app_config", "override", json.dumps({
        "http": {"ca_bundle": "ca.pem", "download_timeout_seconds": 5},
        "platform": {"client_id": "meowtclient0000001", "client_token": "tokentokentoken1", "local_compliance_code": 1000},
        "ads": {"app_key": "adkeyadkeyadkey1"},
        "time": {"sources": ["https://example.invalid/"], "request_timeout_seconds": 2},
        "gift_code": {"service_url": "https://127.0.0.1:8443", "timeout_seconds": 15}}))
    write("fuzz_app_config", "wrong_kinds", '{"time":{"sources":"x","request_timeout_seconds":-1},"platform":7}')


def cloud_payload():
    fresh("fuzz_cloud_payload")
    payload = {
        "GameCombatData": {"m_GameLevel": 5, "m_GameShowLevel": 5},
        "DecorateData": None, "DecorateDataList": None,
        "PlayerData": {"m_Name": "小猫"},
        "ReviewData": {"IsClickReviewed": True, "IsGetReviewReward": True},
        "RedPointData": None, "GuideData": {"m_GuideIndex": "2001", "m_IsGuideComplete": True},
        "PictureShareData": True, "ReserveData": {"m_ClickIds": [], "m_RewardIds": []},
        "RemoveAdsData": {"m_RewardedVideoCount": 1}}
    write("fuzz_cloud_payload", "archive", json.dumps(payload, ensure_ascii=False))
    write("fuzz_cloud_payload", "combat_only", '{"GameCombatData":{"m_GameLevel":70,"m_GameShowLevel":70}}')
    write("fuzz_cloud_payload", "empty", "{}")


def gift_answer():
    fresh("fuzz_gift_answer")
    write("fuzz_gift_answer", "props", '{"Content":[{"Name":"1_1001","Number":3},{"Name":"1_1002","Number":2}]}')
    write("fuzz_gift_answer", "decoration", '{"Content":[{"Name":"2_3001","Number":1}]}')
    write("fuzz_gift_answer", "mixed", '{"Content":[{"Name":"2_1002","Number":1},{"Name":"1_1003","Number":2147483647}]}')
    write("fuzz_gift_answer", "empty", '{"Content":[]}')


def reserve_config():
    fresh("fuzz_reserve_config")
    write("fuzz_reserve_config", "open", '{"app_id":"210987","reward_type":2,"reward_id":"1002","reward_count":1,"is_open":true}')
    write("fuzz_reserve_config", "bom", b"\xef\xbb\xbf" + b'{"app_id":"1","reward_id":"x","is_open":false}')
    write("fuzz_reserve_config", "null", "null")


def date_header():
    fresh("fuzz_date_header")
    for i, d in enumerate(["Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994",
                           "Wed, 30 Dec 2026 22:00:00 GMT", "Thu, 01 Jan 1970 00:00:00 GMT"]):
        write("fuzz_date_header", f"date_{i}", bytes([i % 3]) + d.encode())


def main():
    for make in (combat, deep_link, record_reader, tables, saved_records, prefs_file, app_config, cloud_payload,
                 gift_answer, reserve_config, date_header):
        make()
    return 0


if __name__ == "__main__":
    sys.exit(main())
