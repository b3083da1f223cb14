/*
 * Assembles the first-person player in code and returns its Player component. The root carries the
 * kinematic body, a pivot at eye height carries the camera and all guns, and two more children
 * carry the voice and footstep sounds. Build makes this hierarchy first, has AddWeapon equip one
 * gun per row of the tuning table, and finally adds the Player component and hands it references
 * to the parts.
 */
#include "content/PlayerRig.h"

#include <string>

#include "content/CharacterAnimations.h"
#include "content/ContentAudio.h"
#include "content/TemplateMeshes.h"
#include "content/TemplatePaths.h"
#include "content/TemplatesEffects.h"
#include "content/WeaponModels.h"
#include "content/WeaponSound.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "kit/AspectFov.h"
#include "kit/SoundContainer.h"
#include "kit/SoundEmitter.h"
#include "level/Player.h"
#include "level/Projectile.h"
#include "level/Weapon.h"

namespace Trevane::Content {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

constexpr float kGunScale = 0.5f;  // held close to the eye: small enough to leave the view free

// One row per weapon. The row number is also the index given to WeaponModels for the model and the
// muzzle position, so rows cannot be reordered on their own. Damage divided by fireDelay gives the
// rate the table is balanced on: about 86 per second for the pistol (24 / 0.28), 108 for the rifle
// and 145 for the shotgun.
struct GunTuning {
    float damage;
    float fireDelay;
    float spread;
    float haptic;
    const char* sound;
    Vector3 hold;  // in view, from the pivot
};

// Pistol, rifle, shotgun: stronger along the shop row, the dearest hitting hardest per second.
const GunTuning kGuns[WeaponModels::kWeaponCount] = {
    {24.0f, 0.28f, 0.015f, 1.0f, "shot_pistol", {0.19f, -0.18f, 0.42f}},
    {13.0f, 0.12f, 0.025f, 0.6f, "shot_rifle", {0.19f, -0.18f, 0.4f}},
    {58.0f, 0.4f, 0.02f, 2.0f, "shot_shotgun", {0.19f, -0.18f, 0.4f}},
};

Engine::ParticleSystem* AddCasings(GameObject& gun) {
    GameObject* obj = GameObject::Create("Casings", &gun.GetTransform());
    obj->GetTransform().SetLocalPosition({0.04f, 0.09f, 0.06f});
    obj->GetTransform().SetLocalRotation(Quaternion::Euler(-40.0f, 90.0f, 0.0f));
    auto* ps = obj->AddComponent<Engine::ParticleSystem>();
    // With no play on awake, no loop and a zero rate the system emits nothing by itself; casings
    // appear when something emits through the weapon's casingSpawner.
    ps->playOnAwake = false;
    ps->looping = false;
    ps->rateOverTime = 0.0f;
    // World space lets casings already in the air fall on their own path instead of swinging along
    // with the gun.
    ps->simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    ps->startLifetime = {0.5f, 0.7f};
    ps->startSpeed = {1.2f, 1.8f};
    ps->startSize = {0.025f, 0.035f};
    ps->startColor = {0.85f, 0.66f, 0.22f, 1.0f};
    ps->startColorMax = {0.95f, 0.78f, 0.32f, 1.0f};
    ps->gravityModifier = 1.0f;
    ps->shape = Engine::ParticleSystemShapeType::Cone;
    ps->shapeRadius = 0.005f;
    ps->shapeAngle = 15.0f;
    // Ample for the fastest gun: at one casing per 0.12 s shot and a lifetime of up to 0.7 s,
    // about six are alive at once.
    ps->maxParticles = 24;
    return ps;
}

Trevane::Weapon* AddWeapon(const WeaponModels& models, Engine::Transform& pivot, int index,
                           const std::shared_ptr<Engine::AnimatorController>& fire) {
    const GunTuning& g = kGuns[index];
    // Starts as all nulls, so a slot that MakeGun does not fill ends up as an empty reference in
    // weapon->boosters.
    GameObject* boosters[WeaponModels::kBoosterCount] = {};
    GameObject* gun = models.MakeGun(pivot, index, boosters, kGunScale);
    // The hold offset belongs to the gun object itself. The recoil clips write absolute positions,
    // but to the child "Model", so they never overwrite it.
    gun->GetTransform().SetLocalPosition(g.hold);
    GameObject* muzzle = GameObject::Create("Muzzle", &gun->GetTransform());
    muzzle->GetTransform().SetLocalPosition({0.0f, 0.07f, WeaponModels::MuzzleZ(index) + 0.02f});

    auto* animator = gun->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(fire);
    auto* weapon = gun->AddComponent<Trevane::Weapon>();
    weapon->animator = animator;
    weapon->muzzle = &muzzle->GetTransform();
    for (std::string_view path : TemplatePaths::kProjectiles) {
        GameObject* t = Engine::Resources::LoadTemplate(path);
        // A missing template still adds a null entry, which keeps the list's indices in line with
        // TemplatePaths::kProjectiles.
        weapon->projectiles.emplace_back(t ? t->GetComponent<Trevane::Projectile>() : nullptr);
    }
    weapon->damage = g.damage;
    weapon->fireDelay = g.fireDelay;
    weapon->spread = g.spread;
    weapon->hapticMultiplier = g.haptic;
    weapon->muzzleEffect = std::string(TemplatesEffects::kMuzzle);
    weapon->casingSpawner = AddCasings(*gun);
    for (GameObject* b : boosters) weapon->boosters.emplace_back(b);

    auto* report = gun->AddComponent<WeaponSound>();
    report->emitter = ContentAudio::AddEmitter(*gun, {g.sound}, 0.8f);
    return weapon;
}

}  // namespace

Trevane::Player* PlayerRig::Build(const TemplateMeshes& meshes, Engine::Color sky) {
    GameObject* root = GameObject::Create("Player");
    root->SetTag("Player");
    const int layer = Engine::LayerMask::NameToLayer("Player");
    // NameToLayer gives a negative number for an unknown layer, which is no valid layer to set;
    // the ignore-raycast layer stands in for it.
    root->SetLayer(layer >= 0 ? layer : Engine::LayerMask::kIgnoreRaycast);
    auto* body = root->AddComponent<Engine::Rigidbody>();
    // Kinematic and without gravity: the body moves only where code puts it, and forces do not
    // push it.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);

    GameObject* pivot = GameObject::Create("CamPivot", &root->GetTransform());
    pivot->GetTransform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
    GameObject* cameraObj = GameObject::Create("Main Camera", &pivot->GetTransform());
    cameraObj->SetTag("MainCamera");
    auto* camera = cameraObj->AddComponent<Engine::Camera>();
    camera->backgroundColor = sky;
    camera->fieldOfView = 62.0f;
    // The guns are held only about 0.4 units ahead of the pivot, so the near plane has to be very
    // close or it would cut into them.
    camera->nearClipPlane = 0.05f;
    // Portrait phones keep the sides of the view, the held gun among them.
    auto* fov = cameraObj->AddComponent<Olvesk::GameKit::AspectFov>();
    fov->target = camera;
    // Read back from the camera, so this must come after the field of view is set above.
    fov->baseFov = camera->fieldOfView;
    cameraObj->AddComponent<Engine::AudioListener>();

    // The player component goes on after the rig: its creation shows the selected weapon.
    const WeaponModels models(meshes);
    // One controller serves all three guns; each gun has an Animator of its own to play it.
    const auto fire = CharacterAnimations::Weapon();
    std::vector<Engine::Ref<Trevane::Weapon>> weapons;
    for (int i = 0; i < WeaponModels::kWeaponCount; ++i)
        weapons.emplace_back(AddWeapon(models, pivot->GetTransform(), i, fire));

    // Voice and feet are separate objects with a source each, so a pain cry and a footstep do not
    // share one source or its volume.
    GameObject* voice = GameObject::Create("Voice", &root->GetTransform());
    GameObject* feet = GameObject::Create("Feet", &root->GetTransform());
    auto* sounds =
        ContentAudio::AddContainer(*voice, {ContentAudio::MakeSound("pain", {"pain"}, 30, 0.9f, 0.1f, 0.3f)});
    auto* steps = ContentAudio::AddEmitter(*feet, {"footstep_1", "footstep_2", "footstep_3", "footstep_4"}, 0.5f);

    auto* player = root->AddComponent<Trevane::Player>();
    player->rigid = body;
    player->camPivot = &pivot->GetTransform();
    player->camAngles = {-35.0f, 40.0f};
    player->weapons = std::move(weapons);
    player->soundContainer = sounds;
    player->footsteps = steps;
    player->speed = 3.5f;
    player->maxHP = 150.0f;
    return player;
}

}  // namespace Trevane::Content
