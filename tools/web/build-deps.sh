#!/bin/bash
# Builds the libraries the game links, for the browser, from Debian's source packages, once,
# into $WEB_CACHE/prefix. Each library leaves a stamp; a later run skips what is built.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/env.sh"
JOBS=${DEPS_JOBS:-8}
SRC="$WEB_CACHE/src"
BLD="$WEB_CACHE/build"
P="$WEB_PREFIX"
mkdir -p "$SRC" "$BLD" "$P/include" "$P/lib/pkgconfig" "$WEB_CACHE/stamps"
export CFLAGS="-O2" CXXFLAGS="-O2 -fexceptions"
LOG="$WEB_CACHE/build-deps.log"

# The unpacked source tree of a Debian source package (fetched on first use).
source_dir() {
  local pkg=$1 dir
  dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -n 1)
  if [ -z "$dir" ]; then
    (cd "$SRC" && apt-get source -q "$pkg" >>"$LOG" 2>&1) || {
      # Some mirrors keep the upstream tarball but not the Debian packaging: unpack it as is.
      local orig
      orig=$(find "$SRC" -maxdepth 1 -name "${pkg}_*.orig.tar.*" ! -name '*.asc' | sort | tail -n 1)
      [ -n "$orig" ] || { echo "apt-get source $pkg failed (see $LOG)" >&2; exit 1; }
      mkdir -p "$SRC/$pkg-orig" && tar -xf "$orig" -C "$SRC/$pkg-orig"
      local inner; inner=$(find "$SRC/$pkg-orig" -mindepth 1 -maxdepth 1 -type d | head -n 1)
      mv "$inner" "$SRC/$pkg-$(basename "$orig" | sed -e "s/^${pkg}_//" -e 's/\.orig\.tar\..*//')"
      rmdir "$SRC/$pkg-orig"
    }
    dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -n 1)
  fi
  echo "$dir"
}

ONLY=" $* "
step() {  # step NAME COMMANDS...: runs once (only the named ones when names are given)
  local name=$1; shift
  [ -f "$WEB_CACHE/stamps/$name" ] && return 0
  [ "$ONLY" = "  " ] || [[ "$ONLY" == *" $name "* ]] || return 0
  echo "  building $name for the browser"
  local t0=$SECONDS
  if ! "$@" >>"$LOG" 2>&1; then echo "building $name failed; see $LOG" >&2; tail -n 30 "$LOG" >&2; exit 1; fi
  echo "  $name: $((SECONDS - t0)) s"
  touch "$WEB_CACHE/stamps/$name"
}

cmake_lib() {  # cmake_lib NAME SRC_DIR ARGS...
  local name=$1 dir=$2; shift 2
  rm -rf "$BLD/$name"
  emcmake cmake -S "$dir" -B "$BLD/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" \
    -DCMAKE_PREFIX_PATH="$P" -DCMAKE_FIND_ROOT_PATH="$P" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$BLD/$name" -j "$JOBS"
  cmake --install "$BLD/$name"
}

b_sdl2() { cmake_lib sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF; }
b_freetype() {
  cmake_lib freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
b_image() {
  cmake_lib sdl2_image "$(source_dir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_TESTS=OFF
}
b_mixer() {
  cmake_lib sdl2_mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF
}
b_ttf() { cmake_lib sdl2_ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF; }
b_fmt() { cmake_lib fmt "$(source_dir fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF; }
b_json() { cmake_lib json "$(source_dir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON; }
b_ogg() {
  # Two C files; the type header is what its configure would write for this target.
  local dir; dir=$(source_dir libogg)
  rm -rf "$BLD/ogg" && mkdir -p "$BLD/ogg" "$P/include/ogg"
  cp "$dir/include/ogg/ogg.h" "$dir/include/ogg/os_types.h" "$P/include/ogg/"
  sed -e 's/@INCLUDE_INTTYPES_H@/1/;s/@INCLUDE_STDINT_H@/1/;s/@INCLUDE_SYS_TYPES_H@/1/' \
      -e 's/@SIZE16@/int16_t/;s/@USIZE16@/uint16_t/;s/@SIZE32@/int32_t/;s/@USIZE32@/uint32_t/' \
      -e 's/@SIZE64@/int64_t/;s/@USIZE64@/uint64_t/' "$dir/include/ogg/config_types.h.in" >"$P/include/ogg/config_types.h"
  for f in framing bitwise; do emcc -O2 -I"$P/include" -c "$dir/src/$f.c" -o "$BLD/ogg/$f.o"; done
  rm -f "$P/lib/libogg.a" && emar rcs "$P/lib/libogg.a" "$BLD/ogg/"*.o
}
b_vorbis() {
  # The decoder and vorbisfile (the game only reads Ogg Vorbis).
  local dir; dir=$(source_dir libvorbis)
  rm -rf "$BLD/vorbis" && mkdir -p "$BLD/vorbis" "$P/include/vorbis"
  cp "$dir/include/vorbis/"*.h "$P/include/vorbis/"
  local f
  for f in analysis bitrate block codebook envelope floor0 floor1 info lookup lpc lsp mapping0 mdct psy registry res0 \
           sharedbook smallft synthesis window; do
    emcc -O2 -I"$P/include" -I"$dir/lib" -c "$dir/lib/$f.c" -o "$BLD/vorbis/$f.o" &
  done
  wait
  emcc -O2 -I"$P/include" -I"$dir/lib" -c "$dir/lib/vorbisfile.c" -o "$BLD/vorbis/vorbisfile.oo"
  rm -f "$P/lib/libvorbis.a" "$P/lib/libvorbisfile.a"
  emar rcs "$P/lib/libvorbis.a" "$BLD/vorbis/"*.o
  emar rcs "$P/lib/libvorbisfile.a" "$BLD/vorbis/vorbisfile.oo"
}
b_sqlite() {
  local dir; dir=$(source_dir sqlite3)
  rm -rf "$BLD/sqlite" && mkdir -p "$BLD/sqlite"
  # The amalgamation (sqlite3.c) is generated from the tree with tclsh.
  (cd "$BLD/sqlite" && "$dir/configure" --disable-tcl >/dev/null && make -j "$JOBS" sqlite3.c sqlite3.h)
  # No WAL in the page: the -shm index is a memory mapping there, which the IndexedDB copy
  # cannot keep consistent; a rollback journal leaves whole files after every commit.
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -c "$BLD/sqlite/sqlite3.c" -o "$BLD/sqlite/sqlite3.o"
  emar rcs "$P/lib/libsqlite3.a" "$BLD/sqlite/sqlite3.o"
  cp "$BLD/sqlite/sqlite3.h" "$dir/src/sqlite3ext.h" "$P/include/" 2>/dev/null || cp "$BLD/sqlite/sqlite3.h" "$P/include/"
}
b_openssl() {
  local dir; dir=$(source_dir openssl)
  rm -rf "$BLD/openssl" && cp -a "$dir" "$BLD/openssl"
  # libcrypto only (digests and the random source), plain C, no threads.
  (cd "$BLD/openssl" && CC=emcc AR=emar RANLIB=emranlib CFLAGS=-O2 ./Configure linux-generic32 no-asm no-threads no-shared \
     no-dso no-engine no-async no-sock no-tests no-ui-console no-afalgeng no-secure-memory --prefix="$P" --libdir=lib \
   && make -j "$JOBS" build_generated && make -j "$JOBS" libcrypto.a && cp libcrypto.a "$P/lib/" && cp -r include/openssl "$P/include/")
}
b_utfcpp() {
  # Headers only: Debian's development package (the arch-independent headers) when the
  # source package cannot be fetched.
  local dir
  if dir=$(source_dir utfcpp 2>/dev/null) && [ -d "$dir/source" ]; then
    mkdir -p "$P/include/utf8cpp" && cp -r "$dir/source/." "$P/include/utf8cpp/"
  else
    local tmp; tmp=$(mktemp -d)
    (cd "$tmp" && apt-get download -q libutfcpp-dev && dpkg-deb -x libutfcpp-dev_*.deb x)
    mkdir -p "$P/include/utf8cpp" && cp -r "$tmp/x/usr/include/utf8cpp/." "$P/include/utf8cpp/"
    rm -rf "$tmp"
  fi
}

t0=$SECONDS
step sdl2 b_sdl2
step freetype b_freetype
step sdl2_image b_image
step sdl2_mixer b_mixer
step sdl2_ttf b_ttf
step fmt b_fmt
step json b_json
step ogg b_ogg
step vorbis b_vorbis
step sqlite b_sqlite
step openssl b_openssl
step utfcpp b_utfcpp
echo "Browser libraries ready in $P ($((SECONDS - t0)) s)"
