#pragma once
// ScenesBuildList: the game's build list, in the order scenes are addressed by index.
//   0 start  a short title card that moves on to the menu by itself
//   1 menu   the shop, the merge and Next
//   2 level  the generated rooftops, played

#include <vector>

#include "engine/core/SceneManager.h"

namespace Trevane::Content {

class ScenesBuildList {
public:
    static constexpr int kStart = 0;
    static constexpr int kMenu = 1;
    static constexpr int kLevel = 2;

    static std::vector<Engine::SceneEntry> Entries();
};

}  // namespace Trevane::Content
