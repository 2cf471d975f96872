# The libraries of the browser build, under the same target names as on the desktop, from
# the prefix that tools/web/build-deps.sh fills (WEB_PREFIX, see cmake/WebToolchain.cmake).
# No libcurl: the browser's fetch carries HTTP (engine/http/browser/).

# Every object is built with C++ exceptions on (the game throws and catches) and without threads.
add_compile_options(-fexceptions)
# Code that silences a GCC-only warning by name builds with clang here too.
add_compile_options(-Wno-unknown-warning-option)
add_link_options(-fexceptions)
# The pieces of C++20 that the browser's standard library lacks (tools/web/shim/).
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/tools/web/shim)

# Our SDL2, not the stand-in package file of emscripten's own downloadable port.
find_package(SDL2 REQUIRED CONFIG PATHS ${WEB_PREFIX}/lib/cmake/SDL2 NO_DEFAULT_PATH)
# SDL2_image decodes PNG and JPEG with its built-in stb_image here, yet its package file still
# asks for libpng and libjpeg: empty stand-ins answer it.
foreach(stand_in PNG::PNG JPEG::JPEG)
  if(NOT TARGET ${stand_in})
    add_library(${stand_in} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(Freetype REQUIRED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(Threads REQUIRED)

# Static packages name their targets "-static"; the project links the plain names.
foreach(pair "SDL2::SDL2;SDL2::SDL2-static" "SDL2_image::SDL2_image;SDL2_image::SDL2_image-static"
             "SDL2_ttf::SDL2_ttf;SDL2_ttf::SDL2_ttf-static" "SDL2_mixer::SDL2_mixer;SDL2_mixer::SDL2_mixer-static")
  list(GET pair 0 plain)
  list(GET pair 1 static)
  if(NOT TARGET ${plain})
    add_library(${plain} INTERFACE IMPORTED)
    set_target_properties(${plain} PROPERTIES INTERFACE_LINK_LIBRARIES ${static})
  endif()
endforeach()

function(meowt_web_static target lib)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${WEB_PREFIX}/lib/${lib}
                        INTERFACE_INCLUDE_DIRECTORIES ${WEB_PREFIX}/include ${ARGN})
endfunction()

meowt_web_static(SQLite::SQLite3 libsqlite3.a)
meowt_web_static(OpenSSL::Crypto libcrypto.a)
meowt_web_static(meowt_web_ogg libogg.a)
meowt_web_static(meowt_web_vorbis libvorbis.a)
add_library(PkgConfig::VORBISFILE STATIC IMPORTED GLOBAL)
set_target_properties(PkgConfig::VORBISFILE PROPERTIES IMPORTED_LOCATION ${WEB_PREFIX}/lib/libvorbisfile.a
                      INTERFACE_INCLUDE_DIRECTORIES ${WEB_PREFIX}/include
                      INTERFACE_LINK_LIBRARIES "meowt_web_vorbis;meowt_web_ogg")
add_library(utf8cpp INTERFACE IMPORTED GLOBAL)
set_target_properties(utf8cpp PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${WEB_PREFIX}/include/utf8cpp)

# Line breaking: the browser build's own table of the rules (tools/web/shim/linebreak.c).
add_library(meowt_web_unibreak STATIC ${PROJECT_SOURCE_DIR}/tools/web/shim/linebreak.c)
target_include_directories(meowt_web_unibreak SYSTEM PUBLIC ${PROJECT_SOURCE_DIR}/tools/web/shim)
add_library(PkgConfig::UNIBREAK ALIAS meowt_web_unibreak)

# The page: meowt.html with its .js and .wasm, the content packed in (preloaded into the
# virtual file system before main runs) and the saved data in the browser's IndexedDB. The
# two CJK faces go in cut down to the characters the game's texts and a typed name use
# (tools/web/subset-fonts.py). After linking, tools/web/finish-page.py writes the service
# worker, the manifest and icons, and the .gz and .br twins of every file. A test build's
# page also carries tools/web/test-page.js (the frame counter, ?level=N).
function(meowt_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(font_dir /usr/share/fonts/opentype/noto)
  set(subset_dir ${PROJECT_BINARY_DIR}/web-fonts)
  set(subset_fonts ${subset_dir}/NotoSansCJK-Regular.otf ${subset_dir}/NotoSansCJK-Bold.otf
                   ${subset_dir}/start/NotoSansCJK-Regular.otf ${subset_dir}/start/NotoSansCJK-Bold.otf)
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/assets/*.json ${PROJECT_SOURCE_DIR}/assets/*.txt
       ${PROJECT_SOURCE_DIR}/assets/*.prefab ${PROJECT_SOURCE_DIR}/config/*.json)
  add_custom_command(OUTPUT ${subset_fonts}
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web/subset-fonts.py ${PROJECT_SOURCE_DIR} ${font_dir} ${subset_dir}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/subset-fonts.py ${PROJECT_SOURCE_DIR}/tools/web/packs.json ${text_sources}
    COMMENT "Cutting the CJK faces down to the game's characters")
  # The whole faces, fetched by the page only when a typed character needs them, and the ranges
  # of characters they hold (packed with the start).
  set(full_dir ${PROJECT_BINARY_DIR}/fonts-full)
  set(full_fonts ${full_dir}/NotoSansCJK-Regular.otf ${full_dir}/NotoSansCJK-Bold.otf ${full_dir}/coverage.txt)
  add_custom_command(OUTPUT ${full_fonts}
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web/full-faces.py ${font_dir} ${full_dir}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/full-faces.py
    COMMENT "Writing the whole CJK faces for typed names")
  # The content in three packs (start, then game and more in the background; make-packs.py).
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/* ${PROJECT_SOURCE_DIR}/config/*)
  set(packs)
  foreach(pack start game more)
    list(APPEND packs ${PROJECT_BINARY_DIR}/${pack}.data ${PROJECT_BINARY_DIR}/${pack}.js)
  endforeach()
  add_custom_command(OUTPUT ${packs}
    COMMAND ${CMAKE_COMMAND} -E env WEB_CACHE=$ENV{WEB_CACHE}
            /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web/make-packs.py ${PROJECT_SOURCE_DIR} ${subset_dir}/start ${subset_dir}
            ${full_dir}/coverage.txt ${PROJECT_BINARY_DIR}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/make-packs.py ${PROJECT_SOURCE_DIR}/tools/web/packs.json ${subset_fonts} ${full_fonts}
            ${content_files}
    COMMENT "Packing the content (start, game, more)")
  add_custom_target(${target}_web_content DEPENDS ${subset_fonts} ${full_fonts} ${packs})
  add_dependencies(${target} ${target}_web_content)
  set(test_page_options)
  set(page_kind release)
  if(MEOWT_TEST_BUILD)
    # Function names in the test page's stack traces and profiles.
    set(test_page_options "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/tools/web/test-page.js" --profiling-funcs)
    set(page_kind test)
  endif()
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
    -sFETCH=1 -sMAX_WEBGL_VERSION=2
    -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
    # SDL 2.26's sound needs two library functions this emscripten leaves out by default.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/tools/web/library-funcs.json
    -sEXPORTED_RUNTIME_METHODS=FS,ccall
    -lidbfs.js
    "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/tools/web/shell.html"
    ${test_page_options}
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/tools/web/pre.js"
    # The first pack loads before the game starts; pre.js fetches the others after it.
    "SHELL:--pre-js ${PROJECT_BINARY_DIR}/start.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/tools/web/shell.html ${PROJECT_SOURCE_DIR}/tools/web/pre.js
    ${PROJECT_SOURCE_DIR}/tools/web/test-page.js ${PROJECT_BINARY_DIR}/start.js)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web/finish-page.py ${PROJECT_BINARY_DIR}
            ${PROJECT_SOURCE_DIR} ${MEOWT_BUILD_VERSION} ${page_kind}
    VERBATIM)
endfunction()
