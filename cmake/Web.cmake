# The browser build (Emscripten): compile and link flags, the page and its data package.
# scripts/web.sh configures it with the dependency prefix it builds; see the "web" preset.

# Routines catch nothing, but kit code does: native wasm exceptions at compile and link time.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)
# SDL2 built from source calls JavaScript helpers it does not declare; web/sdl2-deps.js does.
add_link_options(--js-library ${PROJECT_SOURCE_DIR}/web/sdl2-deps.js
                 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=trevane_sdl2_deps)

set(TREVANE_WEB_DIR ${PROJECT_SOURCE_DIR}/web)
set(TREVANE_WEB_ASSETS ${PROJECT_BINARY_DIR}/web-assets)

# Test programs run under node with the host's file system, so their data paths hold; each
# process gets a temporary folder of its own (web/test/node-pre.js).
function(trevane_web_test_target target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1
                      --pre-js ${TREVANE_WEB_DIR}/test/node-pre.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${TREVANE_WEB_DIR}/test/node-pre.js)
endfunction()

# The page's data: the assets folder, the sound set as Ogg Vorbis, the fonts cut down to the
# characters the game can show. Everything lands under one root, /assets.
find_program(TREVANE_OGGENC oggenc REQUIRED)
find_program(TREVANE_HB_SUBSET hb-subset REQUIRED)
set(TREVANE_WEB_FONT_DIRS "/usr/share/fonts" CACHE STRING "Folders searched for the fonts the page ships")

# devtools/ writes the WAV set here.
set(TREVANE_GENERATED_ASSETS ${PROJECT_BINARY_DIR}/generated-assets)
set(ogg_stamp ${PROJECT_BINARY_DIR}/web-assets-ogg.stamp)
add_custom_command(
  OUTPUT ${ogg_stamp}
  COMMAND ${CMAKE_COMMAND} -DOGGENC=${TREVANE_OGGENC} -DFROM=${TREVANE_GENERATED_ASSETS}/audio
          -DTO=${TREVANE_WEB_ASSETS}/audio -P ${PROJECT_SOURCE_DIR}/cmake/EncodeOgg.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${ogg_stamp}
  DEPENDS ${TREVANE_GENERATED_ASSETS}/audio/.soundgen-stamp ${PROJECT_SOURCE_DIR}/cmake/EncodeOgg.cmake
  COMMENT "Encoding the sound set as Ogg Vorbis"
  VERBATIM)

set(font_stamp ${PROJECT_BINARY_DIR}/web-assets-fonts.stamp)
add_custom_command(
  OUTPUT ${font_stamp}
  COMMAND ${CMAKE_COMMAND} -DHB_SUBSET=${TREVANE_HB_SUBSET} "-DFONT_DIRS=${TREVANE_WEB_FONT_DIRS}"
          -DTEXTS=${PROJECT_SOURCE_DIR}/assets/languages.csv -DTO=${TREVANE_WEB_ASSETS}/fonts
          -P ${PROJECT_SOURCE_DIR}/cmake/SubsetFonts.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${font_stamp}
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/languages.csv ${PROJECT_SOURCE_DIR}/cmake/SubsetFonts.cmake
  COMMENT "Cutting the fonts down to the game's characters"
  VERBATIM)
add_custom_target(web_assets ALL DEPENDS ${ogg_stamp} ${font_stamp})

function(trevane_web_page target)
  add_dependencies(web_assets sound_assets)
  add_dependencies(${target} web_assets)
  # The page's own entry point replaces the desktop's main.
  set_property(TARGET ${target} PROPERTY SOURCES
    ${PROJECT_SOURCE_DIR}/app/web/WebMain.cpp ${PROJECT_SOURCE_DIR}/app/web/WebProbe.cpp)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sMINIFY_HTML=0 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=['_main','_trevane_web_probe']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
    --shell-file ${TREVANE_WEB_DIR}/shell.html
    --pre-js ${TREVANE_WEB_DIR}/pre.js
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${TREVANE_WEB_ASSETS}@/assets")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${TREVANE_WEB_DIR}/shell.html ${TREVANE_WEB_DIR}/pre.js ${ogg_stamp} ${font_stamp})
endfunction()
