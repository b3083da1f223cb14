/*
 * Builds one shot template per booster and registers it under the path with the same index. The
 * root carries the body, the sphere collider and the Projectile component, while two child spheres
 * give the look, so the visible shape can change without altering what the shot hits. The booster
 * index picks name, type, colour and path alike, so those lists must keep one order.
 */
#include "content/TemplatesProjectiles.h"

#include <string>
#include <tuple>

#include "content/TemplatePaths.h"
#include "content/TemplatesEffects.h"
#include "content/WeaponModels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "level/Projectile.h"

namespace Trevane::Content {

using Engine::Color;
using Engine::Vector3;

void TemplatesProjectiles::Register(const TemplateMeshes& meshes) {
    static const char* const kNames[] = {"FireShot", "IceShot", "DirtShot", "AcidShot"};
    // A negative result means no such layer was found; the root then goes on layer 0.
    const int layer = Engine::LayerMask::NameToLayer("Projectile");
    // One white material serves all the shots, since the colour comes from each renderer's tint.
    auto glow = Engine::Material::Create(Color::White(), Engine::ShadingMode::Unlit);
    for (int b = 0; b < WeaponModels::kBoosterCount; ++b) {
        Engine::GameObject* root = Engine::Templates::Create(kNames[b]);
        root->SetLayer(layer >= 0 ? layer : 0);
        auto* body = root->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        root->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        auto* shot = root->AddComponent<Trevane::Projectile>();
        shot->rigid = body;
        shot->type = static_cast<Olvesk::GameKit::BoosterTypes>(b);
        shot->speed = kSpeed;
        shot->liveTime = kLiveTime;
        shot->hitEffect = std::string(TemplatesEffects::kImpact);

        const Color core = WeaponModels::BoosterColor(b);
        // Goes 45% of the way to white: the fire colour (1, 0.42, 0.1) becomes about (1, 0.68,
        // 0.51).
        const Color tail = Color::Lerp(core, Color::White(), 0.45f);
        for (const auto& [name, colour, pos, scale] :
             {std::tuple{"Core", core, Vector3::Zero(), Vector3(0.17f, 0.17f, 0.17f)},
              std::tuple{"Trail", tail, Vector3(0.0f, 0.0f, -0.22f), Vector3(0.08f, 0.08f, 0.42f)}}) {
            Engine::GameObject* part = Engine::GameObject::Create(name, &root->GetTransform());
            part->GetTransform().SetLocalPosition(pos);
            part->GetTransform().SetLocalScale(scale);
            auto* r = part->AddComponent<Engine::MeshRenderer>(meshes.sphere, glow);
            r->tint = colour;
            r->castShadows = false;
            r->receiveShadows = false;
        }
        Engine::Resources::RegisterObject(std::string(TemplatePaths::kProjectiles[static_cast<std::size_t>(b)]), root);
    }
}

}  // namespace Trevane::Content
