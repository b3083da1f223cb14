/*
 * Builds the menu scene in code: the lit world with its camera, the character that holds the guns,
 * the merge stage, then the canvases, all tied together by one MenuGUI. The Add helpers each
 * create a group of objects and hand back the one piece that later steps need, and Build passes
 * these on to MenuGUI. Guns, boosters and shop buttons are pushed in index order, so a single
 * number names the same weapon or booster in the hand, on the stage and in the shop. Whatever
 * appears only on demand is created here and switched off. MenuGUI's own object stays inactive
 * until its references are filled in.
 */
#include "content/SceneMenu.h"

#include <memory>
#include <string>

#include "content/CharacterAnimations.h"
#include "content/ContentAudio.h"
#include "content/SettingsUi.h"
#include "content/TemplateMeshes.h"
#include "content/UiFactory.h"
#include "content/UiPalette.h"
#include "content/UiTextures.h"
#include "content/WeaponModels.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/ItemCatalogue.h"
#include "kit/AspectFov.h"
#include "kit/OrientationLayout.h"
#include "kit/SoundContainer.h"
#include "kit/SoundEmitter.h"
#include "screens/Fade.h"
#include "screens/MenuButton.h"
#include "screens/MenuGUI.h"
#include "screens/MenuPlayer.h"
#include "screens/MenuWeapon.h"
#include "screens/MergeEffect.h"
#include "screens/SettingsPanel.h"

namespace Trevane::Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::TextAnchor;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using Olvesk::GameKit::ItemCatalogue;
using F = UiFactory;

namespace {

const Color kBackground{0.17f, 0.25f, 0.36f, 1.0f};
using UiPalette::kPanel;
const Color kSlot{0.93f, 0.94f, 0.97f, 1.0f};
using UiPalette::kGold;
// The merge show: nearer the camera than the character and left of the shop panel, so it is
// seen whole and large.
const Vector3 kStage{-1.1f, 1.55f, -1.8f};

// Upright, the camera comes nearer and looks down on the character and the merge show, so
// both stand in the upper half, above the shop.
const Olvesk::GameKit::OrientationLayout::Pose kPortraitCamera{{-1.5f, 1.5f, -4.4f},
                                                               Quaternion::Euler(26.0f, 0.0f, 0.0f)};

// Returns the camera's transform because AddScreen needs it later, to register the upright pose
// with the canvas's orientation layout.
Transform* AddWorld(const TemplateMeshes& m) {
    GameObject* cameraObj = GameObject::Create("Main Camera");
    cameraObj->SetTag("MainCamera");
    cameraObj->GetTransform().SetPositionAndRotation({0.0f, 1.7f, -6.2f}, Quaternion::Euler(5.0f, 0.0f, 0.0f));
    auto* camera = cameraObj->AddComponent<Engine::Camera>();
    camera->backgroundColor = kBackground;
    camera->fieldOfView = 50.0f;
    // Portrait keeps the character, who stands to the left of the middle, in view.
    auto* fov = cameraObj->AddComponent<Olvesk::GameKit::AspectFov>();
    fov->target = camera;
    // The base angle is copied from the camera, so fieldOfView has to be set first. Swapping the
    // steps would hand AspectFov the camera's default instead of 50.
    fov->baseFov = camera->fieldOfView;
    cameraObj->AddComponent<Engine::AudioListener>();

    GameObject* sun = GameObject::Create("Directional Light");
    sun->GetTransform().SetRotation(Quaternion::Euler(40.0f, 30.0f, 0.0f));
    auto* light = sun->AddComponent<Engine::Light>();
    light->intensity = 1.0f;
    Engine::GraphicsSettings::SetAmbientLight({0.5f, 0.55f, 0.65f, 1.0f});

    GameObject* floor = GameObject::Create("Platform");
    // Three discs in one mesh. The top one has its centre at y -0.1 and is 0.2 high, so its
    // surface lies at y 0, where the hero's feet are; the second, from -0.3 to -0.2, touches it
    // from below. The third follows kStage: (-1.1, 1.55, -1.8) plus the offset gives (-1.1, 0.1,
    // -1.0), so moving the stage takes its disc along.
    m.AddRenderer(*floor, TemplateMeshes::Combine(
                              {m.Cylinder({-2.4f, -0.1f, 0.4f}, 2.6f, 0.2f, Color{0.86f, 0.62f, 0.3f}),
                               m.Cylinder({-2.4f, -0.25f, 0.4f}, 2.9f, 0.1f, Color{0.3f, 0.32f, 0.38f}),
                               m.Cylinder(kStage + Vector3(0, -1.45f, 0.8f), 1.6f, 0.08f, Color{0.3f, 0.34f, 0.42f})},
                              "MenuPlatform"));
    return &cameraObj->GetTransform();
}

// The menu character: capsule body, round head, arms that hang from the shoulders, each
// weapon in the right hand with its booster attachments.
MenuPlayer* AddHero(const TemplateMeshes& m, const WeaponModels& models) {
    const Color suit{0.2f, 0.44f, 0.72f};
    const Color skin{0.93f, 0.78f, 0.64f};
    const Color dark{0.14f, 0.15f, 0.18f};
    GameObject* root = GameObject::Create("Hero");
    // Same x and z as the centre of the platform discs, so the two have to be moved together. The
    // yaw of 160 turns the hero almost right round, towards the camera at negative z, but a little
    // to one side.
    root->GetTransform().SetPositionAndRotation({-2.4f, 0.0f, 0.4f}, Quaternion::Euler(0.0f, 160.0f, 0.0f));
    GameObject* model = GameObject::Create("Model", &root->GetTransform());
    Transform& t = model->GetTransform();
    m.AddPart(t, "Body", Engine::MeshBuilder::Capsule(0.34f, 1.3f, 12, 3), suit, {0.0f, 0.8f, 0.0f});
    // The unit sphere at half size, so the head spans y 1.45 to 1.95. Cap and visor are its
    // children and inherit that scale: the visor's offset of 0.42 comes out as 0.21 in the model's
    // units.
    GameObject* head = m.AddPart(t, "Head", m.sphere, skin, {0.0f, 1.7f, 0.0f}, Vector3::One() * 0.5f);
    m.AddPart(head->GetTransform(), "Cap", m.sphere, dark, {0.0f, 0.22f, -0.05f}, {1.05f, 0.6f, 1.05f});
    m.AddPart(head->GetTransform(), "Visor", m.box, Color{0.2f, 0.7f, 0.9f}, {0.0f, 0.05f, 0.42f}, {0.7f, 0.18f, 0.2f});
    // The mesh's origin is the shoulder, not the middle: the sleeve runs from y 0 down to -0.66
    // and the fist from -0.625 to -0.775, a small overlap that hides the seam. Turning the arm
    // object therefore swings the arm from the shoulder. The colours are in the vertices, so both
    // arms are added with a white tint; another tint would colour sleeve and fist alike.
    auto arm = TemplateMeshes::Combine({m.Box({0.0f, -0.33f, 0.0f}, {0.16f, 0.66f, 0.16f}, suit),
                                        m.Box({0.0f, -0.7f, 0.0f}, {0.17f, 0.15f, 0.18f}, skin)},
                                       "HeroArm");
    m.AddPart(t, "ArmL", arm, Color::White(), {-0.45f, 1.32f, 0.0f});
    GameObject* armR = m.AddPart(t, "ArmR", arm, Color::White(), {0.45f, 1.32f, 0.0f});
    // The side mirrors the x offset, -0.15 for the left boot and 0.15 for the right. A height of
    // 0.16 around y 0.08 puts the soles at y 0, on the platform.
    for (float side : {-1.0f, 1.0f})
        m.AddPart(t, side < 0 ? "BootL" : "BootR", m.box, dark, {side * 0.15f, 0.08f, 0.04f}, {0.22f, 0.16f, 0.34f});

    // Gun in the hand, barrel along the arm (the arm's -y is "forward" when it is raised).
    GameObject* hand = GameObject::Create("Hand", &armR->GetTransform());
    // At y -0.72 the hand lies inside the fist part of the arm mesh. It is a child of the right
    // arm, so whichever gun is shown follows the arm's movement.
    hand->GetTransform().SetLocalPosition({0.0f, -0.72f, 0.04f});
    hand->GetTransform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto* hero = root->AddComponent<MenuPlayer>();
    // One gun per weapon is made up front and hidden, so a choice only has to switch objects on
    // and off. The position in hero->guns is the weapon's index, so nothing may be skipped or
    // reordered here.
    for (int w = 0; w < WeaponModels::kWeaponCount; ++w) {
        // Cleared anew for each gun, so no pointer from the gun before can carry over. MakeGun
        // receives the array, and the loop below copies its entries in booster order into that
        // gun's MenuWeapon.
        GameObject* boosters[WeaponModels::kBoosterCount] = {};
        GameObject* gun = models.MakeGun(hand->GetTransform(), w, boosters, 1.2f);
        auto* held = gun->AddComponent<MenuWeapon>();
        for (GameObject* b : boosters) held->boosters.emplace_back(b);
        gun->SetActive(false);
        hero->guns.emplace_back(held);
    }
    // The animator goes on the model child while MenuPlayer sits on the root, so the reference is
    // handed across. The root keeps the placement on the platform and the parts that move hang
    // below the model.
    auto* animator = model->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(CharacterAnimations::MenuHero());
    hero->animator = animator;
    hero->footsteps = ContentAudio::AddEmitter(*root, {"footstep_1", "footstep_2", "footstep_3", "footstep_4"}, 0.5f);
    return hero;
}

// Builds the stage with a copy of every gun and every canister, all hidden, and returns the
// MergeEffect that holds them. These are separate from the guns in the hero's hand, so showing one
// here leaves the hero as he is.
MergeEffect* AddMergeStage(const TemplateMeshes& m, const WeaponModels& models) {
    GameObject* root = GameObject::Create("Merge Stage");
    root->GetTransform().SetPositionAndRotation(kStage, Quaternion::Euler(0.0f, 180.0f, 0.0f));
    // Guns and canisters get a holder each below a common stage object, so the two groups can be
    // moved against each other or together, whichever item is visible. The root itself only
    // carries the placement.
    GameObject* stage = GameObject::Create("Stage", &root->GetTransform());
    GameObject* gunHolder = GameObject::Create("Gun", &stage->GetTransform());
    GameObject* boosterHolder = GameObject::Create("Booster", &stage->GetTransform());
    auto* effect = root->AddComponent<MergeEffect>();
    for (int w = 0; w < WeaponModels::kWeaponCount; ++w) {
        // No booster array is passed, since the booster in this show is a canister of its own from
        // the loop below.
        GameObject* gun = models.MakeGun(gunHolder->GetTransform(), w, nullptr, 2.4f);
        // Turns the gun side-on. With the root's 180 degrees the yaw adds up to 270, so the barrel
        // lies across the view along x instead of pointing at the camera.
        gun->GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        gun->SetActive(false);
        effect->guns.emplace_back(gun);
    }
    // All canisters share one mesh and differ only in tint. Their order is the booster index, as
    // with the guns above.
    for (int b = 0; b < WeaponModels::kBoosterCount; ++b) {
        GameObject* can =
            m.AddPart(boosterHolder->GetTransform(), "Canister", models.attachment, WeaponModels::BoosterColor(b),
                      Vector3::Zero(), Vector3::One() * 3.0f, Quaternion::Euler(0.0f, 90.0f, 0.0f));
        can->SetActive(false);
        effect->boosters.emplace_back(can);
    }
    auto* animator = root->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(CharacterAnimations::MergeShow());
    effect->animator = animator;

    // A child of the root rather than of the stage object, so it is not carried along when that
    // moves. It has its own animator and can be switched on and played apart from the merge show.
    GameObject* flash = GameObject::Create("Flash", &root->GetTransform());
    // The glow needs a material of its own, because the shared one is lit and this must keep its
    // brightness whatever the light. The alpha of 0.55 lets the guns show through, and a flash of
    // light should cast no shadow.
    auto* glow = flash->AddComponent<Engine::MeshRenderer>(
        m.sphere, Engine::Material::Create(Color{1.0f, 0.95f, 0.7f, 0.55f}, Engine::ShadingMode::Unlit, true));
    glow->castShadows = false;
    auto* flashAnim = flash->AddComponent<Engine::Animator>();
    flashAnim->SetRuntimeAnimatorController(CharacterAnimations::BoosterFlash());
    flash->SetActive(false);
    // The effect gets the animator, not the object. The flash is inactive at this point, and its
    // object can be reached through the animator.
    effect->uiEffect = flashAnim;

    Engine::AudioSource* sound = ContentAudio::AddSource(*root, 0.9f);
    sound->SetClip(ContentAudio::Clip("merge"));
    effect->mergeSound = sound;
    return effect;
}

// One shop slot: white card with the item's icon, a lock cover with the price, a blink dot.
Engine::Button* AddShopButton(Transform& row, const Olvesk::GameKit::ItemInfo& item, int position, float size,
                              const std::shared_ptr<Engine::Texture2D>& rounded,
                              const std::shared_ptr<Engine::Texture2D>& disc) {
    // Centre of the card, measured from the row's left edge, with 16 units between cards. Weapons
    // at size 150 land on 83, 249 and 415, so the last ends at 490 of the row's 560; four boosters
    // at 104 land on 60, 180, 300 and 420 and end at 472. A further item or a larger size has to
    // be checked against that width.
    const float x = (static_cast<float>(position) + 0.5f) * (size + 16.0f);
    Engine::Button* button =
        F::CreateButton(row, "Item" + std::to_string(item.slot), "", F::At({0, 0.5f}, {x, 0}, {size, size}), kSlot);
    Engine::GameObject& obj = button->GetGameObject();
    obj.GetComponent<Engine::Image>()->SetSprite(rounded);
    // The icon is 22 smaller than the card, which leaves a rim of 11 on each side: 128 on a weapon
    // card, 82 on a booster card. Icons that are not square keep their shape inside that square.
    Engine::Image* picture =
        F::CreateImage(obj.GetTransform(), "Icon", F::At({0.5f, 0.5f}, {0, 0}, {size - 22, size - 22}), Color::White(),
                       Engine::Resources::Load<Engine::Texture2D>(item.icon));
    picture->preserveAspect = true;

    // Light enough that the locked item keeps its shape; the price says it is locked.
    Engine::Image* lock = F::CreateImage(obj.GetTransform(), "Locked", {}, {0.05f, 0.06f, 0.1f, 0.45f}, rounded);
    F::Stretch(lock->GetRectTransform());
    // Coin and price are children of the lock cover, so hiding the cover removes the price with
    // it. The notification dot below hangs on the card itself and can show with or without the
    // lock.
    F::CreateImage(lock->GetTransform(), "Coin", F::At({0.5f, 0.0f}, {-30, 24}, {26, 26}), kGold, disc);
    Engine::Text* price = F::CreateLabel(lock->GetTransform(), "Price", "", 28.0f,
                                         F::At({0.5f, 0.0f}, {14, 24}, {90, 36}), TextAnchor::MiddleCenter, kGold);
    Engine::Image* dot = F::CreateImage(obj.GetTransform(), "Notification", F::At({1, 1}, {-8, -8}, {24, 24}),
                                        {1.0f, 0.25f, 0.2f, 1.0f}, disc);

    auto* shop = obj.AddComponent<MenuButton>();
    shop->id = item.slot;
    shop->locked = &lock->GetGameObject();
    shop->price = price;
    shop->notification = &dot->GetGameObject();
    // A press takes two steps: the engine button calls MenuButton::Click, while the screen adds
    // its choice handler to the MenuButton's own onClick. Handlers for a choice belong there, not
    // on the engine button, where they would run without passing through Click.
    button->onClick.Add(shop, &MenuButton::Click);
    return button;
}

// The id serves as the first text and as the key for the translation. An empty id gives a label
// without translation; null is not allowed, since the first character is read.
Engine::Text* Label(Transform& parent, const char* name, const char* id, float size, const UiPlacement& at,
                    TextAnchor align = TextAnchor::MiddleLeft, Color color = Color::White()) {
    Engine::Text* t = F::CreateLabel(parent, name, id, size, at, align, color);
    if (id[0] != '\0') F::Localize(*t, id);
    return t;
}

// Creates the canvases and fills in MenuGUI's references as it goes. It must run while the menu
// object is still inactive, as those fields are null until then.
void AddScreen(MenuGUI& menu, Transform& camera) {
    Engine::Canvas* canvas = F::CreateCanvas("Menu Canvas");
    Transform& root = canvas->GetTransform();
    // A canvas without an orientation layout is accepted; the camera then keeps the pose from
    // AddWorld in both orientations.
    if (auto* layout = canvas->GetGameObject().GetComponent<Olvesk::GameKit::OrientationLayout>())
        layout->AddPose(camera, kPortraitCamera);
    const auto rounded = UiTextures::Rounded(64, 0.35f);
    const auto disc = UiTextures::Disc(64);

    Engine::Image* levelBg =
        F::CreateImage(root, "LevelBadge", F::At({0, 1}, {24, -24}, {230, 64}, {0, 1}), kPanel, rounded);
    // Created empty, like the coin label, and handed to the menu, which owns what it shows.
    // Stretching makes it fill the badge, so the badge alone sets the size.
    Engine::Text* level = F::CreateLabel(levelBg->GetTransform(), "Level", "", 34.0f, {});
    F::Stretch(level->GetRectTransform());
    menu.level = level;
    Engine::Image* coinBg =
        F::CreateImage(root, "CoinsBadge", F::At({1, 1}, {-24, -24}, {230, 64}, {1, 1}), kPanel, rounded);
    F::CreateImage(coinBg->GetTransform(), "CoinIcon", F::At({0, 0.5f}, {38, 0}, {44, 44}), kGold, disc);
    menu.coins = F::CreateLabel(coinBg->GetTransform(), "Coins", "", 36.0f,
                                F::At({1, 0.5f}, {-18, 0}, {150, 60}, {1, 0.5f}), TextAnchor::MiddleRight, kGold);

    // The shop, on the right half.
    // Tall enough that Merge, at its foot, stays clear of the booster row.
    Engine::Image* shop =
        F::CreateImage(root, "Shop", F::At({1, 0.5f}, {-24, -10}, {610, 560}, {1, 0.5f}), kPanel, rounded);
    // The holder is the whole panel, so hiding it takes both rows, Merge and Next along. The menu
    // object is not below it and stays active.
    menu.mergeMenuHolder = &shop->GetGameObject();
    // Upright: the full width at the foot of the screen.
    F::Portrait(*shop, F::At({0.5f, 0}, {0, 24}, {672, 560}, {0.5f, 0}));
    Transform& s = shop->GetTransform();
    Label(s, "WeaponsTitle", "choose_weapon", 32.0f, F::At({0, 1}, {28, -16}, {340, 44}, {0, 1}));
    // Rows are placed by their left middle, measured down from the panel's top. This one spans 65
    // to 215 and the booster row 281 to 391. Merge's top edge lies at 446 of 560 (436 upright),
    // which leaves about 50 units free; a taller row uses up that space.
    Engine::RectTransform* weapons = F::CreateGroup(s, "Weapons", F::At({0, 1}, {24, -140}, {560, 150}, {0, 0.5f}));
    for (int i = 0; i < WeaponModels::kWeaponCount; ++i) {
        const auto& item = ItemCatalogue::Weapons[static_cast<std::size_t>(i)];
        Engine::Button* b = AddShopButton(weapons->GetTransform(), item, i, 150.0f, rounded, disc);
        // The handler is bound to the row index i, not to the catalogue slot kept in
        // MenuButton::id. For weapons the two agree, but the first booster is index 0 and slot 3.
        // The button lists follow the same index.
        b->GetGameObject().GetComponent<MenuButton>()->onClick.Add(&menu, &MenuGUI::SelectWeapon, i);
        menu.weaponButtons.emplace_back(b);
    }
    menu.weaponDescription = F::CreateLabel(s, "WeaponName", "", 28.0f, F::At({1, 1}, {-28, -16}, {200, 44}, {1, 1}),
                                            TextAnchor::MiddleRight, {1.0f, 0.85f, 0.35f, 1.0f});
    Label(s, "BoostersTitle", "choose_booster", 32.0f, F::At({0, 1}, {28, -232}, {340, 44}, {0, 1}));
    Engine::RectTransform* boosters = F::CreateGroup(s, "Boosters", F::At({0, 1}, {24, -336}, {560, 110}, {0, 0.5f}));
    for (int i = 0; i < WeaponModels::kBoosterCount; ++i) {
        const auto& item = ItemCatalogue::Boosters[static_cast<std::size_t>(i)];
        Engine::Button* b = AddShopButton(boosters->GetTransform(), item, i, 104.0f, rounded, disc);
        b->GetGameObject().GetComponent<MenuButton>()->onClick.Add(&menu, &MenuGUI::SelectBooster, i);
        menu.boostersButtons.emplace_back(b);
    }
    menu.boosterDescription = F::CreateLabel(s, "BoosterName", "", 22.0f, F::At({1, 1}, {-28, -226}, {200, 50}, {1, 1}),
                                             TextAnchor::MiddleRight, {1.0f, 0.85f, 0.35f, 1.0f});

    // Merge and Next side by side at the foot: for the frame in which Next appears Merge is
    // still up, and the two must not cover each other.
    Engine::Button* merge = F::CreateButton(s, "Merge", "merge", F::At({0.5f, 0}, {-150, 24}, {280, 90}, {0.5f, 0}),
                                            {0.55f, 0.35f, 0.9f, 1.0f});
    F::Portrait(*merge, F::At({0.5f, 0}, {-164, 24}, {300, 100}, {0.5f, 0}));
    merge->GetGameObject().GetComponent<Engine::Image>()->SetSprite(rounded);
    if (Engine::Text* c = F::Caption(*merge)) F::Localize(*c, "merge");
    merge->onClick.Add(&menu, &MenuGUI::Merge);
    // The menu keeps the object rather than the button, since it needs to show and hide it. Both
    // buttons start hidden.
    menu.mergeButton = &merge->GetGameObject();
    merge->GetGameObject().SetActive(false);

    // Next follows Merge once the merge is done; it stands in the panel that it hides.
    Engine::Button* next = F::CreateButton(s, "Next", "next", F::At({0.5f, 0}, {150, 24}, {280, 90}, {0.5f, 0}),
                                           {0.26f, 0.72f, 0.4f, 1.0f});
    F::Portrait(*next, F::At({0.5f, 0}, {164, 24}, {300, 100}, {0.5f, 0}));
    next->GetGameObject().GetComponent<Engine::Image>()->SetSprite(rounded);
    if (Engine::Text* c = F::Caption(*next)) F::Localize(*c, "next");
    next->onClick.Add(&menu, &MenuGUI::Next);
    menu.nextButton = &next->GetGameObject();
    next->GetGameObject().SetActive(false);

    Engine::Button* settings = F::CreateButton(root, "Settings", "settings",
                                               F::At({0, 1}, {24, -100}, {230, 64}, {0, 1}), {0.22f, 0.5f, 0.9f, 1.0f});
    settings->GetGameObject().GetComponent<Engine::Image>()->SetSprite(rounded);
    if (Engine::Text* c = F::Caption(*settings)) F::Localize(*c, "settings");
    settings->onClick.Add(&menu, &MenuGUI::OpenSettings);
    // The settings panel comes closed and on its own canvas, so hiding the shop does not affect
    // it.
    menu.settings = SettingsUi::Build();

    // Back on the menu asks first: a stray press must not end the game.
    Engine::Canvas* ask = F::CreateCanvas("Quit Canvas", 6);
    Engine::Image* dim = F::CreateImage(ask->GetTransform(), "QuitDialog", {}, {0.0f, 0.0f, 0.0f, 0.55f});
    F::Stretch(dim->GetRectTransform());
    // The dimmed sheet fills the screen and takes the touches, so the shop cannot be used while
    // the question is open. Card and buttons are its children, so switching this one object opens
    // or closes the whole dialog.
    dim->raycastTarget = true;
    Engine::Image* card =
        F::CreateImage(dim->GetTransform(), "Card", F::At({0.5f, 0.5f}, {0, 0}, {640, 300}), kPanel, rounded);
    Label(card->GetTransform(), "Question", "quit_question", 44.0f, F::At({0.5f, 1}, {0, -70}, {600, 80}),
          TextAnchor::MiddleCenter);
    Engine::Button* yes =
        F::CreateButton(card->GetTransform(), "Yes", "yes", F::At({0.5f, 0}, {-140, 36}, {240, 90}, {0.5f, 0}),
                        {0.95f, 0.55f, 0.15f, 1.0f});
    yes->GetGameObject().GetComponent<Engine::Image>()->SetSprite(rounded);
    if (Engine::Text* c = F::Caption(*yes)) F::Localize(*c, "yes");
    yes->onClick.Add(&menu, &MenuGUI::ConfirmQuit);
    Engine::Button* no = F::CreateButton(card->GetTransform(), "No", "no",
                                         F::At({0.5f, 0}, {140, 36}, {240, 90}, {0.5f, 0}), {0.26f, 0.72f, 0.4f, 1.0f});
    no->GetGameObject().GetComponent<Engine::Image>()->SetSprite(rounded);
    if (Engine::Text* c = F::Caption(*no)) F::Localize(*c, "no");
    no->onClick.Add(&menu, &MenuGUI::CancelQuit);
    menu.quitDialog = &dim->GetGameObject();
    dim->GetGameObject().SetActive(false);

    Engine::Canvas* top = F::CreateCanvas("Fade Canvas", 10);
    // Opaque from the start, so the first frame shows only the cover and not a menu still without
    // its values. Order 10 keeps it above every other canvas made here.
    Engine::Image* cover = F::CreateImage(top->GetTransform(), "Cover", {}, {0.04f, 0.05f, 0.08f, 1.0f});
    F::Stretch(cover->GetRectTransform());
    auto* fade = top->GetGameObject().AddComponent<Fade>();
    fade->image = cover;
    fade->time = 2.0f;
    menu.fade = fade;
}

}  // namespace

void SceneMenu::Build(Engine::Scene& /*scene*/) {
    const TemplateMeshes meshes;
    // The gun models are built from the shared meshes, so meshes has to be declared first. Both
    // are locals and are gone when Build returns; the scene's renderers hold what they need.
    const WeaponModels models(meshes);
    Transform* camera = AddWorld(meshes);
    MenuPlayer* hero = AddHero(meshes, models);
    MergeEffect* merge = AddMergeStage(meshes, models);

    // The screen subscribes to the merge when it is enabled, so its references come first.
    GameObject* obj = GameObject::Create("Menu");
    // Switched off before MenuGUI is added, so that enabling waits for the last line of Build.
    // Anything new that the menu needs has to be set between the two calls.
    obj->SetActive(false);
    auto* menu = obj->AddComponent<MenuGUI>();
    menu->player = hero;
    menu->mergeEffect = merge;
    menu->soundContainer =
        ContentAudio::AddContainer(*obj, {ContentAudio::MakeSound("click", {"click"}, 10, 0.8f, 0.05f, 0.05f),
                                          ContentAudio::MakeSound("cash", {"cash"}, 20, 0.9f, 0.0f, 0.1f)});
    AddScreen(*menu, *camera);
    obj->SetActive(true);
}

}  // namespace Trevane::Content
