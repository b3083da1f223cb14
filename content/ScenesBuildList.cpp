#include "content/ScenesBuildList.h"

#include "content/SceneLevel.h"
#include "content/SceneMenu.h"
#include "content/SceneStart.h"

namespace Trevane::Content {

std::vector<Engine::SceneEntry> ScenesBuildList::Entries() {
    // Listed in index order: kStart, kMenu, kLevel.
    return {
        {"Start", &SceneStart::Build},
        {"Menu", &SceneMenu::Build},
        {"Level", &SceneLevel::Build},
    };
}

}  // namespace Trevane::Content
