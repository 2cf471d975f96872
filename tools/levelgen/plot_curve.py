#!/usr/bin/python3
"""Draws the level curve from `levelcheck --json` lines: cats, peel depth, stuck points and the
two simulated players' win rates per level, with the plan's targets drawn in as bands.

    build-dev/tools/levelcheck --json > after.jsonl
    tools/levelgen/plot_curve.py after.jsonl docs/level_curve.png [--targets after.jsonl] [--title TEXT]

The targets come from the lines' "targets" (levelcheck writes them when the plan has the level),
or from another file's lines with --targets, so an old level group can be drawn against the
current plan. Needs Debian's python3-matplotlib.
"""
import argparse
import json

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ARC_COLOURS = {"teach": "#cfe8cf", "ramp": "#ffffff", "peak": "#f6c9c9", "breather": "#cfe0f6"}


def read(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("json")
    parser.add_argument("png")
    parser.add_argument("--targets")
    parser.add_argument("--title", default="Level curve")
    args = parser.parse_args()
    rows = read(args.json)
    planned = {r["level"]: r for r in read(args.targets or args.json) if "targets" in r}
    levels = [r["level"] for r in rows]

    panels = [
        ("cats", "cats", None),
        ("peel depth", "peelDepth", "peelDepth"),
        ("stuck points (slides)", "stuckPoints", "slides"),
        ("wrong slides at stuck points", "wrongChoices", "wrong"),
        ("random tapper wins %", "randomWin", "random"),
        ("careful player wins %", "carefulWin", "careful"),
    ]
    fig, axes = plt.subplots(len(panels), 1, figsize=(12, 15), sharex=True)
    for ax, (label, key, target) in zip(axes, panels):
        for level in levels:
            arc = planned.get(level, {}).get("arc")
            if arc:
                ax.axvspan(level - 0.5, level + 0.5, color=ARC_COLOURS.get(arc, "#ffffff"), lw=0)
        if target:
            xs, lo, hi = [], [], []
            for level in levels:
                t = planned.get(level, {}).get("targets", {}).get(target)
                if t:
                    xs.append(level)
                    lo.append(t[0])
                    hi.append(min(t[1], 200 if key == "peelDepth" else t[1]))
            if xs:
                ax.vlines(xs, lo, hi, colors="#2a7f2a", lw=5, alpha=0.45, label="target")
        ax.plot(levels, [r.get(key, 0) for r in rows], "o-", color="#333366", ms=3, lw=1, label="measured")
        if key == "peelDepth":
            ax.set_ylim(0, max(r.get(key, 0) for r in rows) * 1.15 + 1)
        ax.set_ylabel(label)
        ax.grid(axis="y", alpha=0.3)
    axes[0].legend(
        handles=[matplotlib.patches.Patch(color=c, label=a) for a, c in ARC_COLOURS.items()]
        + [matplotlib.lines.Line2D([], [], color="#2a7f2a", lw=5, alpha=0.45, label="target"),
           matplotlib.lines.Line2D([], [], color="#333366", marker="o", ms=3, label="measured")],
        ncol=6, loc="upper left", fontsize=8)
    axes[-1].set_xlabel("level")
    axes[-1].set_xticks(range(0, max(levels) + 1, 5))
    fig.suptitle(args.title)
    fig.tight_layout()
    fig.savefig(args.png, dpi=80)


if __name__ == "__main__":
    main()
