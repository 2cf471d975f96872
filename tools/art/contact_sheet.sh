#!/usr/bin/env bash
# Writes art/preview/contact_sheet.png: the UI kit as files and in use (9-sliced with the
# insets of slices.json, so a wrong inset shows), and every cat coat put together from its PNG
# parts with the boxes of parts.json, turned to the four directions, with its eye states, its
# room cat and its Chinese name. Everything is read from assets/, as the game would read it.
#
# Then tools/art/make_sheets.py writes the decoration sheets beside it: decor_sheet.png (every
# icon with its name), room_sheet.png (each room with a full set of pieces at their slots and
# the cat) and pose_sheet.png (the cat skeletons posed at key times of each animation).
#
# Usage: tools/art/contact_sheet.sh   (after tools/art/render.sh; needs ImageMagick with the
# pango coder, jq, and fonts-noto-cjk for the Noto Sans CJK SC face)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
ui=assets/Assets/UI/Common
cats=assets/Assets/Spine
out=art/preview/contact_sheet.png
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

CREAM='#FFF6E9'; BROWN='#8A5A3C'; FLOOR='#F3E3CC'; GROUT='#E8D2B4'; WOOD_DARK='#7E5234'
LATIN=DejaVu-Sans   # file-name labels; Chinese goes through pango to get the Simplified face
FACE='Noto Sans CJK SC'

text() { # text OUT TEXT PX [bold|normal] [COLOUR] [OUTLINE-COLOUR OUTLINE-PX]
  local o=$1 t=$2 px=$3 w=${4:-normal} col=${5:-$BROWN} oc=${6:-} op=${7:-0}
  convert -density 72 -background none \
    pango:"<span font_family='$FACE' weight='$w' size='$((px * 1024))' foreground='$col'>$t</span>" "$o"
  if [ -n "$oc" ]; then
    convert "$o" \( +clone -alpha extract -morphology Dilate "Disk:$op" \
      -background "$oc" -alpha shape \) +swap -background none -layers merge +repage "$o"
  fi
}

nine() { # nine SRC W H OUT: stretch a frame to W x H with its insets from slices.json
  local src=$1 W=$2 H=$3 o=$4 l t r b w h
  read -r l t r b < <(jq -r --arg f "$(basename "$src")" '.[$f] | map(tostring) | join(" ")' "$ui/slices.json")
  read -r w h < <(identify -format '%w %h\n' "$src")
  local cw=$((w - l - r)) ch=$((h - t - b)) mw=$((W - l - r)) mh=$((H - t - b))
  convert "$src" \
    \( -clone 0 -crop ${l}x${t}+0+0 +repage \) \
    \( -clone 0 -crop ${cw}x${t}+${l}+0 +repage -scale ${mw}x${t}! \) \
    \( -clone 0 -crop ${r}x${t}+$((w - r))+0 +repage \) \
    \( -clone 0 -crop ${l}x${ch}+0+${t} +repage -scale ${l}x${mh}! \) \
    \( -clone 0 -crop ${cw}x${ch}+${l}+${t} +repage -scale ${mw}x${mh}! \) \
    \( -clone 0 -crop ${r}x${ch}+$((w - r))+${t} +repage -scale ${r}x${mh}! \) \
    \( -clone 0 -crop ${l}x${b}+0+$((h - b)) +repage \) \
    \( -clone 0 -crop ${cw}x${b}+${l}+$((h - b)) +repage -scale ${mw}x${b}! \) \
    \( -clone 0 -crop ${r}x${b}+$((w - r))+$((h - b)) +repage \) \
    -delete 0 \
    \( -clone 0-2 +append \) \( -clone 3-5 +append \) \( -clone 6-8 +append \) -delete 0-8 \
    -append "$o"
}

put() { # put CANVAS IMAGE X Y: composite IMAGE onto CANVAS at X, Y
  convert "$1" "$2" -geometry "+$3+$4" -composite "$1"
}

centre_on() { # centre_on CANVAS IMAGE CX CY: composite IMAGE centred on CX, CY
  local w h; read -r w h < <(identify -format '%w %h\n' "$2")
  put "$1" "$2" $(($3 - w / 2)) $(($4 - h / 2))
}

button() { # button OUT FRAME W H LABEL EDGE-COLOUR: a 9-sliced button with its label on the face
  nine "$ui/$2" "$3" "$4" "$1"
  text "$tmp/bl.png" "$5" 48 bold '#FFFFFF' "$6" 4
  centre_on "$1" "$tmp/bl.png" $(($3 / 2)) $(($4 / 2 - 13))
}

# ------------------------------------------------------------------ UI kit, file by file
kit_row() { # kit_row OUT FILE...: each picture at its own size over its name and size
  local o=$1 f w h items=(); shift
  for f in "$@"; do
    read -r w h < <(identify -format '%w %h\n' "$ui/$f.png")
    if [ "$f" = backdrop ]; then  # 4 x 4: shown twelve times larger
      convert "$ui/$f.png" -scale 1200% "$tmp/k_$f.png"; h="$h (x12)"
    else
      cp "$ui/$f.png" "$tmp/k_$f.png"
    fi
    convert -background "$CREAM" "$tmp/k_$f.png" \
      \( -font $LATIN -pointsize 18 -fill "$BROWN" label:"$f.png\n$w x $h" \) \
      -gravity center -append -bordercolor "$CREAM" -border 16x10 "$tmp/k_$f.l.png"
    items+=("$tmp/k_$f.l.png")
  done
  convert -background "$CREAM" -gravity south "${items[@]}" +append "$o"
}
kit_row "$tmp/kit1.png" btn_primary btn_secondary btn_disabled btn_round_base btn_close dialog_frame dialog_ribbon
kit_row "$tmp/kit2.png" list_item toast_bg progress_track progress_fill toggle_on toggle_off badge_count \
  badge_video red_point backdrop
convert -background "$CREAM" -gravity northwest "$tmp/kit1.png" "$tmp/kit2.png" -append "$tmp/kit.png"

# ------------------------------------------------------------------ UI kit in use
# A pause dialog over a dimmed board.
convert -size 820x760 "xc:$FLOOR" -fill none -stroke "$GROUT" -strokewidth 4 \
  -draw "path 'M 0,80 H 820 M 0,180 H 820 M 0,280 H 820 M 0,380 H 820 M 0,480 H 820 M 0,580 H 820 M 0,680 H 820'" \
  -draw "path 'M 60,0 V 760 M 160,0 V 760 M 260,0 V 760 M 360,0 V 760 M 460,0 V 760 M 560,0 V 760 M 660,0 V 760 M 760,0 V 760'" \
  "$tmp/dlg.png"
convert "$ui/backdrop.png" -scale 820x760! "$tmp/dim.png"
put "$tmp/dlg.png" "$tmp/dim.png" 0 0
nine "$ui/dialog_frame.png" 680 580 "$tmp/card.png";   put "$tmp/dlg.png" "$tmp/card.png" 70 130
nine "$ui/dialog_ribbon.png" 560 150 "$tmp/ribbon.png"
text "$tmp/t.png" "暂停" 68 bold '#FFFFFF' "$WOOD_DARK" 4;  centre_on "$tmp/ribbon.png" "$tmp/t.png" 280 60
put "$tmp/dlg.png" "$tmp/ribbon.png" 130 62
put "$tmp/dlg.png" "$ui/btn_close.png" 676 104
for row in "260 音乐 toggle_on" "400 音效 toggle_off"; do
  set -- $row
  nine "$ui/list_item.png" 560 124 "$tmp/row.png"
  text "$tmp/t.png" "$2" 42 normal;  put "$tmp/row.png" "$tmp/t.png" 40 32
  put "$tmp/row.png" "$ui/$3.png" 360 8
  put "$tmp/dlg.png" "$tmp/row.png" 130 "$1"
done
button "$tmp/b1.png" btn_secondary.png 260 150 "退出" '#4C9FD6';  put "$tmp/dlg.png" "$tmp/b1.png" 130 548
button "$tmp/b2.png" btn_primary.png 260 150 "继续" '#E07B1F';    put "$tmp/dlg.png" "$tmp/b2.png" 430 548

# Buttons, badges, toast and progress bar.
convert -size 1120x760 "xc:$CREAM" "$tmp/misc.png"
button "$tmp/b.png" btn_primary.png 460 150 "第12关" '#E07B1F';   put "$tmp/misc.png" "$tmp/b.png" 20 10
button "$tmp/b.png" btn_secondary.png 300 150 "图鉴" '#4C9FD6';   put "$tmp/misc.png" "$tmp/b.png" 500 10
button "$tmp/b.png" btn_disabled.png 300 150 "未解锁" '#948D84';  put "$tmp/misc.png" "$tmp/b.png" 810 10
for i in 0 1 2 3; do  # the prop bar: count badges, one video badge, a red point
  x=$((40 + i * 270))
  put "$tmp/misc.png" "$ui/btn_round_base.png" $x 190
  case $i in
    0) text "$tmp/t.png" "消除" 32 normal ;; 1) text "$tmp/t.png" "打乱" 32 normal ;;
    2) text "$tmp/t.png" "抓取" 32 normal ;; 3) text "$tmp/t.png" "翻转" 32 normal ;;
  esac
  centre_on "$tmp/misc.png" "$tmp/t.png" $((x + 90)) 405
  if [ $i = 2 ]; then
    put "$tmp/misc.png" "$ui/badge_video.png" $((x + 100)) 182
  else
    nine "$ui/badge_count.png" $([ $i = 1 ] && echo 96 || echo 76) 60 "$tmp/cb.png"
    text "$tmp/t.png" "$([ $i = 1 ] && echo 12 || echo 3)" 36 bold '#FFFFFF' '#C06A1A' 3
    centre_on "$tmp/cb.png" "$tmp/t.png" $([ $i = 1 ] && echo 48 || echo 38) 28
    put "$tmp/misc.png" "$tmp/cb.png" $((x + 110)) 184
  fi
  [ $i = 3 ] && put "$tmp/misc.png" "$ui/red_point.png" $((x + 14)) 192
done
nine "$ui/toast_bg.png" 520 110 "$tmp/toast.png"
text "$tmp/t.png" "截图已保存到相册" 40 normal '#FFFFFF';  centre_on "$tmp/toast.png" "$tmp/t.png" 260 55
put "$tmp/misc.png" "$tmp/toast.png" 20 470
nine "$ui/progress_track.png" 520 52 "$tmp/track.png"
nine "$ui/progress_fill.png" 312 36 "$tmp/fill.png";  put "$tmp/track.png" "$tmp/fill.png" 8 8
put "$tmp/misc.png" "$tmp/track.png" 580 520
text "$tmp/t.png" "救援进度:60.0%" 32 normal;  put "$tmp/misc.png" "$tmp/t.png" 580 470
nine "$ui/list_item.png" 1080 140 "$tmp/li.png"
text "$tmp/t.png" "第1关  已通关" 42 normal;  put "$tmp/li.png" "$tmp/t.png" 40 36
put "$tmp/li.png" "$ui/red_point.png" 1020 12
put "$tmp/misc.png" "$tmp/li.png" 20 600

# ------------------------------------------------------------------ cats
part_boxes() { # part_boxes PARTS.JSON: lines "name x y" in draw order
  jq -r '.draw_order[] as $n | "\($n) \(.parts[$n].x) \(.parts[$n].y)"' "$1"
}

compose() { # compose KIND-DIR SKIN OUT [EYES]: the whole cat from its parts, EYES replacing eyes_open
  local dir=$1 skin=$2 o=$3 eyes=${4:-eyes_open} w h name x y
  read -r w h < <(jq -r '"\(.frame.width) \(.frame.height)"' "$dir/parts.json")
  convert -size ${w}x$h xc:none "$o"
  while read -r name x y; do
    [ "$name" = eyes_open ] && name=$eyes
    put "$o" "$dir/$skin/$name.png" "$x" "$y"
  done < <(part_boxes "$dir/parts.json")
}

tiles=()
n=0
while IFS=$'\t' read -r skin cname; do
  t="$tmp/cat_$n.png"
  convert -size 470x640 "xc:$CREAM" "$t"
  text "$tmp/t.png" "$cname" 48 bold;        put "$t" "$tmp/t.png" 20 8
  text "$tmp/t.png" "$skin" 24 normal '#B08A6E'; put "$t" "$tmp/t.png" 24 72
  # board cat, direction 0, at its 2x size, on a strip of two board cells
  convert -size 150x300 "xc:$FLOOR" -fill none -stroke "$GROUT" -strokewidth 2 -draw "line 0,150 150,150" "$tmp/cells.png"
  compose "$cats/Cat" "$skin" "$tmp/board.png"
  put "$tmp/cells.png" "$tmp/board.png" 0 0
  put "$t" "$tmp/cells.png" 20 110
  # eye states on the head, half size
  for e in eyes_open eyes_closed eyes_startled; do
    compose "$cats/Cat" "$skin" "$tmp/b_$e.png" "$e"
    convert "$tmp/b_$e.png" -crop 150x144+0+0 +repage -resize 50% "$tmp/h_$e.png"
  done
  put "$t" "$tmp/h_eyes_open.png" 190 110; put "$t" "$tmp/h_eyes_closed.png" 270 110
  put "$t" "$tmp/h_eyes_startled.png" 350 110
  # the four directions at a quarter of the 2x frame (a 37.5 px cell): up, right, down, left
  for d in 0 1 2 3; do
    convert "$tmp/board.png" -resize 25% -background none -rotate $((90 * d)) "$tmp/d$d.png"
    centre_on "$t" "$tmp/d$d.png" $((222 + d * 70)) 250
  done
  # a corner of the board as played: 30 px cells, four cats, the board turned 45 degrees
  convert -size 120x120 "xc:$FLOOR" -fill none -stroke "$GROUT" -strokewidth 2 \
    -draw "path 'M 30,0 V 120 M 60,0 V 120 M 90,0 V 120 M 0,30 H 120 M 0,60 H 120 M 0,90 H 120'" "$tmp/mini.png"
  convert "$tmp/board.png" -resize 20% "$tmp/m.png"
  put "$tmp/mini.png" "$tmp/m.png" 0 60
  convert "$tmp/m.png" -background none -rotate 90 "$tmp/m1.png";  put "$tmp/mini.png" "$tmp/m1.png" 30 90
  convert "$tmp/m.png" -background none -rotate 180 "$tmp/m2.png"; put "$tmp/mini.png" "$tmp/m2.png" 90 0
  convert "$tmp/m.png" -background none -rotate 270 "$tmp/m3.png"; put "$tmp/mini.png" "$tmp/m3.png" 30 30
  convert "$tmp/mini.png" -background none -rotate 45 "$tmp/mini45.png"
  centre_on "$t" "$tmp/mini45.png" 95 525
  # the room cat at half size
  compose "$cats/RoomCat" "$skin" "$tmp/room.png"
  convert "$tmp/room.png" -resize 50% "$tmp/room_s.png"
  put "$t" "$tmp/room_s.png" 200 340
  tiles+=("$t"); n=$((n + 1))
done < <(jq -r '.skins | to_entries[] | "\(.key)\t\(.value)"' "$cats/Cat/parts.json")
montage -background "$CREAM" -geometry +10+10 -tile 4x "${tiles[@]}" "$tmp/cats.png"

# ------------------------------------------------------------------ the sheet
text "$tmp/h1.png" "美术总览 · 界面组件" 68 bold
text "$tmp/h2.png" "界面组件的用法（按 slices.json 九宫格拉伸）" 42 normal
text "$tmp/h3.png" "猫咪毛色（由部件按 parts.json 拼成；四个朝向、表情、房间里的猫）" 42 normal
convert "$tmp/misc.png" "$tmp/dlg.png" -background "$CREAM" -gravity north +append "$tmp/use.png"
convert -background "$CREAM" -gravity northwest \
  \( "$tmp/h1.png" -bordercolor "$CREAM" -border 24x16 \) "$tmp/kit.png" \
  \( "$tmp/h2.png" -bordercolor "$CREAM" -border 24x16 \) \( "$tmp/use.png" -bordercolor "$CREAM" -border 20x0 \) \
  \( "$tmp/h3.png" -bordercolor "$CREAM" -border 24x16 \) "$tmp/cats.png" \
  -append -bordercolor "$CREAM" -border 20 -define png:exclude-chunks=date,time "$out"
identify -format '%f %wx%h\n' "$out"
python3 tools/art/make_sheets.py all
