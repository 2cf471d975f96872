#!/usr/bin/env python3
"""Writes the eight game tables to assets/Resources/TableData/ (tab-separated, UTF-8, LF).

The tables are authored here as one design: decorations and their groups, the level reward
rhythm, skins, the tutorial rows and the global parameters. Run it after changing the data:

    python3 tools/tables/make_tables.py          # rewrite the texts
    python3 tools/tables/make_tables.py --check  # exit 1 when a committed text differs

The game's data test (tests/tables/TableDataTest.cpp) checks ids, cross references and asset
addresses of whatever is committed.
"""

import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "Resources" / "TableData"

# --- Asset address scheme -------------------------------------------------------------------
DECORATE_ICON = "Assets/Texture/Decorate/Icon/{id}.png"
DECORATE_ROOM = "Assets/Texture/Decorate/Room/{id}.png"
HEAD_ICON = "Assets/Texture/Head/{id}.png"
GROUP_ICON = "Assets/Texture/Decorate/Group/{id}.png"
PROP_ICON = "Assets/Texture/Prop/{name}.png"
PROP_SHOW = "Assets/Texture/Prop/{name}_show.png"
SKIN_ICON = "Assets/Texture/Skin/{id}.png"
BOARD_CAT = "Assets/Spine/Cat/CatBoard.prefab"
ROOM_CAT = "Assets/Spine/Cat/CatRoom_{coat}.prefab"

# The eight coats, in the order of skins 1001.., colours 3001.. and avatars 9001..
COATS = ["orange", "grey", "tuxedo", "calico", "cream", "black", "patches", "siamese"]

# --- Decorations ----------------------------------------------------------------------------
# (id, name, description, group); the type is the id's first digit.
DECORATIONS = [
    # Backgrounds
    ("1001", "温馨小屋", "一切开始的地方，阳光刚好照进窗台。", ""),
    ("1002", "樱花窗台", "窗外的樱花落了一地，猫咪看得出了神。", "1004"),
    ("1003", "星空阁楼", "屋顶开了一扇天窗，夜里能数星星。", ""),
    ("1004", "海边木屋", "听得见海浪声的小木屋，风里有咸咸的味道。", "1006"),
    ("1005", "雪夜暖炉", "外面下着雪，屋里的壁炉噼啪作响。", ""),
    ("1006", "秘密花园", "藤蔓爬满了墙，蝴蝶时不时来串门。", ""),
    # Actions (the room cat's animation names follow in ACTION_ANIMATIONS)
    ("2001", "发呆", "什么也不做，也是一种本事。", ""),
    ("2002", "伸懒腰", "前爪一伸，整只猫都变长了。", "1002"),
    ("2003", "洗脸", "舔舔爪子抹抹脸，见人之前要体面。", "1002"),
    ("2004", "打滚", "肚皮朝天滚一圈，这是最高级别的信任。", "1002"),
    ("2005", "扑蝴蝶", "屁股扭三下，然后——扑！", "1002"),
    ("2006", "打盹", "眯着眼睛睡着了，尾巴尖还在轻轻摇。", ""),
    # Coats
    ("3001", "橘猫", "胖乎乎的橘色大猫，十只橘猫九只胖。", "1001"),
    ("3002", "灰猫", "一身烟灰色的毛，安静得像一朵云。", "1003"),
    ("3003", "奶牛猫", "黑白分明，天生穿着一身小礼服。", "1003"),
    ("3004", "三花猫", "橘、黑、白三种颜色，据说会带来好运。", "1003"),
    ("3005", "奶油猫", "淡淡的奶油色，闻起来好像也是甜的。", "1003"),
    ("3006", "黑猫", "黑得发亮，眼睛像两颗金色的纽扣。", ""),
    ("3007", "花斑猫", "白底上随意点了几块斑，每只都独一无二。", ""),
    ("3008", "暹罗猫", "脸和爪尖像蘸了咖啡，话特别多。", ""),
    # Houses
    ("4001", "纸箱小窝", "再贵的窝，也比不上一个纸箱。", "1001"),
    ("4002", "毛线篮", "软软的毛线篮，钻进去就不想出来。", ""),
    ("4003", "蘑菇屋", "红顶白点的蘑菇屋，像从童话里搬出来的。", "1004"),
    ("4004", "南瓜屋", "圆滚滚的南瓜屋，有秋天的味道。", ""),
    ("4005", "云朵吊床", "挂在半空的一朵云，睡上去轻飘飘的。", "1006"),
    ("4006", "城堡猫窝", "带塔楼的城堡，住在里面的都是国王。", ""),
    # Toys
    ("5001", "毛线球", "滚来滚去的毛线球，怎么玩都不腻。", "1001"),
    ("5002", "逗猫棒", "羽毛一晃，猫咪的眼睛就亮了。", ""),
    ("5003", "小鱼玩偶", "能抱着啃，能踢着玩，还能当枕头。", "1005"),
    ("5004", "纸团", "一团皱巴巴的纸，却是最受欢迎的玩具。", ""),
    ("5005", "发条老鼠", "上好发条，它会自己满屋乱跑。", ""),
    ("5006", "激光小红点", "永远抓不到的小红点，越抓不到越想抓。", ""),
    # Scaffolds
    ("6001", "原木爬架", "朴素的原木爬架，磨爪子正合适。", ""),
    ("6002", "树屋爬架", "一棵小树上搭了好几层平台。", "1004"),
    ("6003", "麻绳柱", "缠满麻绳的柱子，挠上去沙沙作响。", ""),
    ("6004", "云梯爬架", "一级一级往上爬，离天花板只差一点点。", ""),
    ("6005", "太空站爬架", "有舱门和圆窗，猫咪宇航员准备出发。", ""),
    ("6006", "糖果塔", "彩色糖果一层层堆起来，看着就很甜。", ""),
    # Bowls
    ("7001", "陶土碗", "结实的陶土碗，装满了就安心。", "1001"),
    ("7002", "鱼形碗", "鱼形状的碗，吃饭也要有仪式感。", "1005"),
    ("7003", "猫爪碗", "碗底印着一个小猫爪，吃完才看得见。", "1005"),
    ("7004", "双拼碗", "一边猫粮一边零食，不用做选择。", "1005"),
    ("7005", "竹编碗架", "竹子编的小架子，碗放上去刚刚好。", ""),
    ("7006", "金边瓷碗", "描了金边的瓷碗，吃的是猫粮，摆的是排场。", ""),
    # Water dispensers
    ("8001", "小水碗", "一碗清水，简单又可靠。", "1001"),
    ("8002", "流水喷泉", "哗啦啦的流水，让猫咪爱上喝水。", "1006"),
    ("8003", "荷叶水盆", "荷叶托着一汪水，偶尔有青蛙来做客。", "1004"),
    ("8004", "水滴饮水机", "像一颗大水滴，喝水时会咕嘟冒泡。", ""),
    ("8005", "鲸鱼饮水机", "小鲸鱼的背上喷出一股清泉。", "1006"),
    ("8006", "月光水晶杯", "夜里会微微发光的水杯。", ""),
    # Avatars
    ("9001", "橘猫头像", "圆脸橘猫，笑起来眼睛弯弯的。", ""),
    ("9002", "灰猫头像", "灰猫安安静静地看着你。", "1007"),
    ("9003", "奶牛猫头像", "黑白小礼服，一本正经。", "1007"),
    ("9004", "三花猫头像", "三种颜色，三份好运气。", "1007"),
    ("9005", "奶油猫头像", "奶乎乎的一张小脸。", "1007"),
    ("9006", "黑猫头像", "黑暗里只看得见两只金色的眼睛。", "1007"),
    ("9007", "花斑猫头像", "脸上的斑点像不小心沾上的墨水。", ""),
    ("9008", "暹罗猫头像", "蓝眼睛，咖啡色的小脸，很有气质。", ""),
]

TYPE_NAMES = {1: "Bg", 2: "Action", 3: "Color", 4: "House", 5: "Toy", 6: "Scaffold", 7: "Bowl", 8: "Water", 9: "Head"}
# Owned and worn from the start, so left out of the lists of collectable decorations.
DEFAULTS = {"1001", "2001"}
# The room cat's animation per action ("idle" is the default action's and the cat's rest pose).
ACTION_ANIMATIONS = {"2001": "idle", "2002": "stretch", "2003": "wash", "2004": "roll", "2005": "pounce", "2006": "nap"}

# --- Collection groups ----------------------------------------------------------------------
GROUPS = [
    ("1001", "初次见面", "橘猫和它的第一套家当：纸箱、毛线球、一碗饭和一碗水。", ["3001", "4001", "5001", "7001", "8001"], "5006"),
    ("1002", "猫咪体操", "伸展、洗脸、打滚、扑击，一套做完神清气爽。", ["2002", "2003", "2004", "2005"], "6006"),
    ("1003", "毛色图鉴", "灰的、黑白的、三花的、奶油色的，每一种都好看。", ["3002", "3003", "3004", "3005"], "3008"),
    ("1004", "童话小镇", "樱花、蘑菇、树屋和荷叶，像走进了一本绘本。", ["1002", "4003", "6002", "8003"], "1006"),
    ("1005", "开饭啦", "碗多一点，开饭的时候就更开心一点。", ["7002", "7003", "7004", "5003"], "7006"),
    ("1006", "海边假日", "木屋、喷泉、鲸鱼和吊床，假期就该这样过。", ["1004", "8002", "8005", "4005"], "8006"),
    ("1007", "猫咪朋友", "救下的小伙伴们，都留下了自己的照片。", ["9002", "9003", "9004", "9005", "9006"], "9008"),
]

# --- Global parameters ----------------------------------------------------------------------
GLOBAL_PARAMS = [
    ("1001", 4006),  # review reward: the castle house
    ("1002", 1003),  # first picture reward: the starry attic background
    ("1003", 5),     # level whose win opens the review offer
    ("1004", 3),     # the decorate screen's picture button shows after this level
    ("1005", 10),    # level whose win opens the remove-ads offer
    ("1006", 5),     # rewarded videos needed for remove-ads
    ("1007", 7),     # remove-ads offer length in days
]

# --- Levels ---------------------------------------------------------------------------------
# Two levels of every three hand out a decoration, every third is a breather. Level 70 gives
# none: after its win the main-level counter is 71, so the game would not grant it anyway.
LEVEL_REWARDS = [
    "3001", "4001", "5001", "7001", "8001",            # the starter set: group 1001 by level 7
    "2002", "1002", "6001", "3002", "9002",
    "2003", "4002", "5002", "3003", "7002",
    "8002", "2004", "9003", "4003", "6002",
    "3004", "2005", "5003", "7003", "1004",
    "9004", "8003", "3005", "7004", "6003",
    "4004", "9005", "5004", "8004", "3006",
    "2006", "4005", "9006", "6004", "8005",
    "7005", "1005", "5005", "3007", "6005",
    "9007",
]
LEVEL_COUNT = 70
SKIN_GROUP_COUNT = 8


def level_rows():
    rewards = iter(LEVEL_REWARDS)
    rows = []
    for n in range(1, LEVEL_COUNT + 1):
        reward = "0" if (n % 3 == 0 or n == LEVEL_COUNT) else next(rewards)
        a = (n - 1) % SKIN_GROUP_COUNT
        if n <= 10:
            picks = [a]
        elif n <= 40:
            picks = [a, (a + 3) % SKIN_GROUP_COUNT]
        else:
            picks = [a, (a + 3) % SKIN_GROUP_COUNT, (a + 5) % SKIN_GROUP_COUNT]
        rows.append([str(n), reward, "|".join(str(1001 + p) for p in picks)])
    if next(rewards, None) is not None:
        raise SystemExit("LEVEL_REWARDS has more entries than reward levels")
    return rows


# --- Skins ----------------------------------------------------------------------------------
SKIN_GROUPS = [
    ("1001", [1001, 1005, 1004]),        # warm: orange, cream, calico
    ("1002", [1002, 1008, 1007]),        # cool: grey, siamese, patches
    ("1003", [1003, 1006, 1007]),        # contrast: tuxedo, black, patches
    ("1004", [1001, 1002, 1003, 1006]),  # classic street cats
    ("1005", [1005, 1008, 1004, 1007]),  # soft: cream, siamese, calico, patches
    ("1006", [1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008]),  # everyone
    ("1007", [1001, 1006, 1003]),        # orange and black
    ("1008", [1005, 1002, 1008]),        # milk tea: cream, grey, siamese
]

# --- Props ----------------------------------------------------------------------------------
PROPS = [
    ("1001", "消除", "Clear", "clear", 3),
    ("1002", "洗牌", "Shuffle", "shuffle", 5),
    ("1003", "抓取", "Grab", "grab", 2),
    ("1004", "翻转", "Flip", "flip", 3),
]

# --- Tutorial -------------------------------------------------------------------------------
# GuideType as authored: 1 animation, 2 text, 3 target, 4 action without a dialog.
# IsContinue: rows after the first level is won resume at home; the home tour resumes from
# its start until the choice of cat has been saved (2007).
GUIDE = [
    ("1001", "小猫们被困住了，快去帮帮它们！", 1, False, "0,0"),
    ("1002", "准备好了吗？", 4, False, "0,0"),
    ("1003", "喵～好多小猫挤在一起，我们一只一只救出来吧。", 2, False, "0,0"),
    ("1004", "先点一下这块挡板，把它挪开。", 3, False, "200,200"),
    ("1005", "再点一下这块挡板。", 3, False, "200,200"),
    ("1006", "还剩最后一块，点它！", 3, False, "200,200"),
    ("1007", "小猫只会朝着脑袋的方向跑。前面没有挡路的，点它就能跑出去！", 2, False, "0,0"),
    ("1008", "先救这只小猫。", 3, False, "220,220"),
    ("1009", "这只的路也通了，点它！", 3, False, "220,220"),
    ("1010", "剩下的小猫交给你啦！", 4, False, "0,0"),
    ("1011", "全部救出来了，大家都好开心！", 1, True, "0,0"),
    ("1012", "第一关完成啦！", 4, True, "0,0"),
    ("1013", "收下奖励吧。", 4, True, "0,0"),
    ("1014", "橘猫想跟你回家，我们去看看它的新家吧。", 2, True, "0,0"),
    ("1015", "回家咯～", 4, True, "0,0"),
    ("2001", "点这里，去猫窝看看。", 3, False, "240,240"),
    ("2002", "这就是小猫的家，现在还空荡荡的呢。", 2, False, "0,0"),
    ("2003", "点一下，把房间点亮。", 3, False, "1000,1300"),
    ("2004", "闯关得到的装扮，都可以在这里布置。", 2, False, "0,0"),
    ("2005", "先请一只猫咪住进来吧。", 3, False, "180,180"),
    ("2006", "就是这只橘猫，它在等你呢。", 3, False, "260,260"),
    ("2007", "已经帮你保存好了，点这里收起列表。", 3, True, "160,160"),
    ("2008", "以后每救出一批小猫，都可能带回新的装扮哦。", 2, True, "0,0"),
    ("2009", "回到主页吧。", 3, True, "180,180"),
    ("2010", "点击开始，下一批小猫在等你！", 3, True, "520,200"),
]

# What each step does (Action, "|"-separated, in order), at what (Target: a target id a view
# registers, "id:argument" for a list's item; the intro scene of an animation; the level number
# of the success dialog), how long a hidden target is waited for (TargetWait, seconds) and
# whether a press moves the guide on before the target's own handler runs (AdvanceFirst).
# The board's guided blocks register as "board.block"; the first level's cats carry the guide
# tags "first" and "second" in the level data and register as "board.cat.<tag>".
GUIDE_STEPS = {
    "1001": ("Animation", "Guide_1", "", ""),
    "1002": ("HideBars|Next", "", "", ""),
    "1003": ("Text", "", "", ""),
    "1004": ("Point", "board.block", "", ""),
    "1005": ("Point", "board.block", "", ""),
    "1006": ("Point", "board.block", "", ""),
    "1007": ("Text", "", "", ""),
    "1008": ("Point", "board.cat.first", "", ""),
    "1009": ("Point", "board.cat.second", "", "True"),
    "1010": ("Hide", "", "", ""),
    "1011": ("Show|Animation", "Guide_2", "", ""),
    "1012": ("Hide|SuccessDialog", "1", "", ""),
    "1013": ("", "", "", ""),
    "1014": ("Show|Text", "", "", ""),
    "1015": ("EnterHome", "", "", ""),
    "2001": ("Point", "home.cat-house", "2", ""),
    "2002": ("Text", "", "", ""),
    "2003": ("BlockState|Point", "home.block", "", ""),
    "2004": ("Text", "", "", ""),
    "2005": ("Point", "decorate.color", "", ""),
    "2006": ("Point", "decorate.item:3001", "", ""),
    "2007": ("SaveDecoration|Point", "decorate.close", "", ""),
    "2008": ("Text", "", "", ""),
    "2009": ("Point", "decorate.return", "", ""),
    "2010": ("Point", "home.play", "2", "True"),
}


def decorate_rows():
    rows = []
    for id_, name, desc, group in DECORATIONS:
        kind = int(id_[0])
        type_name = TYPE_NAMES[kind]
        if type_name == "Head":
            icon, res = HEAD_ICON.format(id=id_), ""
        else:
            icon = DECORATE_ICON.format(id=id_)
            if type_name == "Action":
                res = ACTION_ANIMATIONS[id_]
            elif type_name == "Color":
                res = ROOM_CAT.format(coat=COATS[int(id_) - 3001])
            else:
                res = DECORATE_ROOM.format(id=id_)
        rows.append([id_, type_name, name, desc, group, "True" if id_ in DEFAULTS else "False", icon, res])
    return rows


def tables():
    return {
        "Decorate": decorate_rows(),
        "DecorateGroup": [[g, name, desc, str(len(members)), "|".join(members), reward, GROUP_ICON.format(id=g)]
                          for g, name, desc, members, reward in GROUPS],
        "GlobalParams": [[id_, str(value)] for id_, value in GLOBAL_PARAMS],
        "Guide": [[id_, desc, str(kind), id_[0], "True" if cont else "False", area, *GUIDE_STEPS[id_]]
                  for id_, desc, kind, cont, area in GUIDE],
        "Level": level_rows(),
        "Prop": [[id_, name, kind, PROP_ICON.format(name=file), PROP_SHOW.format(name=file), str(count)]
                 for id_, name, kind, file, count in PROPS],
        "Skin": [[str(1001 + i), SKIN_ICON.format(id=1001 + i), BOARD_CAT, coat] for i, coat in enumerate(COATS)],
        "SkinGroup": [[g, "|".join(str(s) for s in skins)] for g, skins in SKIN_GROUPS],
    }


def main():
    check = "--check" in sys.argv[1:]
    OUT.mkdir(parents=True, exist_ok=True)
    stale = []
    for name, rows in tables().items():
        text = "".join("\t".join(cells) + "\n" for cells in rows)
        path = OUT / f"{name}.txt"
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path.name)
        else:
            path.write_text(text, encoding="utf-8", newline="\n")
    if stale:
        print("differs from tools/tables/make_tables.py:", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
