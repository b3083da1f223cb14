#include "engine/core/Statics.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"

namespace Engine {

namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

bool Statics::Register(std::function<void()> reset) {
    if (!TREVANE_ASSERT(reset != nullptr, "register the store's ResetStatics function, not an empty one")) return true;
    Resets().push_back(std::move(reset));
    return true;
}

void Statics::ResetAll() {
    // By index: a reset that touches a store for the first time registers it during the loop.
    std::vector<std::function<void()>>& resets = Resets();
    for (std::size_t i = resets.size(); i-- > 0;) {
        std::function<void()> reset = resets[i];
        reset();
    }
}

}  // namespace Engine
