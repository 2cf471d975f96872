#!/usr/bin/env bash
# Renders the game's pictures from their SVG sources under art/ into assets/.
#   art/ui/*.svg                       -> assets/Assets/UI/Common/*.png   (1:1, 1080-wide reference scale)
#   art/combat/*.svg                   -> assets/Assets/UI/Game/*.png     (the combat screen's pieces)
#   art/cats/board/<coat>/<part>.svg   -> assets/Assets/Spine/Cat/<coat>/<part>.png
#   art/cats/room/<coat>/<part>.svg    -> assets/Assets/Spine/RoomCat/<coat>/<part>.png
#   art/decor/room/*.svg, slots.json   -> assets/Assets/Texture/Decorate/Room/   (backgrounds and pieces)
#   art/decor/icon/*.svg               -> assets/Assets/Texture/Decorate/Icon/   (decoration icons)
#   art/decor/group/*.svg              -> assets/Assets/Texture/Decorate/Group/  (collection groups)
#   art/decor/head/*.svg               -> assets/Assets/Texture/Head/            (avatars)
#   art/decor/prop/*.svg               -> assets/Assets/Texture/Prop/            (prop buttons, dialogs)
#   art/decor/skin/*.svg               -> assets/Assets/Texture/Skin/            (board skin icons)
#   art/decor/default/*.svg            -> assets/Assets/Sprite/Decorate/         (empty-slot icons of the decorate screen)
#   art/decor/bg/*.svg                 -> assets/Assets/Sprite/Bg/               (the guide's room background)
#   the cat skeletons and prefabs      -> assets/Assets/Spine/Cat/, assets/Assets/Spine/RoomCat/
#   art/loading/ui/*.svg, slices.json  -> assets/Assets/UI/Loading/          (loading panel, its prefabs)
#   art/loading/transition/*.svg       -> assets/Assets/Spine/Transition/    (the transition curtain skeleton)
# The cat SVGs are written by tools/art/make_cats.py first, so coat tables stay the one source;
# the decoration SVGs by make_rooms.py, make_pieces.py and make_icons.py, the skeletons by
# make_skeletons.py (from the cats' parts.json and the room's slots.json, so "decor" runs after "cats").
# The loading art, its skeleton and its two prefabs come from make_loading.py (which draws the
# pet cat from the room cat's SVGs, so "loading" runs after "cats").
#   art/click/*.svg                    -> assets/Assets/Spine/Common/click/  (the home tap effect; make_click.py)
#   art/guide/ui/*.svg, slices.json    -> assets/Assets/UI/Guide/            (the tutorial overlay; make_guide.py,
#   art/guide/scene/*.svg              -> assets/Assets/Spine/Guide/          which also writes its two scenes and layout)
#   art/decorate/*.svg                 -> assets/Assets/UI/Decorate/  (the decorate screen's marks and icons;
#                                         make_decorate.py then writes its layouts)
#   art/atlas/*.svg, slices.json       -> assets/Assets/UI/Atlas/           (the collection atlas; make_atlas.py also
#                                         writes the atlas panel's and its dialogs' layouts)
#   art/platform/*.svg, slices.json    -> assets/Assets/UI/Platform/  (the local game platform's own screens and
#                                         their layouts; make_platform.py)
#   art/profile/*.svg                  -> assets/Assets/UI/Setting/          (the profile dialogs' pictures and,
#                                         with the sign-in card, their layouts; make_profile.py)
# Usage: tools/art/render.sh [ui|combat|cats|decor|loading|click|guide|decorate|atlas|platform|profile|all]   (default all). Needs rsvg-convert (librsvg2-bin).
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

if [ "$what" = decor ] || [ "$what" = all ]; then
  echo "Room, skeletons and icons:"
  python3 tools/art/make_rooms.py
  python3 tools/art/make_pieces.py
  tex=assets/Assets/Texture
  render_dir art/decor/room $tex/Decorate/Room
  cp art/decor/room/slots.json $tex/Decorate/Room/slots.json
  python3 tools/art/make_skeletons.py
  python3 tools/art/make_icons.py
  render_dir art/decor/icon $tex/Decorate/Icon
  render_dir art/decor/group $tex/Decorate/Group
  render_dir art/decor/head $tex/Head
  render_dir art/decor/prop $tex/Prop
  render_dir art/decor/skin $tex/Skin
  render_dir art/decor/default assets/Assets/Sprite/Decorate
  render_dir art/decor/bg assets/Assets/Sprite/Bg
fi

if [ "$what" = loading ] || [ "$what" = all ]; then
  echo "Loading panel and transition:"
  python3 tools/art/make_loading.py
  render_dir art/loading/ui assets/Assets/UI/Loading
  cp art/loading/ui/slices.json assets/Assets/UI/Loading/slices.json
  render_dir art/loading/transition assets/Assets/Spine/Transition
fi
if [ "$what" = guide ] || [ "$what" = all ]; then
  echo "Tutorial overlay:"
  python3 tools/art/make_guide.py
  render_dir art/guide/ui assets/Assets/UI/Guide
  cp art/guide/ui/slices.json assets/Assets/UI/Guide/slices.json
  render_dir art/guide/scene assets/Assets/Spine/Guide
fi

if [ "$what" = click ] || [ "$what" = all ]; then
  python3 tools/art/make_click.py
  render_dir art/click assets/Assets/Spine/Common/click
fi
if [ "$what" = decorate ] || [ "$what" = all ]; then
  echo "Decorate screen:"
  render_dir art/decorate assets/Assets/UI/Decorate
  python3 tools/art/make_decorate.py
fi
if [ "$what" = atlas ] || [ "$what" = all ]; then
  echo "Collection atlas:"
  python3 art/atlas/make_atlas.py
  render_dir art/atlas assets/Assets/UI/Atlas
  cp art/atlas/slices.json assets/Assets/UI/Atlas/slices.json
fi
if [ "$what" = platform ] || [ "$what" = all ]; then
  echo "Local game platform screens:"
  python3 tools/art/make_platform.py
  render_dir art/platform assets/Assets/UI/Platform
  cp art/platform/slices.json assets/Assets/UI/Platform/slices.json
fi
if [ "$what" = profile ] || [ "$what" = all ]; then
  echo "Profile dialogs:"
  python3 tools/art/make_profile.py
  render_dir art/profile assets/Assets/UI/Setting
fi
