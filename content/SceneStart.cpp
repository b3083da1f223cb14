/*
 * Builds the title scene: a camera, the title and tagline, the timed switch to the next scene, and
 * two helpers that outlive it, for music and performance. Nothing here waits for input; the
 * SceneSwitcher gets kTitleSeconds and the rest simply stands on screen meanwhile.
 */
#include "content/SceneStart.h"

#include "content/ContentAudio.h"
#include "content/UiFactory.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "kit/MusicManager.h"
#include "kit/Performancer.h"
#include "kit/SceneSwitcher.h"

namespace Trevane::Content {

void SceneStart::Build(Engine::Scene& /*scene*/) {
    Engine::GameObject* cameraObj = Engine::GameObject::Create("Main Camera");
    cameraObj->SetTag("MainCamera");
    auto* camera = cameraObj->AddComponent<Engine::Camera>();
    camera->backgroundColor = {0.10f, 0.13f, 0.18f, 1.0f};

    Engine::Canvas* canvas = UiFactory::CreateCanvas("Title Canvas");
    Engine::Transform& root = canvas->GetTransform();
    UiPlacement title;
    title.size = {900.0f, 160.0f};
    title.position = {0.0f, 30.0f};
    // The name is the same in every language, so unlike the tagline it is not tied to a
    // translation.
    Engine::Text* titleLabel = UiFactory::CreateLabel(root, "Title", kTitle, 120.0f, title,
                                                      Engine::TextAnchor::MiddleCenter, {1.0f, 0.82f, 0.30f, 1.0f});
    // Upright the box narrows from 900 to 680 and moves up from 30 to 60, which makes room for the
    // tagline's box, there 110 high instead of 50 so that it can wrap.
    UiFactory::Portrait(*titleLabel, UiFactory::At({0.5f, 0.5f}, {0.0f, 60.0f}, {680.0f, 160.0f}));
    UiPlacement tagline;
    tagline.size = {900.0f, 50.0f};
    tagline.position = {0.0f, -70.0f};
    Engine::Text* taglineLabel = UiFactory::CreateLabel(root, "Tagline", "tagline", 34.0f, tagline,
                                                        Engine::TextAnchor::MiddleCenter, {0.80f, 0.84f, 0.90f, 1.0f});
    UiFactory::Localize(*taglineLabel, "tagline");
    UiFactory::Portrait(*taglineLabel, UiFactory::At({0.5f, 0.5f}, {0.0f, -70.0f}, {680.0f, 110.0f}));

    Engine::GameObject::Create("Scene Switcher")->AddComponent<Olvesk::GameKit::SceneSwitcher>(kTitleSeconds);

    // Both keep their first instance for the whole run; coming back here adds no second one.
    Engine::GameObject* music = Engine::GameObject::Create("Music");
    // The source sits on the same object as the MusicManager that plays through it, so the two
    // live and go together.
    Engine::AudioSource* source = ContentAudio::AddSource(*music, 0.55f);
    music->AddComponent<Olvesk::GameKit::MusicManager>(
        ContentAudio::Clips({"music/music_sunny_roofs", "music/music_night_planks", "music/music_rush_hour"}), source);
    // Headless runs have no frame timings: the scaler would only complain every frame.
    const Engine::App* app = Engine::App::Current();
    // Without a current App there is nothing to ask about a window, so the scaler is left out then
    // as well.
    if (app != nullptr && !app->Config().headless)
        Engine::GameObject::Create("Performancer")->AddComponent<Olvesk::GameKit::Performancer>(60, 0.6f);
}

}  // namespace Trevane::Content
