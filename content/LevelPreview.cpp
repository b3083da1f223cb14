/*
 * Turns the current level index into a generated level and passes the resulting path to the
 * camera.
 */
#include "content/LevelPreview.h"

#include <string>

#include "content/LevelSize.h"
#include "content/PathGlideCamera.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "level/Generator.h"

namespace Trevane::Content {

void LevelPreview::BuildLevel() {
    const int levelIndex = Olvesk::GameKit::GameController::LevelIndex();
    const LevelSize size = LevelSize::ForLevel(levelIndex);
    // Cleared first, so without a generator the camera gets an empty path, not the previous one.
    path_.clear();
    if (Trevane::Generator* g = generator.Get())
        path_ = g->Generate(size.buildings, size.enemiesPerBuilding, size.maxEnemyIndex);
    if (PathGlideCamera* camera = glide.Get()) camera->SetPath(path_);
    // Widened before the + 1 so the largest int cannot overflow.
    if (Engine::Text* label = levelLabel.Get()) label->text = "Level " + std::to_string(static_cast<long long>(levelIndex) + 1);
}

}  // namespace Trevane::Content
