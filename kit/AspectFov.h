#pragma once
// AspectFov: keeps a camera's horizontal view on screens narrower than the layout's shape.
// A 16:9 scene seen through a portrait phone with the same vertical angle loses its sides
// (the held gun, the menu character); this widens the vertical angle just enough to keep
// the reference shape's horizontal angle, up to maxFov. Wider screens keep baseFov.
#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
}

namespace Olvesk::GameKit {

class AspectFov : public Engine::ComponentT<AspectFov> {
public:
    Engine::Ref<Engine::Camera> target;
    float baseFov = 60.0f;  // vertical degrees at referenceAspect and wider
    float referenceAspect = 16.0f / 9.0f;
    float maxFov = 100.0f;

    // The vertical angle for a screen of the given width / height.
    static float FovFor(float baseFov, float referenceAspect, float maxFov, float aspect);

    void LateUpdate() override;
};

}  // namespace Olvesk::GameKit
