#include "kit/HapticAnchor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Olvesk::GameKit {

namespace {

// Milliseconds as a whole number, the fraction dropped toward zero.
std::int64_t WholeMilliseconds(float ms) {
    if (!std::isfinite(ms)) return 0;
    constexpr float limit = 1.0e12f;
    return static_cast<std::int64_t>(std::clamp(ms, -limit, limit));
}

}  // namespace

void HapticAnchor::ActivateEffect(int index) {
    if (index < 0 || index >= static_cast<int>(effects.size())) return;
    Haptic::VibratePredefined(effects[static_cast<std::size_t>(index)].predefinedEffect, [this, index]() {
        // The entry is read again when the fallback runs.
        if (index >= static_cast<int>(effects.size())) return;
        const Effect& e = effects[static_cast<std::size_t>(index)];
        Haptic::Vibrate(WholeMilliseconds(e.ms), e.amplitude, e.iosFeedback);
    });
}

void HapticAnchor::ActivateEffect(std::string_view name) {
    for (std::size_t i = 0; i < effects.size(); ++i) {
        if (effects[i].name == name) {
            ActivateEffect(static_cast<int>(i));
            return;
        }
    }
}

}  // namespace Olvesk::GameKit
