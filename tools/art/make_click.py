#!/usr/bin/env python3
"""Writes the home screen's tap effect: a paw print with four sparkles.

  art/click/paw.svg, art/click/spark.svg       the two pictures (rendered by render.sh click)
  assets/Assets/Spine/Common/click/click.skel.json   the skeleton, one animation "animation" (0.5 s)
  assets/Assets/Spine/Common/Prefab/click/click.prefab the prefab the tap effect instantiates

The paw pops in (scale 0.3 -> 1.12 -> 1) and fades; the sparkles fly out on the diagonals and fade.
"""
import json, math, os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ORANGE, CREAM, OUTLINE = "#F59A45", "#FFF4DE", "#B8562A"


def paw_svg():
    toes = [(-30, -28, 13), (-11, -44, 14), (11, -44, 14), (30, -28, 13)]
    parts = [f'<ellipse cx="{64 + x}" cy="{78 + y}" rx="{r}" ry="{r * 1.15:.1f}"/>' for x, y, r in toes]
    pad = '<path d="M 64 60 C 88 60 100 82 96 96 C 92 110 78 106 64 106 C 50 106 36 110 32 96 C 28 82 40 60 64 60 Z"/>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
            f'<g fill="{ORANGE}" stroke="{OUTLINE}" stroke-opacity="0.7" stroke-width="4.5" stroke-linejoin="round">'
            f'{pad}{"".join(parts)}</g>'
            f'<ellipse cx="54" cy="76" rx="9" ry="5" fill="{CREAM}" opacity="0.7"/></svg>')


def spark_svg():
    pts = []
    for i in range(8):
        a = math.radians(-90 + i * 45)
        r = 22 if i % 2 == 0 else 7.5
        pts.append(f"{24 + r * math.cos(a):.2f},{24 + r * math.sin(a):.2f}")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">'
            f'<path d="M {" L ".join(pts)} Z" fill="#FFD35C" stroke="{OUTLINE}" stroke-opacity="0.55" '
            f'stroke-width="2.5" stroke-linejoin="round"/></svg>')


def skeleton():
    bones = [{"name": "root"}, {"name": "paw", "parent": "root"}]
    slots = [{"name": "paw", "bone": "paw", "attachment": "paw"}]
    atts = {"paw": {"paw": {"image": "Assets/Spine/Common/click/paw.png", "width": 170, "height": 170}}}
    anim_bones = {"paw": {"scale": [{"time": 0, "x": 0.3, "y": 0.3, "curve": "smooth"},
                                    {"time": 0.14, "x": 1.12, "y": 1.12, "curve": "smooth"},
                                    {"time": 0.24, "x": 1, "y": 1}]}}
    anim_slots = {"paw": {"color": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 0.3, "color": "#FFFFFFFF"},
                                    {"time": 0.5, "color": "#FFFFFF00"}]}}
    for i, deg in enumerate((45, 135, 225, 315)):
        name = f"spark{i}"
        a = math.radians(deg)
        bones.append({"name": name, "parent": "root"})
        slots.append({"name": name, "bone": name, "attachment": "spark"})
        atts[name] = {"spark": {"image": "Assets/Spine/Common/click/spark.png", "width": 64, "height": 64}}
        anim_bones[name] = {
            "translate": [{"time": 0, "x": round(34 * math.cos(a), 2), "y": round(34 * math.sin(a), 2), "curve": "smooth"},
                          {"time": 0.45, "x": round(150 * math.cos(a), 2), "y": round(150 * math.sin(a), 2)}],
            "scale": [{"time": 0, "x": 0.4, "y": 0.4, "curve": "smooth"}, {"time": 0.18, "x": 1, "y": 1},
                      {"time": 0.45, "x": 0.5, "y": 0.5}]}
        anim_slots[name] = {"color": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 0.25, "color": "#FFFFFFFF"},
                                      {"time": 0.45, "color": "#FFFFFF00"}]}
    return {"size": [340, 340], "bones": bones, "slots": slots, "skins": {"default": {"attachments": atts}},
            "animations": {"animation": {"duration": 0.5, "bones": anim_bones, "slots": anim_slots}}}


def prefab():
    return {"name": "click", "rect": {"anchor": "center", "size": [340, 340]},
            "components": [{"type": "SkeletonGraphic", "skeleton": "Assets/Spine/Common/click/click.skel.json",
                            "raycastTarget": False}]}


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    write("art/click/paw.svg", paw_svg())
    write("art/click/spark.svg", spark_svg())
    write("assets/Assets/Spine/Common/click/click.skel.json", json.dumps(skeleton(), indent=1) + "\n")
    write("assets/Assets/Spine/Common/Prefab/click/click.prefab", json.dumps(prefab(), indent=1) + "\n")


if __name__ == "__main__":
    main()
