#pragma once
// SceneMenu: the shop and the merge. On the left the menu character (MenuPlayer) stands on a
// round platform; in the middle the merge stage (MergeEffect) brings the chosen gun and
// booster together; on the right the shop panel: three weapons (items 0-2) and four boosters
// (items 3-6) as MenuButtons with their icons, locks, prices and blink markers, then Merge
// and, in its place once merged, Next. Next hides the whole panel, itself included. Level and
// coins along the top, a fade cover above everything. The MenuGUI that runs it all sits on
// its own object, outside the panel.

#include "engine/core/Scene.h"

namespace Trevane::Content {

class SceneMenu {
public:
    static void Build(Engine::Scene& scene);
};

}  // namespace Trevane::Content
