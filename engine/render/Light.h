#pragma once
// Light: the scene's directional light (the sun). It shines along its object's forward axis.
// The renderer uses the first live directional light, plus GraphicsSettings' ambient colour.
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentT.h"
#include "engine/math/Color.h"

namespace Engine {

enum class LightType : uint8_t { Directional };
enum class LightShadows : uint8_t { None, Hard, Soft };

class Light : public ComponentT<Light> {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.6f;  // 0 = shadows invisible, 1 = only ambient in shadow

    // The light the renderer uses (null: only ambient).
    static Light* Main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
