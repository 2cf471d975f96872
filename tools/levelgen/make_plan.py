#!/usr/bin/env python3
"""Writes tools/levelgen/LevelPlan.json: the shape of the level curve and every level's targets.

The curve: levels 1-5 teach chains of rising depth on small boards with nothing to get wrong;
level 6 brings the first slide, where exactly one cat can make it; level 9 the first trap, on a
small board, where a careful player can pick the wrong slide; from level 11 on, arcs of ramp
levels (one idea at a time: slides, then a wrong choice), a peak that combines them, and a real
breather right after it; the hardest peak is level 70. Depth of the chains grows along the
curve, the cat count only moderately (about 60 to 100 late), so every board is drawn at 0.8 of
its design scale or more.

    tools/levelgen/make_plan.py [--check]
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PLAN = os.path.join(HERE, "LevelPlan.json")

LEVEL_1 = {
    "level": 1, "arc": "teach",
    "comment": "tutorial: the guide points at the cats tagged first and second (the first two cats); the three guide blocks sit at (2,-1,1,2), (2,1,1,2) and (-2,-1,2,1)",
    "cats": [[-1, 0, 1, 2, 0], [0, 2, 2, 1, 3], [0, 0, 1, 2, 0], [1, 0, 1, 2, 0]],
    "guideTags": [["first", 0], ["second", 1]],
    "targets": {"peelDepth": [1, 2], "slides": [0, 0], "wrong": [0, 0], "careful": [100, 100], "random": [100, 100]},
}

# Targets of each kind of level. Win rates are percent of the simulated games; "movable" bounds
# the cats that can slide at each stuck point.
TEACH = {"slides": [0, 0], "wrong": [0, 0], "careful": [100, 100], "random": [100, 100]}
BREATHER = {"slides": [0, 1], "wrong": [0, 0], "careful": [91, 100], "random": [0, 99]}


def ramp(step):
    # The first ramp level of an arc needs slides, the later ones add wrong choices.
    if step == 0:
        return {"slides": [1, 2], "wrong": [0, 0], "careful": [91, 100], "random": [0, 99]}
    return {"slides": [1, 3], "wrong": [1, 2], "careful": [60, 95], "random": [0, 95]}


def peak(hardest):
    if hardest:
        return {"slides": [3, 8], "wrong": [4, 20], "careful": [1, 30], "random": [0, 30]}
    return {"slides": [2, 6], "wrong": [2, 12], "careful": [10, 59], "random": [0, 50]}


def deep(n):
    # Peel depth of the ramp and peak levels rises along the curve, from 10 rounds at level 11 to
    # 20 at level 70: depth, not the cat count, carries the late levels.
    return [10 + (n - 11) // 6, 99]


def level(n, arc, cats, chain, targets, peel, wildness=None):
    entry = {"level": n, "arc": arc, "cats": cats, "chainBias": chain}
    if wildness is not None:
        entry["wildness"] = wildness
    t = dict(targets)
    t["peelDepth"] = peel
    entry["targets"] = t
    return entry


def levels():
    out = [LEVEL_1]
    # Chains of rising depth: 2, 3, 3-4, 4-5 rounds.
    out.append(level(2, "teach", 5, 6, TEACH, [2, 3], wildness=0))
    out.append(level(3, "teach", 7, 8, TEACH, [3, 4], wildness=0))
    out.append(level(4, "teach", 9, 10, TEACH, [4, 5], wildness=0))
    out.append(level(5, "teach", 11, 12, TEACH, [5, 6], wildness=0))
    out.append(level(6, "ramp", 18, 8, dict(ramp(0), slides=[1, 1], movable=[1, 1], careful=[100, 100]), [3, 99]))
    out.append(level(7, "breather", 10, 4, BREATHER, [2, 99]))
    out.append(level(8, "ramp", 16, 8, ramp(0), [3, 99]))
    out.append(level(9, "peak", 14, 8, {"slides": [1, 3], "wrong": [1, 4], "careful": [20, 80], "random": [0, 80]}, [2, 99]))
    out.append(level(10, "breather", 14, 4, BREATHER, [2, 99]))
    # Ten arcs from level 11: four ramp levels, a peak, a breather (the last arc ends on the
    # hardest peak instead).
    n = 11
    for a in range(10):
        base = 30 + 7 * a
        depth = 6 + a
        roles = ["ramp", "ramp", "ramp", "ramp", "peak", "breather"]
        if a == 9:
            roles = ["ramp", "ramp", "peak", "breather", "ramp", "peak"]
        step = 0
        for role in roles:
            if role == "ramp":
                out.append(level(n, "ramp", base + 3 * step, depth, ramp(step), deep(n)))
                step += 1
            elif role == "peak":
                hardest = n == 70
                out.append(level(n, "peak", base + 6, depth + 2, peak(hardest), deep(n)))
            else:
                out.append(level(n, "breather", int(base * 0.6), 3, BREATHER, [2, 12]))
            n += 1
    return out


def main():
    plan = {
        "seed": 20270104,
        "playSeed": 7001,
        "runs": 100,
        "gridMin": -20,
        "gridMax": 19,
        "minScale": 0.8,
        "arcs": {
            "teach": "levels 1-5: one chain idea on a small board, nothing to get wrong",
            "ramp": "one new idea at a time: a needed slide, then a wrong slide to avoid",
            "peak": "slides and wrong choices combined; a careful player often loses",
            "breather": "a small board right after a peak; a careful player wins",
        },
        "levels": levels(),
    }
    lines = ["{"]
    keys = [k for k in plan if k != "levels"]
    for k in keys:
        lines.append("  %s: %s," % (json.dumps(k), json.dumps(plan[k], ensure_ascii=False)))
    lines.append('  "levels": [')
    lines.append(",\n".join("    " + json.dumps(l, ensure_ascii=False) for l in plan["levels"]))
    lines.append("  ]")
    lines.append("}")
    text = "\n".join(lines) + "\n"
    if "--check" in sys.argv[1:]:
        with open(PLAN, encoding="utf-8") as f:
            if f.read() != text:
                sys.exit("make_plan.py: LevelPlan.json differs from what the script writes")
        return
    with open(PLAN, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
