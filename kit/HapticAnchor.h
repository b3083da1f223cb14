#pragma once

// HapticAnchor: a list of named vibration effects that designers trigger from buttons
// or animation events (ActivateEffect by index or by name). Each entry plays a
// predefined platform effect, or, on devices without them, its timed fallback
// vibration (the "Callback" fields). Entries are plain values owned by the component.

#include "kit/Haptic.h"
#include "kit/ImpactStyle.h"

#include "engine/core/ComponentT.h"

#include <string>
#include <string_view>
#include <vector>

namespace Olvesk::GameKit {

class HapticAnchor : public Engine::ComponentT<HapticAnchor> {
public:
    struct Effect {
        std::string name;
        Haptic::PredefinedEffect::Effects predefinedEffect = Haptic::PredefinedEffect::Effects::Tick;
        // Callback: the timed vibration played where predefined effects do not exist.
        float ms = 10.0f;
        int amplitude = 30;
        ImpactStyle iosFeedback = ImpactStyle::Light;

        const std::string& Name() const { return name; }
        Haptic::PredefinedEffect::Effects PredefinedEffect() const { return predefinedEffect; }
        float MS() const { return ms; }
        int Amplitude() const { return amplitude; }
        ImpactStyle IosFeedback() const { return iosFeedback; }
    };

    std::vector<Effect> effects;

    // Out-of-range indices and unknown names do nothing.
    void ActivateEffect(int index);
    void ActivateEffect(std::string_view name);
};

}  // namespace Olvesk::GameKit
