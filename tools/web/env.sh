# Sourced by the browser build's scripts: Debian's emscripten with a writable copy of its
# frozen library cache and the module path its JavaScript tools need when node is not Debian's.
WEB_CACHE=${WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/meowt-web}
EM_SHARE=/usr/share/emscripten
mkdir -p "$WEB_CACHE"
if [ ! -f "$WEB_CACHE/emcache/sysroot_install.stamp" ]; then
  rm -rf "$WEB_CACHE/emcache"
  cp -a "$EM_SHARE/cache" "$WEB_CACHE/emcache"
fi
if [ ! -f "$WEB_CACHE/emscripten.config" ]; then
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' "$EM_SHARE/.emscripten" >"$WEB_CACHE/emscripten.config"
  printf "\nCACHE = '%s'\n" "$WEB_CACHE/emcache" >>"$WEB_CACHE/emscripten.config"
fi
export EM_CONFIG="$WEB_CACHE/emscripten.config"
export EM_CACHE="$WEB_CACHE/emcache"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export WEB_CACHE
WEB_PREFIX="$WEB_CACHE/prefix"
export WEB_PREFIX
