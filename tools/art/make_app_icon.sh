#!/bin/sh
# Renders the desktop icon (the orange cat's avatar, art/decor/head/9001.svg) into the hicolor
# theme sizes under packaging/icons/, which the install rules ship. Run from anywhere.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
src="$root/art/decor/head/9001.svg"
for size in 16 24 32 48 64 128 256 512; do
  out="$root/packaging/icons/hicolor/${size}x${size}/apps"
  mkdir -p "$out"
  rsvg-convert -w "$size" -h "$size" "$src" -o "$out/meowt.png"
done
mkdir -p "$root/packaging/icons/hicolor/scalable/apps"
cp "$src" "$root/packaging/icons/hicolor/scalable/apps/meowt.svg"
echo "icons written to packaging/icons/hicolor"
