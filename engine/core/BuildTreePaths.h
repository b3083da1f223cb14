#pragma once
// BuildTreePaths: the two folders of the build machine that a development build may use so it
// runs straight from the build tree: the source tree's assets folder and the folder the build
// writes the generated sound set to. The engine's own definitions are weak and return "", so
// a Release game carries no path of the build machine and finds its files next to the
// executable instead (Resources::NextToExecutable). Development builds of the game, the
// tests and the benchmarks link the object library engine_build_tree_paths, whose strong
// definitions (engine/core/buildtree/) name the real folders.

namespace Engine::BuildTreePaths {

// "" when the program carries no build-tree path.
const char* SourceAssets();
const char* GeneratedAssets();

}  // namespace Engine::BuildTreePaths
