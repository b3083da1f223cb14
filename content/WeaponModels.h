#pragma once
// WeaponModels: the low-poly guns and booster attachments, shared by the level (held in
// view) and the menu (held by the character, shown on the merge stage). A gun points along
// +z with its grip at the origin; MuzzleZ is where its barrel ends. An attachment is a
// glowing canister that sits on top of the gun, coloured by its booster.

#include <memory>

#include "content/TemplateMeshes.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Trevane::Content {

class WeaponModels {
public:
    static constexpr int kWeaponCount = 3;
    static constexpr int kBoosterCount = 4;

    explicit WeaponModels(const TemplateMeshes& meshes);

    std::shared_ptr<Engine::Mesh> gun[kWeaponCount];  // WeaponTypes order
    std::shared_ptr<Engine::Mesh> attachment;         // white, tinted per booster
    static Engine::Color BoosterColor(int booster);   // BoosterTypes order
    static float MuzzleZ(int weapon);
    // Where the attachment sits on the gun.
    static Engine::Vector3 AttachmentPosition(int weapon);

    // A gun object under parent: the gun mesh on a child "Model" (which the fire animation
    // kicks), one attachment child per booster under the model, returned through boosters.
    Engine::GameObject* MakeGun(Engine::Transform& parent, int weapon, Engine::GameObject* boosters[kBoosterCount],
                                float scale = 1.0f) const;

    const TemplateMeshes& meshes;
};

}  // namespace Trevane::Content
