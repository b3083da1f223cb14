/*
 * Builds the gun and booster meshes once, then assembles scene objects from them on request. The
 * constructor combines coloured boxes and cylinders into one mesh per weapon plus a single
 * canister mesh, and MakeGun hangs those shared meshes under a new root object. The lookup
 * functions hold hand-set numbers that go with the shapes, so a change to a gun's geometry has to
 * be carried over to them. Weapon and booster indices mean the same thing in all the tables and
 * switches here.
 */
#include "content/WeaponModels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Trevane::Content {

using Engine::Color;
using Engine::Quaternion;
using Engine::Vector3;

namespace {
const Color kMetal{0.22f, 0.23f, 0.26f};
const Color kDark{0.13f, 0.13f, 0.15f};
const Color kWood{0.55f, 0.34f, 0.18f};
const Color kAccent{0.85f, 0.62f, 0.18f};
// Same order as the cases in BoosterColor; MakeGun uses one index for both the name and the
// colour.
const char* const kBoosterNames[WeaponModels::kBoosterCount] = {"Fire", "Ice", "Dirt", "Acid"};
}  // namespace

// Only a reference to m is kept, and MakeGun uses it later, so m must outlive this object.
WeaponModels::WeaponModels(const TemplateMeshes& m) : meshes(m) {
    // Turns the cylinders so that their length runs along z, the direction the guns point.
    const Quaternion barrel = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    gun[0] = TemplateMeshes::Combine(
        {m.Box({0.0f, 0.06f, 0.08f}, {0.07f, 0.08f, 0.26f}, kMetal),
         m.Box({0.0f, -0.03f, -0.01f}, {0.06f, 0.14f, 0.07f}, kDark, Quaternion::Euler(-12.0f, 0.0f, 0.0f)),
         m.Cylinder({0.0f, 0.07f, 0.22f}, 0.03f, 0.06f, kDark, barrel),
         m.Box({0.0f, 0.105f, 0.12f}, {0.02f, 0.015f, 0.02f}, kAccent)},
        "Pistol");
    gun[1] = TemplateMeshes::Combine(
        {m.Box({0.0f, 0.05f, 0.16f}, {0.07f, 0.09f, 0.52f}, kMetal),
         m.Box({0.0f, 0.03f, -0.2f}, {0.06f, 0.1f, 0.26f}, kWood),
         m.Box({0.0f, -0.04f, 0.02f}, {0.05f, 0.12f, 0.06f}, kDark, Quaternion::Euler(-15.0f, 0.0f, 0.0f)),
         m.Box({0.0f, -0.05f, 0.16f}, {0.045f, 0.14f, 0.07f}, kDark, Quaternion::Euler(12.0f, 0.0f, 0.0f)),
         m.Cylinder({0.0f, 0.06f, 0.52f}, 0.03f, 0.22f, kDark, barrel),
         m.Box({0.0f, 0.12f, 0.1f}, {0.03f, 0.05f, 0.14f}, kDark)},
        "Rifle");
    gun[2] = TemplateMeshes::Combine(
        {m.Box({0.0f, 0.05f, 0.1f}, {0.09f, 0.1f, 0.34f}, kMetal),
         m.Box({0.0f, 0.02f, -0.2f}, {0.07f, 0.11f, 0.28f}, kWood),
         m.Box({0.0f, -0.04f, 0.0f}, {0.055f, 0.12f, 0.06f}, kDark, Quaternion::Euler(-15.0f, 0.0f, 0.0f)),
         m.Cylinder({0.0f, 0.07f, 0.42f}, 0.055f, 0.34f, kDark, barrel),
         m.Box({0.0f, 0.0f, 0.34f}, {0.07f, 0.06f, 0.18f}, kWood)},
        "Shotgun");
    // White body with mid-grey bands at both ends, so a single mesh serves every booster and the
    // tint given in MakeGun sets its colour.
    attachment =
        TemplateMeshes::Combine({m.Cylinder({0.0f, 0.0f, 0.0f}, 0.07f, 0.14f, Color::White(), barrel),
                                 m.Cylinder({0.0f, 0.0f, 0.08f}, 0.075f, 0.02f, Color{0.5f, 0.5f, 0.5f}, barrel),
                                 m.Cylinder({0.0f, 0.0f, -0.08f}, 0.075f, 0.02f, Color{0.5f, 0.5f, 0.5f}, barrel)},
                                "BoosterCanister");
}

Color WeaponModels::BoosterColor(int booster) {
    switch (booster) {
        case 0: return {1.0f, 0.42f, 0.1f};
        case 1: return {0.45f, 0.85f, 1.0f};
        case 2: return {0.55f, 0.38f, 0.2f};
        case 3: return {0.5f, 1.0f, 0.2f};
        default: return Color::White();
    }
}

// Each value is the barrel cylinder's centre plus half its length plus 0.01, so it lies just in
// front of the mesh: for weapon 1, 0.52 + 0.11 + 0.01 = 0.64. Nothing derives it from the mesh, so
// update it when a barrel moves. The default case serves weapon 0.
float WeaponModels::MuzzleZ(int weapon) {
    switch (weapon) {
        case 1: return 0.64f;
        case 2: return 0.6f;
        default: return 0.26f;
    }
}

// Measured in the space of the "Model" child, because MakeGun parents the canisters there; they
// therefore move with the model when it is animated.
Vector3 WeaponModels::AttachmentPosition(int weapon) {
    switch (weapon) {
        case 1: return {0.0f, 0.14f, 0.3f};
        case 2: return {0.0f, 0.15f, 0.12f};
        default: return {0.0f, 0.15f, 0.06f};
    }
}

// Weapon must be 0 to 2, since it indexes the names and meshes directly. The boosters argument may
// be null; otherwise it needs room for kBoosterCount pointers, filled in booster order.
Engine::GameObject* WeaponModels::MakeGun(Engine::Transform& parent, int weapon,
                                          Engine::GameObject* boosters[kBoosterCount], float scale) const {
    static const char* const kNames[kWeaponCount] = {"Pistol", "Rifle", "Shotgun"};
    Engine::GameObject* root = Engine::GameObject::Create(kNames[weapon], &parent);
    // The scale goes on the root, which leaves the model's own local transform at its defaults and
    // still scales the canisters below it.
    root->GetTransform().SetLocalScale(Vector3::One() * scale);
    Engine::GameObject* model =
        meshes.AddPart(root->GetTransform(), "Model", gun[weapon], Color::White(), Vector3::Zero());
    model->GetComponent<Engine::MeshRenderer>()->castShadows = false;
    for (int b = 0; b < kBoosterCount; ++b) {
        Engine::GameObject* part = meshes.AddPart(model->GetTransform(), std::string(kBoosterNames[b]) + "Booster",
                                                  attachment, BoosterColor(b), AttachmentPosition(weapon));
        part->GetComponent<Engine::MeshRenderer>()->castShadows = false;
        // Every canister starts hidden, so the caller has to activate the one it wants through the
        // boosters array.
        part->SetActive(false);
        if (boosters) boosters[b] = part;
    }
    return root;
}

}  // namespace Trevane::Content
