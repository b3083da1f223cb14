#pragma once
// OrientationLayout: one screen laid out twice, for a screen held sideways and upright.
// A phone held upright would otherwise show the landscape layout shrunk to its width, with
// small buttons and a large empty area. Each entry keeps both placements of one element;
// whenever the screen's orientation changes (start, rotation, a resized window) the
// matching placement is applied and the canvas scaler gets that orientation's reference
// shape, so a portrait layout is drawn for 720 x 1280 units and scaled like the other.
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class CanvasScaler;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Olvesk::GameKit {

enum class Orientation { Unknown, Landscape, Portrait };

class OrientationLayout : public Engine::ComponentT<OrientationLayout> {
public:
    // Where an element sits: equal anchors, pivot, pivot's offset from the anchor, size.
    struct Placement {
        Engine::Vector2 anchor{0.5f, 0.5f};
        Engine::Vector2 pivot{0.5f, 0.5f};
        Engine::Vector2 position;
        Engine::Vector2 size{100.0f, 100.0f};
    };
    struct Pose {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };

    Engine::Ref<Engine::CanvasScaler> scaler;
    Engine::Vector2 landscapeReference{1280.0f, 720.0f};
    Engine::Vector2 portraitReference{720.0f, 1280.0f};

    // Upright when taller than wide; a square screen counts as landscape.
    static Orientation Of(int screenWidth, int screenHeight);

    // The landscape placement is the element's placement as it is now.
    void Add(Engine::RectTransform& rect, const Placement& portrait);
    // A scene object (a camera) that stands elsewhere in portrait; landscape is where it is now.
    void AddPose(Engine::Transform& transform, const Pose& portrait);

    // Applies the placements of the given orientation (also for tests and screenshots).
    void Apply(Orientation orientation);
    Orientation Current() const { return current_; }

    void Awake() override;
    void Update() override;

private:
    struct Entry {
        Engine::Ref<Engine::RectTransform> rect;
        Placement landscape, portrait;
    };
    struct PoseEntry {
        Engine::Ref<Engine::Transform> transform;
        Pose landscape, portrait;
    };
    void Follow();

    std::vector<Entry> entries_;
    std::vector<PoseEntry> poses_;
    Orientation current_ = Orientation::Unknown;
};

}  // namespace Olvesk::GameKit
