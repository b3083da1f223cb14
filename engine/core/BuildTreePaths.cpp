#include "engine/core/BuildTreePaths.h"

// Weak on purpose, and alone in this file so no caller inlines them: engine_build_tree_paths
// replaces both where a program is linked with it.
namespace Engine::BuildTreePaths {

__attribute__((weak)) const char* SourceAssets() { return ""; }
__attribute__((weak)) const char* GeneratedAssets() { return ""; }

}  // namespace Engine::BuildTreePaths
