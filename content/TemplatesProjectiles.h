#pragma once
// TemplatesProjectiles: one shot template per booster (TemplatePaths::kProjectiles, in
// BoosterTypes order), shared by all three weapons (each weapon sets its own damage on the
// copy). A shot is a kinematic sphere on the "Projectile" layer, so neither the aiming ray
// nor another shot's sweep stops on it, with a small unlit glowing core and trail.

#include "content/TemplateMeshes.h"

namespace Trevane::Content {

class TemplatesProjectiles {
public:
    static constexpr float kSpeed = 42.0f;
    static constexpr float kLiveTime = 1.6f;

    static void Register(const TemplateMeshes& meshes);
};

}  // namespace Trevane::Content
