#!/usr/bin/python3
"""Finishes the browser page after it is linked, in its build folder:

- the web app manifest (meowt.webmanifest) and the icons (from packaging/icons/),
- the service worker (sw.js) that keeps this build's files for offline play, its cache named
  after a hash of every file, so a new build replaces the cache as a whole,
- the .gz and .br twins of every file a server hands out, and
- sizes.txt: each file's bytes raw, gzip and brotli.

  finish-page.py BUILD_DIR SOURCE_ROOT VERSION release|test
"""
import gzip
import hashlib
import json
import os
import shutil
import sys

import brotli

PAGE_FILES = ["meowt.html", "meowt.js", "meowt.wasm", "start.data", "game.js", "game.data", "more.js", "more.data"]
# Fetched before the login shows, then before the first level and home can be entered.
FIRST_LOAD = ["meowt.html", "meowt.js", "meowt.wasm", "start.data", "icon-256.png", "icon-32.png"]
SECOND_LOAD = ["game.js", "game.data"]
# Fetched only when a player types a character the packed faces lack (kept in IndexedDB then).
ON_DEMAND = ["fonts-full/NotoSansCJK-Regular.otf", "fonts-full/NotoSansCJK-Bold.otf"]
ICONS = {"icon-32.png": "32x32", "icon-256.png": "256x256", "icon-512.png": "512x512"}
COMPRESSED_SUFFIXES = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json")

SERVICE_WORKER = """// The page's service worker: keeps one build's files so the page starts and plays offline.
// The cache is named after a hash of the build; a new build fills a new cache and, once it
// takes over, deletes the old one, so a page never mixes files of two builds.
const CACHE = %(cache)s;
const FILES = %(files)s;
self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES.map(f => new Request(f, { cache: 'reload' })))));
});
self.addEventListener('activate', event => {
  event.waitUntil(caches.keys().then(keys => Promise.all(
    keys.filter(k => k.startsWith('meowt-') && k !== CACHE).map(k => caches.delete(k)))).then(() => self.clients.claim()));
});
self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself answers whatever its query (?gifts=, ?level=).
  const navigation = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then(cache =>
    cache.match(navigation ? 'meowt.html' : request, { ignoreSearch: navigation }).then(hit => hit || fetch(request))));
});
"""


def compress(path):
    with open(path, "rb") as f:
        data = f.read()
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, compresslevel=9, mtime=0))
    quality = 11 if len(data) < 4 << 20 else 9
    with open(path + ".br", "wb") as f:
        f.write(brotli.compress(data, quality=quality, lgwin=24))
    return len(data), os.path.getsize(path + ".gz"), os.path.getsize(path + ".br")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    build, root, version, kind = sys.argv[1:]
    for name, size in ICONS.items():
        shutil.copyfile(os.path.join(root, "packaging", "icons", "hicolor", size, "apps", "meowt.png"),
                        os.path.join(build, name))
    manifest = {
        "name": "喵喵救援",
        "short_name": "喵喵救援",
        "lang": "zh-CN",
        "start_url": "meowt.html",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "background_color": "#fff6e9",
        "theme_color": "#2b2118",
        "icons": [{"src": name, "sizes": size, "type": "image/png", "purpose": "any"}
                  for name, size in ICONS.items() if name != "icon-32.png"],
    }
    with open(os.path.join(build, "meowt.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=1)
    cached = PAGE_FILES + ["meowt.webmanifest"] + list(ICONS)
    digest = hashlib.sha256()
    for name in cached:
        with open(os.path.join(build, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    cache = f"meowt-{version}-{kind}-{digest.hexdigest()[:16]}"
    with open(os.path.join(build, "sw.js"), "w", encoding="utf-8") as f:
        f.write(SERVICE_WORKER % {"cache": json.dumps(cache), "files": json.dumps(cached)})
    rows = []
    for name in PAGE_FILES + ["sw.js", "meowt.webmanifest"]:
        rows.append((name,) + compress(os.path.join(build, name)))
    for name in ICONS:
        size = os.path.getsize(os.path.join(build, name))
        rows.append((name, size, size, size))
    on_demand = [(name,) + compress(os.path.join(build, name)) for name in ON_DEMAND
                 if os.path.exists(os.path.join(build, name))]
    lines = [f"Meowt {version} ({kind} page), cache {cache}",
             f"{'file':<20}{'raw':>12}{'gzip':>12}{'brotli':>12}"]
    for name, raw, gz, br in rows:
        lines.append(f"{name:<20}{raw:>12,}{gz:>12,}{br:>12,}")
    total = [sum(r[i] for r in rows) for i in (1, 2, 3)]
    lines.append(f"{'total':<20}{total[0]:>12,}{total[1]:>12,}{total[2]:>12,}")
    # What a first visit fetches before the login shows (the page, its code, the first pack)
    # and before the first level and home can be entered (the second pack too).
    by_name = {r[0]: r for r in rows}
    for label, names in (("to the login", FIRST_LOAD), ("to level 1 / home", FIRST_LOAD + SECOND_LOAD)):
        sums = [sum(by_name[n][i] for n in names if n in by_name) for i in (1, 2, 3)]
        lines.append(f"{label:<20}{sums[0]:>12,}{sums[1]:>12,}{sums[2]:>12,}")
    if on_demand:
        lines.append("fetched only for a typed character outside the packed faces:")
        for name, raw, gz, br in on_demand:
            lines.append(f"{name:<36}{raw:>12,}{gz:>12,}{br:>12,}")
    text = "\n".join(lines) + "\n"
    with open(os.path.join(build, "sizes.txt"), "w", encoding="utf-8") as f:
        f.write(text)
    sys.stdout.write(text)


if __name__ == "__main__":
    main()
