#!/bin/sh
# Installs what the browser build needs and is missing: Debian's emscripten, Chromium for the
# page test, and a deb-src entry (for the same mirror the machine's own sources use) so that
# `apt-get source` can fetch the libraries' sources. A second run does nothing.
set -eu
SUDO=""
[ "$(id -u)" = 0 ] || SUDO=sudo
PACKAGES="emscripten chromium dpkg-dev xz-utils tcl python3 python3-fonttools python3-brotli pngquant"

SRC_LIST=/etc/apt/sources.list.d/meowt-web-src.sources
need_update=0
if [ ! -f "$SRC_LIST" ]; then
  # The same URIs, suites and components as the binary entries, as deb-src.
  tmp=$(mktemp)
  found=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$f" = "$SRC_LIST" ] && continue
    if grep -q '^Types:.*\bdeb\b' "$f" && grep -qi 'debian' "$f"; then
      sed -e 's/^Types:.*/Types: deb-src/' "$f" >>"$tmp"; printf '\n' >>"$tmp"; found=1
    fi
  done
  if [ "$found" = 0 ] && [ -f /etc/apt/sources.list ]; then
    # One-line format: deb URI SUITE COMPONENTS -> the deb-src twin.
    grep -E '^deb [^ ]*(debian)' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' >"$tmp.list" || true
    if [ -s "$tmp.list" ]; then SRC_LIST=/etc/apt/sources.list.d/meowt-web-src.list; $SUDO cp "$tmp.list" "$SRC_LIST"; found=2; fi
    rm -f "$tmp.list"
  fi
  if [ "$found" = 1 ]; then $SUDO cp "$tmp" "$SRC_LIST"; fi
  rm -f "$tmp"
  [ "$found" = 0 ] && { echo "No Debian source entry found to mirror for deb-src" >&2; exit 1; }
  need_update=1
fi

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
# node and npm (the page test's driver) may come from elsewhere than Debian: only when missing.
command -v node >/dev/null 2>&1 || missing="$missing nodejs"
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ] || [ "$need_update" = 1 ]; then
  $SUDO apt-get update -q
fi
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
else
  echo "Browser build packages present."
fi
