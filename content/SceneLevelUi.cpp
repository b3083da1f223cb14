/*
 * Builds the level's whole screen in code and wires it to one GameUI. Each builder creates its
 * widgets under the canvas root and stores the ones the screen changes later as pointers in that
 * GameUI, the only state the builders share. Buttons are bound straight to GameUI methods, so the
 * component has to exist before any builder runs. Build then hides the end panel, adds settings,
 * sounds and the fade cover, and returns the filled GameUI. Placements come in pairs where the
 * layout differs: the first is for a wide screen, the one passed to Portrait for an upright one.
 */
#include "content/SceneLevelUi.h"

#include <memory>

#include "content/ContentAudio.h"
#include "content/SettingsUi.h"
#include "content/UiFactory.h"
#include "content/UiPalette.h"
#include "content/UiTextures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "kit/SoundContainer.h"
#include "kit/SoundEmitter.h"
#include "screens/Fade.h"
#include "screens/GameUI.h"
#include "screens/Joy.h"
#include "screens/SettingsPanel.h"
#include "screens/Tween.h"

namespace Trevane::Content {

using Engine::Color;
using Engine::TextAnchor;
using Engine::Transform;
using Engine::Vector2;
using F = UiFactory;

namespace {

using UiPalette::kPanel;
// Green marks the way onward (Play, Next, Resume, back to the menu), blue the settings, the
// vibration switch and the menu after a loss, orange Restart and leaving a paused level.
const Color kGreen{0.26f, 0.72f, 0.4f, 1.0f};
const Color kBlue{0.22f, 0.5f, 0.9f, 1.0f};
const Color kOrange{0.95f, 0.55f, 0.15f, 1.0f};
using UiPalette::kGold;

// Anchors are fractions of the parent, x from the left and y from the bottom, so {0.5, 1} is the
// middle of the top edge. Offsets from a top or right anchor are therefore negative to move
// inwards.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kBottomLeft{0.0f, 0.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};

// Makes an empty group stretched over the root. The returned object is the handle by which the
// caller can switch a whole screen on or off with a single SetActive.
Engine::GameObject* Panel(Transform& root, const char* name) {
    Engine::RectTransform* rect = F::CreateGroup(root, name, {});
    F::Stretch(*rect);
    return &rect->GetGameObject();
}

// A rounded button whose caption is a localization id.
Engine::Button* Button(Transform& parent, const char* name, const char* textId, const UiPlacement& at, Color color,
                       const std::shared_ptr<Engine::Texture2D>& rounded) {
    // The id doubles as the first caption; Localize then ties the text to that id. CreateButton
    // must leave an Image on the same object, since the sprite is set on it unchecked, while a
    // button without a caption is accepted and simply skips the localization.
    Engine::Button* b = F::CreateButton(parent, name, textId, at, color);
    b->GetGameObject().GetComponent<Engine::Image>()->SetSprite(rounded);
    if (Engine::Text* caption = F::Caption(*b)) F::Localize(*caption, textId);
    return b;
}

// Start screen: fills preScreen and the vibration fields of the GameUI. The toggle's handler keeps
// a reference to ui, so the GameUI must live as long as the toggle; both sit in the same canvas
// hierarchy.
void BuildStart(GameUI& ui, Transform& root, const std::shared_ptr<Engine::Texture2D>& rounded) {
    Engine::GameObject* pre = Panel(root, "StartPanel");
    ui.preScreen = pre;
    Transform& t = pre->GetTransform();
    Engine::Button* play = Button(t, "Play", "play", F::At(kCentre, {0, -40}, {360, 120}), kGreen, rounded);
    play->onClick.Add(&ui, &GameUI::Play);
    F::Portrait(*play, F::At(kCentre, {0, -80}, {420, 140}));
    Engine::Text* title = F::CreateLabel(t, "Title", "TREVANE", 96.0f, F::At(kCentre, {0, 140}, {640, 130}),
                                         TextAnchor::MiddleCenter, {1.0f, 0.85f, 0.35f, 1.0f});
    F::Portrait(*title, F::At(kCentre, {0, 160}, {680, 130}));

    // The switch is on while vibration is off: then a dark cover dims it.
    Engine::GameObject* holder = Engine::GameObject::Create("Vibration", &t);
    auto* bg = holder->AddComponent<Engine::Image>();
    bg->color = kBlue;
    bg->SetSprite(rounded);
    F::Place(bg->GetRectTransform(), F::At(kTopRight, {-30, -30}, {260, 76}, {1, 1}));
    auto* toggle = holder->AddComponent<Engine::Toggle>();
    Engine::Text* label = F::CreateLabel(holder->GetTransform(), "Label", "vibration", 30.0f,
                                         F::At({0, 0.5f}, {62, 0}, {130, 70}, {0, 0.5f}), TextAnchor::MiddleLeft);
    F::Localize(*label, "vibration");
    ui.vibrationIcon =
        F::CreateImage(holder->GetTransform(), "StateIcon", F::At({0, 0.5f}, {34, 0}, {36, 36}), Color::White());
    // The text starts empty and the icon without a picture, because both depend on the current
    // setting. The two pictures are handed over just below: a full disc for on, a ring for off.
    ui.vibrationState = F::CreateLabel(holder->GetTransform(), "State", "", 30.0f,
                                       F::At({1, 0.5f}, {-16, 0}, {70, 70}, {1, 0.5f}), TextAnchor::MiddleRight);
    ui.onPicture = UiTextures::Disc(64);
    ui.offPicture = UiTextures::Ring(64, 0.22f);
    // As the toggle's graphic, this cover shows while the toggle is on, which here means vibration
    // off. Assigning it the other way round would dim the switch while vibration works.
    Engine::Image* off = F::CreateImage(holder->GetTransform(), "Off", {}, {0.05f, 0.05f, 0.08f, 0.6f}, rounded);
    F::Stretch(off->GetRectTransform());
    toggle->graphic = off;
    // The new value is dropped, as VibrationChange takes no argument.
    toggle->onValueChanged.Add([&ui](bool) { ui.VibrationChange(); });
    ui.vibrationToggle = toggle;

    // The vibration switch covers 30 to 106 units below the top (30 + 76), so starting at 122
    // leaves a gap of 16. Move both together.
    Engine::Button* settings =
        Button(t, "Settings", "settings", F::At(kTopRight, {-30, -122}, {260, 76}, {1, 1}), kBlue, rounded);
    settings->onClick.Add(&ui, &GameUI::OpenSettings);
}

void BuildPlay(GameUI& ui, Transform& root, const std::shared_ptr<Engine::Texture2D>& rounded) {
    Engine::GameObject* game = Panel(root, "PlayPanel");
    ui.gameScreen = game;
    Transform& t = game->GetTransform();

    // Alpha 0 keeps the vignette invisible until the screen raises it through damageIndicator.
    Engine::Image* vignette = F::CreateImage(t, "DamageIndicator", {}, {1, 1, 1, 0}, UiTextures::Vignette(128));
    F::Stretch(vignette->GetRectTransform());
    ui.damageIndicator = vignette;

    Engine::Image* levelBg =
        F::CreateImage(t, "LevelBadge", F::At(kTopLeft, {24, -24}, {230, 64}, {0, 1}), kPanel, rounded);
    Engine::Text* level = F::CreateLabel(levelBg->GetTransform(), "Level", "", 34.0f, {});
    F::Stretch(level->GetRectTransform());
    ui.currentLevel = level;

    // Health: a frame with a green fill that empties to the left.
    Engine::Image* frame =
        F::CreateImage(t, "HealthFrame", F::At(kTop, {0, -34}, {420, 34}, {0.5f, 1}), kPanel, rounded);
    // The badges reach 88 units down (24 + 64). At 108 the bar passes below them with 20 to spare,
    // where at the same height it could run into them on a narrow screen.
    F::Portrait(*frame, F::At(kTop, {0, -108}, {440, 36}, {0.5f, 1}));  // under the badges
    Engine::Image* health = F::CreateImage(frame->GetTransform(), "Health", {}, {0.35f, 0.85f, 0.35f, 1.0f}, rounded);
    Engine::RectTransform& hr = health->GetRectTransform();
    F::Stretch(hr);
    // On a stretched rect sizeDelta is the difference from the parent's size, so -8 leaves a
    // margin of 4 on each side: a 420 by 34 frame holds a 412 by 26 fill. It has to follow
    // Stretch, which lays out the same rect.
    hr.sizeDelta = {-8, -8};
    // Filled makes the bar show a share of its picture, so the health can change without touching
    // the rect or its margin.
    health->type = Engine::ImageType::Filled;
    health->fillMethod = Engine::FillMethod::Horizontal;
    ui.healthbar = health;

    Engine::Image* coinBg =
        F::CreateImage(t, "CoinsBadge", F::At(kTopRight, {-24, -24}, {230, 64}, {1, 1}), kPanel, rounded);
    Engine::Image* coin = F::CreateImage(coinBg->GetTransform(), "CoinIcon", F::At({0, 0.5f}, {38, 0}, {44, 44}), kGold,
                                         UiTextures::Disc(64));
    F::CreateImage(coin->GetTransform(), "Rim", F::At(kCentre, {0, 0}, {44, 44}), {0.85f, 0.55f, 0.0f, 1.0f},
                   UiTextures::Ring(64, 0.2f));
    Engine::Text* coins =
        F::CreateLabel(coinBg->GetTransform(), "Coins", "0", 36.0f, F::At({1, 0.5f}, {-18, 0}, {150, 60}, {1, 0.5f}),
                       TextAnchor::MiddleRight, kGold);
    ui.coinText = coins;
    // The tween sits on the coin icon, not on the badge, so the count keeps its size while the
    // icon pops; the rim is a child of the icon and scales with it.
    auto* pop = coin->GetGameObject().AddComponent<Olvesk::GameKit::Tween>();
    Olvesk::GameKit::Tween::Animation a;
    a.name = "Pop";
    a.animatePos = false;
    a.animateRot = false;
    a.animateColor = false;
    a.targetScale = 1.4f;
    a.maxTime = 0.35f;
    // The curve starts and ends at 0, so the icon returns to its normal size. Its peak at 0.4 of
    // the 0.35 run comes after 0.14, when the scale reaches 1.4.
    a.curve = Engine::AnimationCurve({{0.0f, 0.0f}, {0.4f, 1.0f}, {1.0f, 0.0f}});
    pop->animations.push_back(a);
    ui.coinTween = pop;

    // The chosen weapon and booster, bottom left.
    Engine::Image* weaponBg =
        F::CreateImage(t, "WeaponSlot", F::At(kBottomLeft, {24, 24}, {132, 132}, {0, 0}), kPanel, rounded);
    Engine::Image* weapon =
        F::CreateImage(weaponBg->GetTransform(), "WeaponIcon", F::At(kCentre, {0, 0}, {112, 112}), Color::White());
    // Weapon pictures may be wide or tall; keeping their aspect fits them into the 112 square
    // without stretching.
    weapon->preserveAspect = true;
    ui.weaponIcon = weapon;
    Engine::Image* boosterBg =
        F::CreateImage(t, "BoosterSlot", F::At(kBottomLeft, {170, 24}, {100, 100}, {0, 0}), kPanel, rounded);
    Engine::Image* booster =
        F::CreateImage(boosterBg->GetTransform(), "BoosterIcon", F::At(kCentre, {0, 0}, {84, 84}), Color::White());
    booster->preserveAspect = true;
    ui.boosterIcon = booster;
    // Upright, the icons stay in the corner, bigger; the joystick takes the width above them.
    F::Portrait(*weaponBg, F::At(kBottomLeft, {24, 24}, {140, 140}, {0, 0}));
    // The wider weapon slot now ends at 164 (24 + 140), so the booster slot moves from 170 to 180
    // to keep a gap.
    F::Portrait(*boosterBg, F::At(kBottomLeft, {180, 24}, {110, 110}, {0, 0}));

    Engine::Image* cross =
        F::CreateImage(t, "Crosshair", F::At(kCentre, {0, 0}, {56, 56}), {1, 1, 1, 0.9f}, UiTextures::Crosshair(64));
    ui.crosshair = &cross->GetGameObject();
    // Green but fully transparent: the marker is kept as an Image, so the screen can change its
    // colour, while the crosshair is kept as an object to switch on and off.
    Engine::Image* marker =
        F::CreateImage(t, "HitMarker", F::At(kCentre, {0, 0}, {84, 84}), {0, 1, 0, 0}, UiTextures::Ring(64, 0.12f));
    ui.hitMarker = marker;

    // The boss's health, under the player's, while it fights.
    Engine::Image* bossFrame =
        F::CreateImage(t, "BossBar", F::At(kTop, {0, -82}, {560, 40}, {0.5f, 1}), kPanel, rounded);
    // The top strip is stacked by hand. Upright, the health bar ends at 144 (108 + 36), the boss
    // bar runs from 160 to 200 and the hint starts at 222. Wide, the same edges are 68, 82 to 122,
    // and 134. Changing one height means shifting what lies below it.
    F::Portrait(*bossFrame, F::At(kTop, {0, -160}, {460, 40}, {0.5f, 1}));
    Engine::Image* bossFill =
        F::CreateImage(bossFrame->GetTransform(), "BossHealth", {}, {0.9f, 0.22f, 0.18f, 1.0f}, rounded);
    F::Stretch(bossFill->GetRectTransform());
    bossFill->GetRectTransform().sizeDelta = {-8, -8};
    bossFill->type = Engine::ImageType::Filled;
    bossFill->fillMethod = Engine::FillMethod::Horizontal;
    Engine::Text* bossName = F::CreateLabel(bossFrame->GetTransform(), "BossName", "boss", 26.0f, {});
    F::Stretch(bossName->GetRectTransform());
    F::Localize(*bossName, "boss");
    ui.bossBar = &bossFrame->GetGameObject();
    ui.bossFill = bossFill;
    // Hidden from the start; bossBar keeps the pointer, so the screen can show it when needed.
    bossFrame->GetGameObject().SetActive(false);

    // Two bars, the pause sign every player knows; no words to translate.
    Engine::Button* pause = F::CreateButton(t, "Pause", "", F::At(kTopRight, {-24, -100}, {84, 84}, {1, 1}), kPanel);
    pause->GetGameObject().GetComponent<Engine::Image>()->SetSprite(rounded);
    // Each bar is 14 wide and centred 12 from the middle, which leaves a gap of 10 between them.
    for (float x : {-12.0f, 12.0f})
        F::CreateImage(pause->GetTransform(), "Bar", F::At(kCentre, {x, 0}, {14, 40}), Color::White());
    pause->onClick.Add(&ui, &GameUI::Pause);
    F::Portrait(*pause, F::At(kTopRight, {-24, -100}, {96, 96}, {1, 1}));
    ui.pauseButton = &pause->GetGameObject();

    Engine::Text* hint = F::CreateLabel(t, "Hint", "hint", 30.0f, F::At(kTop, {0, -134}, {800, 90}, {0.5f, 1}),
                                        TextAnchor::MiddleCenter, {1, 1, 1, 0.95f});
    F::Localize(*hint, "hint");
    F::Portrait(*hint, F::At(kTop, {0, -222}, {660, 130}, {0.5f, 1}));
    hint->outlineColor = {0.05f, 0.06f, 0.1f, 0.85f};  // readable on a pale sky
    ui.hint = &hint->GetGameObject();

    // Joystick: a wide touch area at the bottom centre, the base ring and the knob.
    Engine::Image* area = F::CreateImage(t, "Joystick", F::At(kBottom, {0, 20}, {460, 280}, {0.5f, 0}), {1, 1, 1, 0});
    // The area is drawn with alpha 0 and exists to catch touches, so without this flag the
    // joystick would have nothing to be pressed on.
    area->raycastTarget = true;
    // Starting 190 above the bottom edge, the area clears the weapon slot, which ends at 164
    // upright.
    F::Portrait(*area, F::At(kBottom, {0, 190}, {680, 360}, {0.5f, 0}));
    Engine::Image* base = F::CreateImage(area->GetTransform(), "Base", F::At(kCentre, {0, 0}, {200, 200}),
                                         {1, 1, 1, 0.45f}, UiTextures::Ring(128, 0.08f));
    Engine::Image* knob = F::CreateImage(area->GetTransform(), "Knob", F::At(kCentre, {0, 0}, {96, 96}),
                                         {1, 1, 1, 0.8f}, UiTextures::Disc(128));
    // Joy sits on the touch area and moves the knob, its sibling ring serving as the background.
    // Both are children of the area, so they follow it when the layout turns.
    auto* joy = area->GetGameObject().AddComponent<Olvesk::GameKit::Joy>();
    joy->maxDist = 80.0f;
    joy->movable = &knob->GetTransform();
    joy->background = &base->GetTransform();
    ui.joy = joy;
}

// End screen: one card carries three groups, for a win, a loss and a level that wasn't built. They
// overlap in the same space, so the screen should show one at a time through wonGroup, loseGroup
// and unbuiltGroup.
void BuildEnd(GameUI& ui, Transform& root, const std::shared_ptr<Engine::Texture2D>& rounded) {
    Engine::GameObject* end = Panel(root, "EndPanel");
    ui.endScreen = end;
    Transform& t = end->GetTransform();
    Engine::Image* card = F::CreateImage(t, "Card", F::At(kCentre, {0, 20}, {760, 460}), kPanel, rounded);
    F::Portrait(*card, F::At(kCentre, {0, 40}, {680, 560}));
    Transform& c = card->GetTransform();

    Engine::RectTransform* wonRect = F::CreateGroup(c, "WonGroup", {});
    F::Stretch(*wonRect);
    ui.wonGroup = &wonRect->GetGameObject();
    ui.levelComplete = F::CreateLabel(wonRect->GetTransform(), "LevelComplete", "", 56.0f,
                                      F::At(kTop, {0, -40}, {720, 80}, {0.5f, 1}), TextAnchor::MiddleCenter, kGold);
    F::Portrait(*ui.levelComplete, F::At(kTop, {0, -50}, {640, 80}, {0.5f, 1}));
    Engine::Button* next = Button(wonRect->GetTransform(), "Next", "next",
                                  F::At(kBottom, {0, 40}, {320, 100}, {0.5f, 0}), kGreen, rounded);
    next->onClick.Add(&ui, &GameUI::Next);
    ui.nextButton = &next->GetGameObject();

    Engine::RectTransform* lostRect = F::CreateGroup(c, "LoseGroup", {});
    F::Stretch(*lostRect);
    ui.loseGroup = &lostRect->GetGameObject();
    Engine::Text* failed = F::CreateLabel(lostRect->GetTransform(), "LevelFailed", "level_failed", 56.0f,
                                          F::At(kTop, {0, -40}, {720, 80}, {0.5f, 1}), TextAnchor::MiddleCenter,
                                          {1.0f, 0.45f, 0.35f, 1.0f});
    F::Localize(*failed, "level_failed");
    F::Portrait(*failed, F::At(kTop, {0, -50}, {640, 80}, {0.5f, 1}));
    Engine::Button* restart = Button(lostRect->GetTransform(), "Restart", "restart",
                                     F::At(kBottom, {-180, 40}, {320, 100}, {0.5f, 0}), kOrange, rounded);
    restart->onClick.Add(&ui, &GameUI::Restart);
    // The upright card is 680 wide, 340 to each side. The wide layout's buttons would reach
    // exactly that edge (180 + 160); at 162 and 300 wide they end at 312 and keep 24 between them.
    F::Portrait(*restart, F::At(kBottom, {-162, 40}, {300, 110}, {0.5f, 0}));
    // A loss may leave coins to spend: the menu's shop is one press away.
    Engine::Button* menu = Button(lostRect->GetTransform(), "Menu", "menu",
                                  F::At(kBottom, {180, 40}, {320, 100}, {0.5f, 0}), kBlue, rounded);
    menu->onClick.Add(&ui, &GameUI::Menu);
    F::Portrait(*menu, F::At(kBottom, {162, 40}, {300, 110}, {0.5f, 0}));

    // A level that could not be built: say so and lead back to the menu.
    Engine::RectTransform* unbuiltRect = F::CreateGroup(c, "UnbuiltGroup", {});
    F::Stretch(*unbuiltRect);
    ui.unbuiltGroup = &unbuiltRect->GetGameObject();
    Engine::Text* unbuilt = F::CreateLabel(unbuiltRect->GetTransform(), "LevelUnbuilt", "level_unbuilt", 44.0f,
                                           F::At(kTop, {0, -40}, {720, 120}, {0.5f, 1}), TextAnchor::MiddleCenter,
                                           {1.0f, 0.45f, 0.35f, 1.0f});
    F::Localize(*unbuilt, "level_unbuilt");
    F::Portrait(*unbuilt, F::At(kTop, {0, -50}, {640, 160}, {0.5f, 1}));
    Engine::Button* toMenu = Button(unbuiltRect->GetTransform(), "BackToMenu", "back_to_menu",
                                    F::At(kBottom, {0, 40}, {320, 100}, {0.5f, 0}), kGreen, rounded);
    toMenu->onClick.Add(&ui, &GameUI::Next);
    // Off by default, so the rare failure text doesn't lie over an ordinary result.
    unbuiltRect->GetGameObject().SetActive(false);

    // Kills and coins hang on the card, not in a group, so the same two labels serve a win and a
    // loss. Their centres are 60 apart and each is 60 high: they touch without overlapping.
    ui.enemies = F::CreateLabel(c, "Kills", "", 40.0f, F::At(kCentre, {0, 40}, {700, 60}));
    ui.coins = F::CreateLabel(c, "CoinsEarned", "", 40.0f, F::At(kCentre, {0, -20}, {700, 60}));
    F::Portrait(*ui.enemies, F::At(kCentre, {0, 50}, {620, 60}));
    F::Portrait(*ui.coins, F::At(kCentre, {0, -20}, {620, 60}));

    // A child of the panel, placed outside the card: the card ends at -210 (20 - 230) and the
    // button's top is at -250.
    Engine::Button* settings =
        Button(t, "EndSettings", "settings", F::At(kCentre, {0, -290}, {300, 80}), kBlue, rounded);
    settings->onClick.Add(&ui, &GameUI::OpenSettings);
    F::Portrait(*settings, F::At(kCentre, {0, -350}, {320, 96}));
}

// Over the HUD while paused: a cover that takes every touch, Resume, Settings and Menu.
void BuildPause(GameUI& ui, Transform& root, const std::shared_ptr<Engine::Texture2D>& rounded) {
    // The cover is itself the panel: the title and buttons are its children, so switching it off
    // hides them and stops it from taking touches.
    Engine::Image* cover = F::CreateImage(root, "PausePanel", {}, {0.02f, 0.03f, 0.05f, 0.6f});
    F::Stretch(cover->GetRectTransform());
    cover->raycastTarget = true;
    ui.pauseScreen = &cover->GetGameObject();
    Transform& t = cover->GetTransform();
    Engine::Text* title = F::CreateLabel(t, "Paused", "paused", 64.0f, F::At(kCentre, {0, 190}, {800, 90}),
                                         TextAnchor::MiddleCenter, UiPalette::kGold);
    F::Localize(*title, "paused");
    F::Portrait(*title, F::At(kCentre, {0, 260}, {680, 100}));
    Engine::Button* resume = Button(t, "Resume", "resume", F::At(kCentre, {0, 60}, {380, 96}), kGreen, rounded);
    resume->onClick.Add(&ui, &GameUI::Resume);
    Engine::Button* settings =
        Button(t, "PauseSettings", "settings", F::At(kCentre, {0, -55}, {380, 96}), kBlue, rounded);
    settings->onClick.Add(&ui, &GameUI::OpenSettings);
    Engine::Button* menu = Button(t, "PauseMenu", "menu", F::At(kCentre, {0, -170}, {380, 96}), kOrange, rounded);
    menu->onClick.Add(&ui, &GameUI::Menu);
    // Upright there is room for larger buttons, a thumb's reach apart.
    F::Portrait(*resume, F::At(kCentre, {0, 90}, {460, 120}));
    // Steps of 150 with buttons 120 high leave 30 between them, against 19 in the wide layout (115
    // - 96).
    F::Portrait(*settings, F::At(kCentre, {0, -60}, {460, 120}));
    F::Portrait(*menu, F::At(kCentre, {0, -210}, {460, 120}));
    cover->GetGameObject().SetActive(false);
}

}  // namespace

GameUI* SceneLevelUi::Build() {
    Engine::Canvas* canvas = F::CreateCanvas("Game Canvas");
    Transform& root = canvas->GetTransform();
    Engine::GameObject& obj = canvas->GetGameObject();
    auto* ui = obj.AddComponent<GameUI>();
    // One texture is made here and shared by every rounded panel and button.
    const auto rounded = UiTextures::Rounded(64, 0.4f);
    BuildStart(*ui, root, rounded);
    BuildPlay(*ui, root, rounded);
    BuildEnd(*ui, root, rounded);
    BuildPause(*ui, root, rounded);
    // Needs BuildEnd to have run, as that sets endScreen. The pause panel has already hidden
    // itself, while the start and play panels are left active here.
    ui->endScreen->SetActive(false);
    ui->settings = SettingsUi::Build();
    ui->soundContainer =
        ContentAudio::AddContainer(obj, {ContentAudio::MakeSound("click", {"click"}, 10, 0.8f, 0.05f, 0.05f),
                                         ContentAudio::MakeSound("cash", {"cash"}, 20, 0.9f, 0.0f, 0.1f)});
    // The hit sounds get an object of their own under the canvas, apart from the container with
    // the click and cash sounds.
    Engine::GameObject* hits = Engine::GameObject::Create("HitSound", &root);
    ui->hitSound = ContentAudio::AddEmitter(*hits, {"hit_1", "hit_2", "hit_3"}, 0.7f);

    // The cover starts opaque; the screen fades it away on its first frame.
    Engine::Canvas* top = F::CreateCanvas("Fade Canvas", 10);
    Engine::Image* cover = F::CreateImage(top->GetTransform(), "Cover", {}, {0.04f, 0.05f, 0.08f, 1.0f});
    F::Stretch(cover->GetRectTransform());
    // The fade lives on its own canvas, outside the GameUI's hierarchy, so the pointer stored in
    // ui->fade is how the screen reaches it. The image must be set for it to have something to
    // fade.
    auto* fade = top->GetGameObject().AddComponent<Fade>();
    fade->image = cover;
    fade->time = 2.0f;
    ui->fade = fade;
    return ui;
}

}  // namespace Trevane::Content
