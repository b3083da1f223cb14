#pragma once
// RenderScene: the live cameras, mesh renderers and lights, kept by the components
// themselves (added in OnEnable, removed in OnDisable). Entries are Refs, so an entry whose
// object vanished without a disable reads as gone and is pruned by whoever meets it.
// Also the two 2D lists the UI fills (retained UI, immediate GUI), which the UI fills even
// headless. One process-wide instance behind Get(); Reset() empties it (a fresh App).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/DrawList2D.h"

namespace Engine {

class Camera;
class MeshRenderer;
class Light;

struct RenderScene {
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<MeshRenderer>> renderers;
    std::vector<Ref<Light>> lights;

    static RenderScene& Get();
    static void Reset();
    // Retained UI first, then the immediate GUI; the producers clear them when they refill.
    static DrawList2D& UiDrawList();
    static DrawList2D& GuiDrawList();

    template <class T>
    static void Remove(std::vector<Ref<T>>& list, const T* item) {
        for (size_t i = 0; i < list.size();) {
            if (list[i].AsObject() == item || !list[i]) {
                list[i] = list.back();
                list.pop_back();
            } else {
                ++i;
            }
        }
    }
};

}  // namespace Engine
