# One static library per folder, so a module and its tests build on their own.
# `engine` and `game` gather them for the executable.
function(trevane_module name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/(android|buildtree)/")
  if(NOT srcs)
    set(srcs ${PROJECT_BINARY_DIR}/empty_module.cpp)
    file(WRITE ${srcs} "// placeholder for a folder with no sources yet\n")
  endif()
  add_library(${name} STATIC ${srcs})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

trevane_module(engine_math     engine/math)
trevane_module(engine_core     engine/core     engine_math)
trevane_module(engine_platform engine/platform engine_core SDL2::SDL2)
include(${PROJECT_SOURCE_DIR}/engine/platform/android/AndroidBridgeJni.cmake)
trevane_module(engine_physics  engine/physics  engine_core PkgConfig::BULLET)
trevane_module(engine_anim     engine/anim     engine_core)
trevane_module(engine_render   engine/render   engine_core engine_anim engine_platform OpenGL::GL stb)
trevane_module(engine_ui       engine/ui       engine_render Freetype::Freetype PkgConfig::HARFBUZZ)
trevane_module(engine_audio    engine/audio    engine_core engine_platform stb Threads::Threads)

# The build tree's folders (source assets, generated sounds) for development programs only:
# the tests, the benchmarks, and the game unless it is a Release build. A game without them
# finds its files next to the executable (engine/core/BuildTreePaths.h), which a build tree
# offers too: assets/ is linked there and generated-assets/ is written there.
add_library(engine_build_tree_paths OBJECT ${PROJECT_SOURCE_DIR}/engine/core/buildtree/BuildTreePathsDev.cpp)
target_include_directories(engine_build_tree_paths PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(engine_build_tree_paths PRIVATE
  TREVANE_SOURCE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
  TREVANE_GENERATED_ASSETS_DIR="${PROJECT_BINARY_DIR}/generated-assets")
if(NOT EXISTS ${PROJECT_BINARY_DIR}/assets)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/assets SYMBOLIC)
endif()

add_library(engine INTERFACE)
target_link_libraries(engine INTERFACE
  engine_math engine_core engine_platform engine_physics engine_anim
  engine_render engine_ui engine_audio)

# The game's folders in their one-way order (scripts/check-layers.sh keeps it so): each
# links only the layer below it, which brings the rest.
trevane_module(game_flow    flow    engine nlohmann_json::nlohmann_json)
trevane_module(game_kit     kit     game_flow ICU::uc ICU::i18n)
trevane_module(game_tools   tools   engine)
trevane_module(game_level   level   game_kit)
trevane_module(game_screens screens game_level)
trevane_module(game_content content game_screens game_tools)

add_library(game INTERFACE)
target_link_libraries(game INTERFACE game_content)

# app/ minus main.cpp is a library so tests can drive the start sequence.
file(GLOB app_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/*.cpp)
list(FILTER app_srcs EXCLUDE REGEX "/main\\.cpp$")
add_library(trevane_app STATIC ${app_srcs})
target_include_directories(trevane_app PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(trevane_app PUBLIC game engine harness)
add_executable(trevane ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(trevane PRIVATE trevane_app)
if(TREVANE_BUILD_TREE_PATHS)
  target_link_libraries(trevane PRIVATE engine_build_tree_paths)
endif()

# `cmake --install build --prefix P`: P/bin/trevane finds P/share/trevane/assets and
# P/share/trevane/generated-assets, so the installed game runs from any folder.
install(TARGETS trevane RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/trevane/assets)
install(DIRECTORY ${PROJECT_BINARY_DIR}/generated-assets/ DESTINATION share/trevane/generated-assets
        PATTERN ".soundgen-stamp" EXCLUDE)

# The harness: the real content run headless and driven through the pointer, for the tests,
# the benchmarks and the game's bot.
trevane_module(harness harness game_content)
