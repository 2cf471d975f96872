#!/usr/bin/env python3
"""Prepares a data folder whose player is mid-game, for headless looks at the home screen.

  tools/dev/home_look_data.py DIR [--all]
  build-dev/meowt --headless --frames 300 --press-login --screenshot out/home_mid.png --data-dir DIR

Writes the saved records (level 12, the guide finished, the beach room with a tuxedo cat pouncing
and one piece of each kind; --all: every decoration owned and
the last of each kind worn) into DIR/prefs.sqlite3, the game's
preference store, creating it when missing. Other records keep their defaults.
"""
import json, os, sqlite3, sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TYPES = ["Bg", "Action", "Color", "House", "Toy", "Scaffold", "Bowl", "Water"]


def table_ids():
    ids = {t: [] for t in TYPES}
    with open(os.path.join(ROOT, "assets/Resources/TableData/Decorate.txt"), encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if len(cells) > 1 and cells[1] in ids:
                ids[cells[1]].append(cells[0])
    return ids


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    everything = "--all" in sys.argv[2:]
    os.makedirs(folder, exist_ok=True)
    equip = {"Bg": "1004", "Action": "2005", "Color": "3003", "House": "4003", "Toy": "5001",
             "Scaffold": "6002", "Bowl": "7002", "Water": "8004"}
    if everything:
        equip = {t: ids[-1] for t, ids in table_ids().items()}
    owned = table_ids() if everything else {t: ([equip[t]] if t not in ("Bg", "Action") else
                                                 ["1001" if t == "Bg" else "2001", equip[t]]) for t in TYPES}
    records = {
        "GameCombatData": {"m_GameLevel": 12, "m_GameShowLevel": 12, "m_LevelLoop": 1, "m_ClearCount": 1,
                           "m_ShuffleCount": 1, "m_GrabCount": 1, "m_FlipCount": 1},
        "DecorateData": {f"m_{t}Id": equip[t] for t in TYPES},
        "DecorateDataList": dict({f"m_{t}Lists": "_".join(owned[t]) for t in TYPES}, m_RewardGroupLists=""),
        "GuideData": {"m_GuideIndex": "", "m_IsGuideComplete": True},
    }
    db = sqlite3.connect(os.path.join(folder, "prefs.sqlite3"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs (key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID")
    for key, value in records.items():
        db.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?, 0, ?)",
                   (key.encode(), json.dumps(value, ensure_ascii=False).encode()))
    db.commit()


if __name__ == "__main__":
    main()
