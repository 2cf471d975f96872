#!/usr/bin/env bash
# Renders the game's pictures from their SVG sources under art/ into assets/.
#   art/ui/*.svg                       -> assets/Assets/UI/Common/*.png   (1:1, 1080-wide reference scale)
#   art/combat/*.svg                   -> assets/Assets/UI/Game/*.png     (the combat screen's pieces)
#   art/cats/board/<coat>/<part>.svg   -> assets/Assets/Spine/Cat/<coat>/<part>.png
#   art/cats/room/<coat>/<part>.svg    -> assets/Assets/Spine/RoomCat/<coat>/<part>.png
# The cat SVGs are written by tools/art/make_cats.py first, so coat tables stay the one source.
# Usage: tools/art/render.sh [ui|combat|cats|all]   (default all). Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
what=${1:-all}

command -v rsvg-convert >/dev/null || { echo "render.sh: rsvg-convert missing (apt-get install librsvg2-bin)" >&2; exit 1; }

render_dir() { # render_dir SRC_DIR DST_DIR: every SVG of SRC_DIR at its own pixel size
  local src=$1 dst=$2 f n=0
  mkdir -p "$dst"
  for f in "$src"/*.svg; do
    [ -e "$f" ] || continue
    rsvg-convert --format=png -o "$dst/$(basename "${f%.svg}").png" "$f"
    n=$((n + 1))
  done
  echo "  $src -> $dst ($n)"
}

if [ "$what" = ui ] || [ "$what" = all ]; then
  echo "UI kit:"
  render_dir art/ui assets/Assets/UI/Common
  cp art/ui/slices.json assets/Assets/UI/Common/slices.json
fi

if [ "$what" = combat ] || [ "$what" = all ]; then
  echo "Combat screen:"
  render_dir art/combat assets/Assets/UI/Game
fi

if [ "$what" = cats ] || [ "$what" = all ]; then
  echo "Cats:"
  python3 tools/art/make_cats.py
  for kind in board room; do
    case $kind in board) out=Cat ;; room) out=RoomCat ;; esac
    for d in art/cats/$kind/*/; do
      coat=$(basename "$d")
      render_dir "art/cats/$kind/$coat" "assets/Assets/Spine/$out/$coat"
    done
    cp "art/cats/$kind/parts.json" "assets/Assets/Spine/$out/parts.json"
  done
  mkdir -p art/preview
  for f in art/cats/preview/*.svg; do
    rsvg-convert --format=png -o "art/preview/$(basename "${f%.svg}").png" "$f"
  done
fi
