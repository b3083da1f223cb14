/*
 * Connects audio to the engine: on creation it registers loaders for clips and the mixer and
 * starts the output, EndFrame passes on the unscaled frame time, and Shutdown resets AudioSystem.
 * Ensure installs it on first need, and GeneratedAssetsRoot gives the fallback folder that
 * AudioClip::Resolve searches.
 */
#include "engine/audio/AudioSubsystem.h"

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/BuildTreePaths.h"
#include "engine/core/EngineHooks.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

// Resolves and loads in two steps because AudioClip::Load would report a missing file itself, and
// the report from Resources would then be a second one.
std::shared_ptr<AudioClip> LoadClip(const std::string& path) {
    // Missing: null, and Resources reports it. Damaged: the decoder's line.
    std::optional<std::string> file = AudioClip::Resolve(path);
    return file ? AudioClip::LoadFromFile(*file) : nullptr;
}

}  // namespace

std::string AudioSubsystem::GeneratedAssetsRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("TREVANE_SOUNDS_DIR"); env != nullptr && *env != '\0') return env;
    if (std::string installed = Resources::NextToExecutable("generated-assets"); !installed.empty()) return installed;
    return BuildTreePaths::GeneratedAssets();
}

AudioSubsystem* AudioSubsystem::Install(bool headless) { return EngineHooks::GetOrAdd<AudioSubsystem>(headless); }

AudioSubsystem* AudioSubsystem::Ensure() {
    if (AudioSubsystem* s = EngineHooks::Find<AudioSubsystem>()) return s;
    App* app = App::Current();
    // Without an App the output starts headless.
    return Install(app == nullptr || app->Config().headless);
}

AudioSubsystem::AudioSubsystem(bool headless) {
    Resources::RegisterLoader<AudioClip>(&LoadClip);
    Resources::RegisterLoader<AudioMixer>([](const std::string& path) -> std::shared_ptr<AudioMixer> {
        // Any other name gives null, as this one layout is built in code and not read from a file.
        if (path != "Mixer") return nullptr;
        return AudioMixer::CreateDefault(path);
    });
    AudioSystem::Get().StartOutput(headless);
}

void AudioSubsystem::EndFrame() { AudioSystem::Get().EndFrame(Time::UnscaledDeltaTime()); }

void AudioSubsystem::Shutdown() { AudioSystem::Reset(); }

}  // namespace Engine
