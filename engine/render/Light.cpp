/*
 * Keeps enabled lights in the RenderScene list and picks the main one from it, dropping dead
 * references during the search.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderScene.h"

namespace Engine {

Light* Light::Main() {
    auto& list = RenderScene::Get().lights;
    for (size_t i = 0; i < list.size();) {
        Light* l = list[i].Get();
        if (!l) {
            // The last entry fills the gap, so i stays put to test it next.
            list[i] = list.back();
            list.pop_back();
            continue;
        }
        if (l->IsActiveAndEnabled() && l->type == LightType::Directional) return l;
        ++i;
    }
    return nullptr;
}

void Light::OnEnable() { RenderScene::Get().lights.push_back(Ref<Light>(this)); }
void Light::OnDisable() { RenderScene::Remove(RenderScene::Get().lights, this); }

}  // namespace Engine
