#pragma once
// AudioSubsystem: plugs sound into the App. Created once per App -- by Install() at start-up,
// or lazily by the first AudioSource or listener call -- it registers the Resources loaders
// for clips ("audio/click": .wav or .ogg under the assets root, then under the folder of
// generated sounds the build writes) and for the mixer "Mixer", starts the output (the device
// when windowed, the null output when headless or without a device), moves the null output
// on at the end of every frame and releases the sound system when the App ends.

#include <string>

#include "engine/core/Subsystem.h"

namespace Engine {

class AudioSubsystem : public Subsystem {
public:
    // Returns the App's audio subsystem (null without an App). headless picks the output the
    // first time; later calls keep the first choice.
    static AudioSubsystem* Install(bool headless);
    // Install with the App's own headless setting.
    static AudioSubsystem* Ensure();

    // Where the generated sound set is: $TREVANE_SOUNDS_DIR, else a "generated-assets" folder
    // next to the executable (Resources::NextToExecutable), else, in development builds only,
    // the build tree's; "" when unknown.
    static std::string GeneratedAssetsRoot();

    explicit AudioSubsystem(bool headless);
    void EndFrame() override;
    void Shutdown() override;
};

}  // namespace Engine
