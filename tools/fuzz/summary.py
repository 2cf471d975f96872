#!/usr/bin/env python3
"""Adds up the fuzz runs of tools/fuzz/run_all.sh: executions and findings per target.

  tools/fuzz/summary.py [out/fuzz]

Executions of a chunk come from libFuzzer's final statistics (stat::number_of_executed_units),
or, for a chunk that stopped on a crash, from its last progress line. A finding is a crash,
leak, time-out or out-of-memory artifact in out/fuzz/artifacts/<target>/. Prints a Markdown table.
"""
import collections
import os
import re
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "out", "fuzz")
runs = collections.Counter()
chunks = collections.Counter()
seconds = collections.Counter()
for name in sorted(os.listdir(os.path.join(out, "logs"))):
    m = re.match(r"(fuzz_\w+)\.(\d+)\.log$", name)
    if not m:
        continue
    with open(os.path.join(out, "logs", name), errors="replace") as f:
        text = f.read()
    final = re.search(r"stat::number_of_executed_units: (\d+)", text)
    progress = re.findall(r"^#(\d+)\s", text, re.M)
    done = int(final.group(1)) if final else (int(progress[-1]) if progress else 0)
    runs[m.group(1)] += done
    chunks[m.group(1)] += 1
    took = re.search(r"Done \d+ runs in (\d+) second", text)
    rate = re.search(r"stat::average_exec_per_sec:\s+(\d+)", text)
    if took:
        seconds[m.group(1)] += int(took.group(1))
    elif rate and int(rate.group(1)) > 0:
        seconds[m.group(1)] += done // int(rate.group(1))

print("| target | executions | chunks | CPU time (s) | findings |")
print("| --- | ---: | ---: | ---: | --- |")
for target in sorted(runs):
    folder = os.path.join(out, "artifacts", target)
    found = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    print(f"| {target} | {runs[target]:,} | {chunks[target]} | {seconds[target]:,} | {', '.join(found) if found else 'none'} |")
