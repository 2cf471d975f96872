#!/usr/bin/env bash
# Synthesises every sound of the game with SoX and writes them as Ogg Vorbis under
# assets/Assets/Sounds/: ten short effects and three looping music tracks.
#
# Everything is made from SoX's own synth (tones, plucks, noise), envelopes and filters, so the
# script is the source of the sounds. Runs are repeatable: every sox call gets -R (fixed seed for
# noise and dither, and a fixed Ogg stream serial), so two runs write identical files.
#
# Music loops seamlessly: each track is rendered a little longer than its loop, and the ringing
# tail past the loop end (reverb, last notes) is mixed back onto the start, exactly as it would
# sound when the track wraps around. Note lengths are whole sample counts at 48 kHz, so the loop
# length is exact.
#
# Usage: tools/sounds/make_sounds.sh        (needs sox with Ogg Vorbis support)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/assets/Assets/Sounds"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"

RATE=48000
QUALITY=4          # Vorbis quality for effects
MUSIC_QUALITY=3    # and for music

# Intermediate files are 32-bit float mono WAV: no dither, no clipping while mixing.
F=(-r $RATE -c 1 -e floating-point -b 32)
sx() { sox -R -V1 "$@"; }
gen() { local o=$1; shift; sx -n "${F[@]}" "$o" "$@"; }        # gen OUT EFFECTS...: synthesise
mix() { # mix OUT -v A IN1 -v B IN2 ...: sums the inputs (sox needs two or more to mix)
  local o=$1; shift
  if [ $# -gt 3 ]; then sx -m "$@" "${F[@]}" "$o"; else sx "$@" "${F[@]}" "$o"; fi
}

# blip OUT LEN DECAY SYNTH-ARGS-AND-EFFECTS... [-- LATER-EFFECTS...]: synthesises DECAY seconds
# whose level falls exponentially by 100 dB over that time, cut to LEN (LEN <= DECAY), with a
# 1 ms attack; effects after "--" (a start delay, say) act on the finished blip.
blip() {
  local o=$1 len=$2 d=$3 pre=() a; shift 3
  while [ $# -gt 0 ]; do a=$1; shift; [ "$a" = -- ] && break; pre+=("$a"); done
  gen "$o" synth "$d" "${pre[@]}" fade l 0 "$d" "$d" trim 0 "$len" fade q 0.001 "$@"
}

encode() { # encode IN NAME QUALITY: an effect, 1 ms in and 6 ms out so it starts and ends at zero, peak -1 dBFS
  sx "$1" -r $RATE -b 16 -C "$3" "$out/$2" fade h 0.001 0 0.006 gain -n -1
}

# ---------------------------------------------------------------- effects

# sound_button: a soft woody click, a short falling knock with a touch of noise.
blip k1.wav 0.09 0.25 sine 1300:520 lowpass 3200
blip k2.wav 0.09 0.09 sine 2600:1500
blip k3.wav 0.06 0.06 pinknoise bandpass 2200 1.5q
mix button.wav -v 1 k1.wav -v 0.25 k2.wav -v 0.5 k3.wav
encode button.wav sound_button.ogg $QUALITY

# sound_click: a touch on the home screen, a lighter, higher "tik" than the button.
blip c1.wav 0.07 0.15 sine 2100:1200 lowpass 5000
blip c2.wav 0.04 0.04 pinknoise bandpass 4200 2q
mix click.wav -v 1 c1.wav -v 0.35 c2.wav
encode click.wav sound_click.ogg $QUALITY

# sound_move: a whoosh for a cat leaving: filtered noise that swells and fades, a slow flanger
# sweeping through it.
gen w1.wav synth 0.6 pinknoise lowpass 2400 highpass 250 flanger 0 4 0 71 1.4 sine \
  fade h 0.2 0.6 0.35
gen w2.wav synth 0.6 brownnoise lowpass 900 fade h 0.25 0.6 0.3
mix move.wav -v 1 w1.wav -v 0.5 w2.wav
sx move.wav "${F[@]}" move2.wav pad 0 0.15 reverb 30 60 40 fade t 0 0.75 0.15
encode move2.wav sound_move.ogg $QUALITY

# sound_impact: a cushioned bump, a low soft thud without a sharp attack.
gen i1.wav synth 0.22 sine 150:55 fade h 0.004 0.22 0.2
blip i2.wav 0.22 0.5 brownnoise lowpass 400
blip i3.wav 0.12 0.12 sine 420:260
mix impact.wav -v 1 i1.wav -v 0.6 i2.wav -v 0.2 i3.wav
sx impact.wav "${F[@]}" impact2.wav lowpass 1200
encode impact2.wav sound_impact.ogg $QUALITY

# sound_eliminate: a bubbly pop: three rising bubbles, each a quick upward chirp, and a soft pop.
gen p1.wav synth 0.06 sine 420/1050 fade h 0.003 0.06 0.04
gen p2.wav synth 0.06 sine 600/1500 fade h 0.003 0.06 0.04 pad 0.065
gen p3.wav synth 0.08 sine 850/2100 fade h 0.003 0.08 0.055 pad 0.13
blip p4.wav 0.04 0.05 pinknoise bandpass 1800 1q
mix pop.wav -v 0.9 p1.wav -v 0.8 p2.wav -v 0.75 p3.wav -v 0.35 p4.wav
sx pop.wav "${F[@]}" pop2.wav pad 0 0.1 reverb 25 50 30 fade t 0 0.33 0.1
encode pop2.wav sound_eliminate.ogg $QUALITY

# sound_flip: a paper flip, two quick fluttering swishes of bright noise.
gen f1.wav synth 0.12 whitenoise highpass 1800 lowpass 7000 tremolo 45 80 fade h 0.02 0.12 0.08
gen f2.wav synth 0.14 whitenoise highpass 1500 lowpass 6000 tremolo 38 80 fade h 0.02 0.14 0.1 pad 0.09
mix flip.wav -v 1 f1.wav -v 0.8 f2.wav
encode flip.wav sound_flip.ogg $QUALITY

# sound_shuffle: a shuffle of cards, a riffle of short paper ticks that speeds up, then a tap.
tick() { blip "$1" 0.03 0.05 whitenoise highpass 2500 lowpass 8000 -- pad "$2"; }
args=()
i=0
for t in 0.00 0.06 0.11 0.155 0.195 0.23 0.262 0.292 0.32 0.345 0.368 0.39 0.41 0.43; do
  tick "t$i.wav" "$t"
  args+=(-v 0.6 "t$i.wav")
  i=$((i + 1))
done
blip tap.wav 0.1 0.3 sine 260:120 -- pad 0.5
blip tapn.wav 0.06 0.1 pinknoise bandpass 1200 1q -- pad 0.5
mix shuffle.wav "${args[@]}" -v 0.7 tap.wav -v 0.4 tapn.wav
encode shuffle.wav sound_shuffle.ogg $QUALITY

# sound_grab: a round "boop": a soft tone gliding up, with a gentle wobble, fading quickly.
blip g1.wav 0.26 0.7 sine 260/640 tremolo 9 20 -- fade h 0.008 0.26 0.1
blip g2.wav 0.26 0.5 triangle 260/640 lowpass 1400 -- fade h 0.008 0.26 0.1
mix grab.wav -v 1 g1.wav -v 0.4 g2.wav
encode grab.wav sound_grab.ogg $QUALITY

# sound_win: a four-note happy jingle (C E G C), plucked with a bell on top, the last note long.
note() { # note OUT NAME LENGTH START: a plucked note with a sine bell an octave up
  blip "$1.a.wav" "$3" 1.2 pluck "$2" lowpass 4000
  blip "$1.b.wav" "$3" 1.0 sine "$2"
  mix "$1.c.wav" -v 0.8 "$1.a.wav" -v 0.4 "$1.b.wav"
  sx "$1.c.wav" "${F[@]}" "$1" pad "$4"
}
note j1.wav C5 0.5 0.00
note j2.wav E5 0.5 0.14
note j3.wav G5 0.5 0.28
note j4.wav C6 1.0 0.42
blip j5.wav 1.0 1.0 sine C7 -- pad 0.42
mix win.wav -v 0.8 j1.wav -v 0.8 j2.wav -v 0.8 j3.wav -v 1 j4.wav -v 0.15 j5.wav
sx win.wav "${F[@]}" win2.wav pad 0 0.5 reverb 40 50 60 fade t 0 1.92 0.5
encode win2.wav sound_win.ogg $QUALITY

# sound_cat: a short meow. A buzzy tone glides up and down ("mi-aa-ow"); two band-pass
# formants give it a voice, and the upper one fades as the mouth closes.
gen m0.wav synth 0.62 sawtooth 560 bend 0.02,450,0.16 0.04,-800,0.36 tremolo 6 12
sx m0.wav "${F[@]}" m1.wav bandpass 950 1.2q
sx m0.wav "${F[@]}" m2.wav bandpass 2300 2q fade t 0 0.62 0.4
sx m0.wav "${F[@]}" m3.wav lowpass 500
mix meow.wav -v 1 m1.wav -v 0.6 m2.wav -v 0.5 m3.wav
sx meow.wav "${F[@]}" meow2.wav fade h 0.07 0.62 0.22 lowpass 3500 pad 0 0.08 reverb 20 60 30 \
  fade t 0 0.7 0.08
encode meow2.wav sound_cat.ogg $QUALITY

# ---------------------------------------------------------------- music

# A track is written as text: notes "NAME:STEPS" (r is a rest), a step being a sixteenth note.
# Every bar holds 16 steps; the script stops if a bar does not add up.

step=0   # samples per sixteenth, set per track
steps_of() { local n=0 tok; for tok in $1; do n=$((n + ${tok##*:})); done; echo $n; }

check_bars() { # check_bars NAME BAR...: each bar must fill 16 steps
  local name=$1 b=1 bar; shift
  for bar in "$@"; do
    [ "$(steps_of "$bar")" -eq 16 ] || { echo "$name bar $b has $(steps_of "$bar") steps" >&2; exit 1; }
    b=$((b + 1))
  done
}

sound_note() { # sound_note KIND NOTE LEN RING OUT: one note sounding LEN samples, then dying away over RING
  local kind=$1 n=$2 len=$3 ring=$4 o=$5 all d
  all=$((len + ring))
  if [ "$n" = r ]; then gen "$o" trim 0 "${all}s"; return; fi
  case $kind in
    lead) # pluck with a soft sine under it
      d=$((all > RATE * 16 / 10 ? all : RATE * 16 / 10))
      blip "$o.a.wav" "${all}s" "${d}s" pluck "$n" lowpass 3800
      blip "$o.b.wav" "${all}s" "${d}s" sine "$n"
      mix "$o.c.wav" -v 0.85 "$o.a.wav" -v 0.3 "$o.b.wav"
      sx "$o.c.wav" "${F[@]}" "$o" fade h 0 "${all}s" "${ring}s" ;;
    bass) # round plucked bass
      blip "$o" "${all}s" "$((RATE * 5 / 2 > all ? RATE * 5 / 2 : all))s" pluck "$n" lowpass 700 \
        -- fade h 0 "${all}s" "${ring}s" ;;
    keys) # soft electric-piano chord, notes joined by commas, the lowest loudest
      set -- ${n//,/ }
      sx -r $RATE -c 5 -n "${F[@]}" "$o" synth "${all}s" sine "$1" sine "$2" sine "$3" sine "$4" sine "$5" \
        remix 1v0.3,2v0.2,3v0.2,4v0.2,5v0.12 tremolo 4.5 15 lowpass 2200 \
        fade h 0.03 "${all}s" "$((ring + len / 4))s" ;;
  esac
}

voice() { # voice OUT KIND TOKEN...: NAME:STEPS tokens played in order, each note ringing on
  # through the next note's time. Two interleaved streams (even and odd notes) carry the overlap;
  # the last note rings over the loop end, and that tail is later wrapped onto the start.
  local o=$1 kind=$2 tok i n s files; shift 2
  local names=() lens=()
  for tok in "$@"; do names+=("${tok%:*}"); lens+=($((${tok##*:} * step))); done
  n=${#names[@]}
  for s in 0 1; do
    files=()
    if [ $s = 1 ]; then gen "$o.s1.pre.wav" trim 0 "${lens[0]}s"; files+=("$o.s1.pre.wav"); fi
    for ((i = s; i < n; i += 2)); do
      sound_note "$kind" "${names[i]}" "${lens[i]}" "${lens[(i + 1) % n]}" "$o.$i.wav"
      files+=("$o.$i.wav")
    done
    sx "${files[@]}" "${F[@]}" "$o.s$s.wav"
  done
  mix "$o" -v 1 "$o.s0.wav" -v 1 "$o.s1.wav"
}

melody() { local o=$1; shift; check_bars "$o" "$@"; voice "$o" lead $*; }   # melody OUT BAR...
bass() { local o=$1; shift; check_bars "$o" "$@"; voice "$o" bass $*; }     # bass OUT BAR...

chords() { # chords OUT STRIKES CHORD...: one chord per bar, struck STRIKES times
  local o=$1 strikes=$2 c s toks=(); shift 2
  for c in "$@"; do for ((s = 0; s < strikes; s++)); do toks+=("$c:$((16 / strikes))"); done; done
  voice "$o" keys "${toks[@]}"
}

drum_kit() { # the light percussion hits, each shorter than one step at the slowest tempo
  gen kick.wav synth 0.14 sine 125:50 fade q 0.003 0.14 0.11 lowpass 300
  gen shaker.wav synth 0.05 whitenoise highpass 5500 lowpass 11000 fade h 0.006 0.05 0.04
  blip snap1.wav 0.08 0.18 pinknoise bandpass 1700 1.3q
  blip snap2.wav 0.08 0.12 sine 760:560
  mix snap.wav -v 0.7 snap1.wav -v 0.5 snap2.wav
  gen silence.wav trim 0 0.2
}

drums() { # drums OUT BARS STEP-PATTERN...: 16 steps per bar; k kick, h shaker, H loud shaker, s snap
  local o=$1 bars=$2 p files=() k=0 parts; shift 2
  for p in "$@"; do
    parts=(-v 1 silence.wav)
    [[ $p == *k* ]] && parts+=(-v 0.9 kick.wav)
    [[ $p == *h* ]] && parts+=(-v 0.22 shaker.wav)
    [[ $p == *H* ]] && parts+=(-v 0.4 shaker.wav)
    [[ $p == *s* ]] && parts+=(-v 0.45 snap.wav)
    mix "$o.$k.m.wav" "${parts[@]}"
    sx "$o.$k.m.wav" "${F[@]}" "$o.$k.wav" trim 0 "${step}s"
    files+=("$o.$k.wav"); k=$((k + 1))
  done
  sx "${files[@]}" "${F[@]}" "$o.bar.wav"
  sx "$o.bar.wav" "${F[@]}" "$o" repeat $((bars - 1))
}

loop_track() { # loop_track NAME BPM BARS: mixes the voices, adds the room, wraps the tail, encodes
  local name=$1 bars=$3 total
  total=$((bars * 16 * step))
  mix "$name.dry.wav" -v 0.62 lead.wav -v 0.5 keys.wav -v 0.42 low.wav -v 0.55 perc.wav
  # Stereo: the lead a little to the right, everything in a warm room.
  sx "$name.dry.wav" -r $RATE -c 2 -e floating-point -b 32 "$name.wet.wav" \
    remix 1v0.9 1v1 pad 0 4 reverb 45 55 70 90 12 -4
  sx "$name.wet.wav" "$name.head.wav" trim 0 "${total}s"
  sx "$name.wet.wav" "$name.tail.wav" trim "${total}s"
  sx -m -v 1 "$name.head.wav" -v 1 "$name.tail.wav" "$name.loop.wav"
  sx "$name.loop.wav" -r $RATE -b 16 -C $MUSIC_QUALITY "$out/$name.ogg" gain -n -3
}

drum_kit

# bgm_main: the home screen. F major, 90 bpm, 16 bars, I-vi-IV-V; calm and warm.
step=$((RATE * 60 / 90 / 4))
melody lead.wav \
  "A4:4 C5:4 F5:6 E5:2" "D5:4 C5:4 A4:8" "Bb4:4 D5:4 F5:4 D5:4" "C5:8 r:4 G4:4" \
  "A4:4 C5:4 F5:4 G5:4" "A5:6 G5:2 F5:4 D5:4" "D5:4 F5:4 E5:4 D5:4" "C5:12 r:4" \
  "F5:4 D5:4 Bb4:4 D5:4" "E5:4 G5:4 E5:4 C5:4" "C5:4 E5:4 A5:6 G5:2" "F5:4 E5:4 D5:8" \
  "Bb4:4 D5:4 G5:4 F5:4" "F5:4 D5:4 Bb4:4 D5:4" "E5:6 D5:2 C5:4 E5:4" "G5:8 E5:4 G4:4"
Fc=F2,A3,C4,F4,C5; Dm=D2,A3,D4,F4,A4; Bb=Bb2,Bb3,D4,F4,D5; C=C3,G3,C4,E4,G4; Am=A2,A3,C4,E4,A4
Gm=G2,G3,Bb3,D4,G4
chords keys.wav 2 $Fc $Dm $Bb $C $Fc $Dm $Bb $C $Bb $C $Am $Dm $Gm $Bb $C $C
bass low.wav \
  "F2:8 C3:8" "D2:8 A2:8" "Bb1:8 F2:8" "C2:8 G2:8" "F2:8 C3:8" "D2:8 A2:8" "Bb1:8 F2:8" "C2:8 G2:8" \
  "Bb1:8 F2:8" "C2:8 G2:8" "A1:8 E2:8" "D2:8 A2:8" "G1:8 D2:8" "Bb1:8 F2:8" "C2:8 G2:8" "C2:8 E2:4 G2:4"
drums perc.wav 16 k - h - - - h - k - h - s - h -
loop_track bgm_main 90 16

# bgm_home: the decorate screen. C major, 80 bpm, 12 bars; dreamy, sparse, with a soft arpeggio.
step=$((RATE * 60 / 80 / 4))
melody lead.wav \
  "E5:8 G5:8" "A5:4 G5:4 E5:8" "F5:8 A5:4 G5:4" "D5:12 r:4" \
  "E5:4 D5:4 C5:4 E5:4" "G5:8 E5:8" "F5:4 E5:4 D5:4 C5:4" "D5:16" \
  "C5:4 E5:4 A5:8" "A5:4 G5:4 F5:8" "F5:4 E5:4 D5:4 F5:4" "G5:8 D5:4 B4:4"
Cc=C3,G3,C4,E4,G4; Am=A2,A3,C4,E4,A4; Fc=F2,A3,C4,F4,A4; G=G2,G3,B3,D4,G4; Em=E2,G3,B3,E4,G4
Dm=D3,A3,D4,F4,A4
chords keys.wav 1 $Cc $Am $Fc $G $Cc $Em $Fc $G $Am $Fc $Dm $G
bass low.wav \
  "C3:2 G3:2 C4:2 E4:2 G3:2 C4:2 E4:2 G4:2" "A2:2 E3:2 A3:2 C4:2 E3:2 A3:2 C4:2 E4:2" \
  "F2:2 C3:2 F3:2 A3:2 C3:2 F3:2 A3:2 C4:2" "G2:2 D3:2 G3:2 B3:2 D3:2 G3:2 B3:2 D4:2" \
  "C3:2 G3:2 C4:2 E4:2 G3:2 C4:2 E4:2 G4:2" "E2:2 B2:2 E3:2 G3:2 B2:2 E3:2 G3:2 B3:2" \
  "F2:2 C3:2 F3:2 A3:2 C3:2 F3:2 A3:2 C4:2" "G2:2 D3:2 G3:2 B3:2 D3:2 G3:2 B3:2 D4:2" \
  "A2:2 E3:2 A3:2 C4:2 E3:2 A3:2 C4:2 E4:2" "F2:2 C3:2 F3:2 A3:2 C3:2 F3:2 A3:2 C4:2" \
  "D3:2 A3:2 D4:2 F4:2 A3:2 D4:2 F4:2 A4:2" "G2:2 D3:2 G3:2 B3:2 D3:2 G3:2 B3:2 D4:2"
drums perc.wav 12 k - - - - - h - - - - - - - h -
loop_track bgm_home 80 12

# bgm_level: a level. G major, 100 bpm, 16 bars; bouncier lead, eighth-note bass, shaker.
step=$((RATE * 60 / 100 / 4))
melody lead.wav \
  "B4:2 D5:2 G5:4 F#5:2 G5:2 A5:4" "G5:2 E5:2 B4:4 E5:4 G5:4" "E5:2 G5:2 C6:4 B5:2 A5:2 G5:4" "F#5:4 A5:4 D5:8" \
  "B4:2 D5:2 G5:4 A5:2 B5:2 D6:4" "B5:4 G5:4 E5:4 G5:4" "A5:2 G5:2 E5:4 C5:2 E5:2 G5:4" "F#5:8 A5:4 r:4" \
  "E5:4 G5:4 B5:4 A5:2 G5:2" "A5:4 G5:4 E5:8" "D5:2 G5:2 B5:4 A5:2 G5:2 D5:4" "F#5:4 E5:4 D5:8" \
  "E5:2 E5:2 G5:4 C6:4 B5:2 A5:2" "A5:4 F#5:4 D5:4 F#5:4" "G5:4 B5:4 D6:4 B5:4" "A5:6 G5:2 F#5:4 D5:4"
G=G2,G3,B3,D4,G4; Em=E2,G3,B3,E4,G4; Cc=C3,G3,C4,E4,G4; D=D3,F#3,A3,D4,F#4
chords keys.wav 2 $G $Em $Cc $D $G $Em $Cc $D $Em $Cc $G $D $Cc $D $G $D
bb() { echo "$1:2 $1:2 $2:2 $1:2 $1:2 $1:2 $2:2 $1:2"; }
bass low.wav "$(bb G2 G3)" "$(bb E2 E3)" "$(bb C2 C3)" "$(bb D2 D3)" "$(bb G2 G3)" "$(bb E2 E3)" \
  "$(bb C2 C3)" "$(bb D2 D3)" "$(bb E2 E3)" "$(bb C2 C3)" "$(bb G2 G3)" "$(bb D2 D3)" "$(bb C2 C3)" \
  "$(bb D2 D3)" "$(bb G2 G3)" "$(bb D2 D3)"
drums perc.wav 16 kH h H h s h H h kH h kH h s h H h
loop_track bgm_level 100 16

ls -l "$out"
