# Every library is found through find_package or pkg-config, so a cross toolchain
# (Android, Emscripten) can point them at its own copies.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED)
find_package(Freetype REQUIRED)
if(EMSCRIPTEN)
  # Static ICU needs its data library (the stub: case mapping carries its own tables).
  find_package(ICU REQUIRED COMPONENTS uc i18n data)
  set_property(TARGET ICU::uc APPEND PROPERTY INTERFACE_LINK_LIBRARIES ICU::data)
else()
  find_package(ICU REQUIRED COMPONENTS uc i18n)
endif()
find_package(nlohmann_json REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)

# stb is header-only; Debian puts it under include/stb.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

if(NOT TARGET SDL2::SDL2 AND TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_include_directories(SDL2::SDL2 INTERFACE ${SDL2_INCLUDE_DIRS})
  target_link_libraries(SDL2::SDL2 INTERFACE ${SDL2_LIBRARIES})
endif()

# The renderer loads every GL entry point itself and only needs the prototypes' header; a
# toolchain without a GL library target (Emscripten) or header gets the shipped one.
if(NOT TARGET OpenGL::GL)
  add_library(OpenGL::GL INTERFACE IMPORTED)
endif()
find_path(TREVANE_GLCOREARB_DIR GL/glcorearb.h)
if(NOT TREVANE_GLCOREARB_DIR)
  set_property(TARGET OpenGL::GL APPEND PROPERTY
    INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/third_party/khronos)
endif()

if(NOT EMSCRIPTEN)
  find_package(JNI QUIET)
endif()
