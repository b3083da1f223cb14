#pragma once
// ContentInstall: plugs the game's scene data into the current App. Install sets the build
// list (ScenesBuildList) and registers the level's templates in the Resources registry
// (TemplatePaths) and the effect templates of the "Effects" folder, and does nothing else: the start-up hooks are wired
// by the app. Call it once per App, after the App exists and before the first scene loads.

namespace Trevane::Content {

void Install();

}  // namespace Trevane::Content
