#!/usr/bin/env python3
"""The C++ checks beyond the compiler: the layout (.clang-format) of every C++ file we own, and
clang-tidy (.clang-tidy) on every translation unit of a build folder.

clang-tidy answers are kept in a cache ($MEOWT_LINT_CACHE, default ~/.cache/meowt-lint) under a
key made of the tool's version, the configuration, the unit's compile command and the contents
of the unit and of every project header it reads (from the build's dependency records), so a
second run checks only what changed. With an empty cache on CI (CI set) only the units that the
commit under test touches are checked: a cold full run takes minutes per core.

  tools/lint/lint.py --build build-asan [-j N] [--fix-format] [--all]
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OWN = ("src/", "tests/", "bench/", "tools/", "server/", "fuzz/")
# Third-party or generated code kept as it came.
SKIP = re.compile(r"^(tools/web/shim/|tools/layercheck/testdata/|build)")


def tool(name):
    for candidate in (name, name + "-14"):
        path = shutil.which(candidate)
        if path:
            return path
    sys.exit(f"lint: {name} is not installed (make setup installs it)")


def own_files():
    out = subprocess.run(["git", "-C", ROOT, "ls-files", "-co", "--exclude-standard", "*.cpp", "*.h", "*.hpp"],
                         check=True, capture_output=True, text=True).stdout.split()
    return [f for f in out if f.startswith(OWN) and not SKIP.match(f) and os.path.isfile(os.path.join(ROOT, f))]


def check_format(jobs, fix):
    clang_format = tool("clang-format")
    files = own_files()
    bad = []

    def one(f):
        args = [clang_format, "--style=file", "-i" if fix else "--dry-run", f]
        if not fix:
            args.insert(2, "--Werror")
        r = subprocess.run(args, cwd=ROOT, capture_output=True, text=True)
        return f, r.returncode, r.stderr

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for f, rc, err in pool.map(one, files):
            if rc != 0:
                bad.append(f)
                first = next((l for l in err.splitlines() if "error:" in l or "warning:" in l), err.strip()[:200])
                print(f"format: {first}")
    print(f"format: {len(files) - len(bad)} of {len(files)} files laid out as .clang-format says"
          + ("" if not bad else f"; run `tools/lint/lint.py --fix-format` to lay out {len(bad)}"))
    return not bad


def read_deps(build):
    """Object -> the project headers it read, from ninja's records."""
    r = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True)
    deps, current = {}, None
    for line in r.stdout.splitlines():
        if not line.startswith(" "):
            m = re.match(r"(\S+): #deps", line)
            current = m.group(1) if m else None
            if current:
                deps[current] = []
        elif current and line.strip():
            path = os.path.normpath(os.path.join(build, line.strip()))
            if path.startswith(ROOT + os.sep) and not path.startswith(build):
                deps[current].append(path)
    return deps


def digest(paths, root):
    h = hashlib.sha256()
    for p in paths:
        h.update(os.path.relpath(p, root).encode())
        try:
            with open(p, "rb") as f:
                h.update(f.read())
        except OSError:
            h.update(b"-")
    return h.hexdigest()


def changed_files():
    r = subprocess.run(["git", "-C", ROOT, "diff", "--name-only", "HEAD~1"], capture_output=True, text=True)
    if r.returncode != 0:
        return None
    return {os.path.join(ROOT, f) for f in r.stdout.split()}


def check_tidy(build, jobs, everything):
    clang_tidy = tool("clang-tidy")
    version = subprocess.run([clang_tidy, "--version"], capture_output=True, text=True).stdout
    with open(os.path.join(ROOT, ".clang-tidy"), "rb") as f:
        config = f.read()
    with open(os.path.join(build, "compile_commands.json")) as f:
        units = json.load(f)
    deps = read_deps(build)
    cache = os.environ.get("MEOWT_LINT_CACHE", os.path.join(os.path.expanduser("~"), ".cache", "meowt-lint"))
    os.makedirs(cache, exist_ok=True)
    units = [u for u in units if os.path.relpath(u["file"], ROOT).startswith(OWN)
             and not SKIP.match(os.path.relpath(u["file"], ROOT))]
    plan = []
    for u in units:
        obj = os.path.relpath(os.path.join(u["directory"], u["output"]), build) if "output" in u else None
        headers = sorted(set(deps.get(obj, [])))
        # Paths are taken relative to the tree, so another clone of the same code finds the answers.
        command = u["command"].replace(build, "<build>").replace(ROOT, "<root>")
        key = hashlib.sha256(version.encode() + config + command.encode() +
                             digest([u["file"]] + headers, ROOT).encode()).hexdigest()
        plan.append((u, headers, key))
    todo = [p for p in plan if not os.path.exists(os.path.join(cache, p[2]))]
    cold = len(todo) == len(plan)
    if cold and os.environ.get("CI") and not everything:
        touched = changed_files()
        if touched is not None:
            todo = [p for p in todo if p[0]["file"] in touched or touched.intersection(p[1])]
            print(f"tidy: empty cache on CI, checking the {len(todo)} units the last commit touches "
                  f"(of {len(plan)}; --all checks every one)")

    def one(item):
        u, _, key = item
        r = subprocess.run([clang_tidy, "-p", build, "--quiet", "--extra-arg=-Wno-unknown-warning-option", u["file"]],
                           cwd=ROOT, capture_output=True, text=True)
        findings = [l for l in r.stdout.splitlines() if re.search(r": (warning|error): ", l)]
        if r.returncode == 0 and not findings:
            open(os.path.join(cache, key), "w").close()
        return u["file"], r.returncode, r.stdout, findings

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for path, rc, out, findings in pool.map(one, todo):
            if rc != 0 or findings:
                failed += 1
                print(out.strip() or f"tidy: {path}: clang-tidy failed ({rc})")
    print(f"tidy: {len(todo)} units checked ({len(plan) - len(todo)} unchanged since a clean check), "
          f"{failed} with findings")
    return failed == 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build-asan", help="build folder with compile_commands.json")
    ap.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--fix-format", action="store_true", help="lay the files out instead of checking")
    ap.add_argument("--all", action="store_true", help="on CI with an empty cache, still check every unit")
    ap.add_argument("--no-tidy", action="store_true")
    args = ap.parse_args()
    build = os.path.abspath(os.path.join(ROOT, args.build))
    ok = check_format(args.jobs, args.fix_format)
    if not args.no_tidy and not args.fix_format:
        ok = check_tidy(build, args.jobs, args.all) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
