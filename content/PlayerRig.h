#pragma once
// PlayerRig: the level's player as the scene holds it. A kinematic body without a collider
// on the "Player" layer (so neither aiming rays nor shots ever stop on it), tagged "Player";
// a camera pivot at eye height with the main camera as its child (first person), and the
// three weapons held in view under the pivot, so they pitch with the view. Each weapon has
// its muzzle, a fire animation, the four booster shots, its booster attachments, a casing
// emitter and its own report.

#include "engine/math/Color.h"

namespace Trevane {
class Player;
}

namespace Trevane::Content {

class TemplateMeshes;

class PlayerRig {
public:
    static constexpr float kEyeHeight = 1.6f;

    static Trevane::Player* Build(const TemplateMeshes& meshes, Engine::Color sky);
};

}  // namespace Trevane::Content
