#pragma once
// A hand-built fight out of the content's templates, for measuring and pinning a level frame
// without the generator: a camera, the level driver (disabled: it only publishes the sector),
// an unkillable player, eight buildings' worth of unkillable, harmless enemies (four each, the
// boss alone on the last) and `shots` fire shots crawling overhead that never expire.
// Call on a session after BuildBare(); the game is started, nothing is stepped yet.

namespace Trevane {
class Enemy;
}

namespace Trevane::Harness {

// An enemy template (kind as EnemyTemplate) made unkillable and harmless, so a fight never ends.
Trevane::Enemy* ImmortalEnemyTemplate(int kind);

void BuildFightScene(int shots);

}  // namespace Trevane::Harness
