#pragma once
// Fade: a full-screen cover image that fades towards opaque (FadeOut) or transparent
// (FadeIn) at a fixed rate, frame by frame, and blocks touches while it covers the screen
// (alpha at or above BlockAlpha). The screens fade in on arrival and out when they leave.
//
// Ownership: `image` is a non-owning handle to the cover, usually on the same canvas.
#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Trevane {

class Fade : public Engine::ComponentT<Fade> {
public:
    static constexpr float BlockAlpha = 0.1f;

    Engine::Ref<Engine::Image> image;  // the full-screen cover
    float time = 1.0f;                 // alpha change per second: a full fade lasts 1 / time seconds

    // The cover fades away.
    void FadeIn() { show = false; }
    // The cover fades in.
    void FadeOut() { show = true; }
    bool Showing() const { return show; }

    void Update() override;

private:
    bool show = false;
    bool reportedMissing = false;
};

}  // namespace Trevane
