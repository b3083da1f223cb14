/*
 * Builds the settings panel on its own canvas and returns it closed. The SettingsPanel component
 * sits on the canvas object, while the part that is shown and hidden is a full-screen cover below
 * it, so the component stays active when the panel is closed. Build hands it the pictures, labels
 * and language buttons, and every button calls back into it. Each control gets a landscape and an
 * upright placement.
 */
#include "content/SettingsUi.h"

#include <memory>
#include <string>

#include "content/UiFactory.h"
#include "content/UiPalette.h"
#include "content/UiTextures.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/LanguageManager.h"
#include "screens/SettingsPanel.h"

namespace Trevane::Content {

using Engine::Color;
using Engine::TextAnchor;
using Engine::Vector2;
using F = UiFactory;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
const Color kCard{0.09f, 0.11f, 0.16f, 0.96f};
const Color kRow{0.16f, 0.19f, 0.26f, 1.0f};

// A wide switch: icon at the left, the setting's name, its state (On/Off) at the right.
SettingsPanel::Switch MakeSwitch(Engine::Transform& parent, const char* name, const char* nameId, Vector2 at,
                                 Vector2 portraitAt, const std::shared_ptr<Engine::Texture2D>& rounded,
                                 SettingsPanel& panel, void (SettingsPanel::*toggle)()) {
    Engine::Button* b = F::CreateButton(parent, name, "", F::At(kCentre, at, {470, 84}), kRow);
    b->GetGameObject().GetComponent<Engine::Image>()->SetSprite(rounded);
    // The handler comes in as a member pointer, so one function builds both switches and only the
    // toggle differs.
    b->onClick.Add(&panel, toggle);
    F::Portrait(*b, F::At(kCentre, portraitAt, {560, 90}));
    Engine::Transform& t = b->GetTransform();
    // The button's own centred caption is not used: the name at the left and the state at the
    // right take its place.
    if (Engine::Text* caption = F::Caption(*b)) caption->GetGameObject().SetActive(false);
    SettingsPanel::Switch s;
    s.icon = F::CreateImage(t, "StateIcon", F::At({0, 0.5f}, {44, 0}, {44, 44}), Color::White());
    Engine::Text* label = F::CreateLabel(t, "Name", nameId, 34.0f, F::At({0, 0.5f}, {84, 0}, {250, 70}, {0, 0.5f}),
                                         TextAnchor::MiddleLeft);
    F::Localize(*label, nameId);
    // Left empty, because the state depends on the saved setting and not on the layout. The panel
    // gets the label through the returned Switch, together with the icon.
    s.state = F::CreateLabel(t, "State", "", 34.0f, F::At({1, 0.5f}, {-24, 0}, {130, 70}, {1, 0.5f}),
                             TextAnchor::MiddleRight);
    return s;
}

}  // namespace

SettingsPanel* SettingsUi::Build() {
    Engine::Canvas* canvas = F::CreateCanvas("Settings Canvas", 5);
    Engine::Transform& root = canvas->GetTransform();
    auto* panel = canvas->GetGameObject().AddComponent<SettingsPanel>();
    const auto rounded = UiTextures::Rounded(64, 0.4f);
    panel->onPicture = UiTextures::Disc(64);
    panel->offPicture = UiTextures::Ring(64, 0.22f);

    // A dim cover that takes every touch, so nothing behind the panel reacts.
    Engine::Image* cover = F::CreateImage(root, "SettingsPanel", {}, {0.0f, 0.0f, 0.0f, 0.55f});
    F::Stretch(cover->GetRectTransform());
    cover->raycastTarget = true;
    // The panel's visible part is the cover, not the canvas. Switching off the canvas object would
    // also switch off the SettingsPanel on it.
    panel->panel = &cover->GetGameObject();
    Engine::Image* card =
        F::CreateImage(cover->GetTransform(), "Card", F::At(kCentre, {0, 0}, {1100, 640}), kCard, rounded);
    F::Portrait(*card, F::At(kCentre, {0, 0}, {680, 1000}));
    Engine::Transform& c = card->GetTransform();

    Engine::Text* title = F::CreateLabel(c, "Title", "settings", 48.0f, F::At({0.5f, 1}, {0, -50}, {700, 70}),
                                         TextAnchor::MiddleCenter, UiPalette::kGold);
    F::Localize(*title, "settings");
    F::Portrait(*title, F::At({0.5f, 1}, {0, -60}, {620, 80}));
    // Side by side the switches cover x -490 to -20 and 20 to 490. Upright they are 90 high around
    // y 350 and 245, which leaves 15 between them.
    panel->sound = MakeSwitch(c, "Sound", "sound", {-255, 180}, {0, 350}, rounded, *panel, &SettingsPanel::ToggleSound);
    panel->vibration = MakeSwitch(c, "VibrationSwitch", "vibration", {255, 180}, {0, 245}, rounded, *panel,
                                  &SettingsPanel::ToggleVibration);
    // Upright the switches stand one above the other and the languages in three columns.

    Engine::Text* language = F::CreateLabel(c, "LanguageTitle", "language", 32.0f, F::At(kCentre, {0, 95}, {600, 50}));
    F::Localize(*language, "language");
    F::Portrait(*language, F::At(kCentre, {0, 165}, {600, 50}));
    using Olvesk::GameKit::LanguageManager;
    // The index picks the name, the code, the grid cell and the argument of SelectLanguage, so
    // LangNames and LangCodes must have the same length and order.
    for (std::size_t i = 0; i < LanguageManager::LangNames.size(); ++i) {
        // Five columns, centred by taking off 2. Index 7 is column 2 of row 1, so x is 0 and y is
        // 30 - 76 = -46. The third row ends at -154, above Back's top edge at -200; a fourth would
        // reach -230 and run into it.
        const float col = static_cast<float>(i % 5);
        const float row = static_cast<float>(i / 5);
        Engine::Button* b = F::CreateButton(
            c, "Language_" + LanguageManager::LangCodes[i], LanguageManager::LangNames[i],
            F::At(kCentre, {(col - 2.0f) * 212.0f, 30.0f - row * 76.0f}, {200, 64}), panel->languageColor);
        Engine::Image* face = b->GetGameObject().GetComponent<Engine::Image>();
        face->SetSprite(rounded);
        b->onClick.Add(&*panel, &SettingsPanel::SelectLanguage, static_cast<int>(i));
        const float pcol = static_cast<float>(i % 3);
        // The division is done on whole numbers before the cast, so every cell of a row gets the
        // same y. Upright, index 7 becomes column 1 of row 2: x 0, y 90 - 168 = -78.
        const float prow = static_cast<float>(i / 3);
        F::Portrait(*b, F::At(kCentre, {(pcol - 1.0f) * 212.0f, 90.0f - prow * 84.0f}, {200, 72}));
        // Position in this list equals the language index, so the panel can find and tint the face
        // of the chosen language.
        panel->languageButtons.push_back(face);
    }

    Engine::Button* back =
        F::CreateButton(c, "Back", "back", F::At({0.5f, 0}, {0, 36}, {300, 84}, {0.5f, 0}), {0.26f, 0.72f, 0.4f, 1.0f});
    back->GetGameObject().GetComponent<Engine::Image>()->SetSprite(rounded);
    if (Engine::Text* caption = F::Caption(*back)) F::Localize(*caption, "back");
    back->onClick.Add(&*panel, &SettingsPanel::Close);
    F::Portrait(*back, F::At({0.5f, 0}, {0, 36}, {320, 96}, {0.5f, 0}));

    // Closed last, once everything below the cover is in place. Only the cover is switched off, so
    // the returned panel can still be opened.
    panel->panel->SetActive(false);
    return panel;
}

}  // namespace Trevane::Content
