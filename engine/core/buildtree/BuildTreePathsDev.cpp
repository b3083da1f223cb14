#include "engine/core/BuildTreePaths.h"

// Only development programs link this (see cmake/Modules.cmake): the folders of this build.
namespace Engine::BuildTreePaths {

const char* SourceAssets() { return TREVANE_SOURCE_ASSETS_DIR; }
const char* GeneratedAssets() { return TREVANE_GENERATED_ASSETS_DIR; }

}  // namespace Engine::BuildTreePaths
