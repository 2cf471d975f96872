# The browser build: Debian's emscripten, with the libraries that tools/web/build-deps.sh
# built into WEB_PREFIX (the cache folder). `make web` passes this file as the toolchain.
if(NOT DEFINED ENV{WEB_PREFIX} AND NOT DEFINED WEB_PREFIX)
  message(FATAL_ERROR "WEB_PREFIX is not set: run `make web` (tools/web/env.sh sets it)")
endif()
if(NOT DEFINED WEB_PREFIX)
  set(WEB_PREFIX "$ENV{WEB_PREFIX}")
endif()
set(WEB_PREFIX "${WEB_PREFIX}" CACHE PATH "Where the browser builds of the libraries are installed")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
list(APPEND CMAKE_FIND_ROOT_PATH "${WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${WEB_PREFIX}/lib/pkgconfig")
