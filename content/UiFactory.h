#pragma once
// UiFactory: the few retained-UI pieces the scene builders assemble screens from: an
// overlay canvas that scales with the screen (laid out for 1280 x 720), labels, and buttons
// (a coloured image with a caption). Elements are pinned by an anchor point of their parent
// and placed relative to it; the objects belong to the scene like any other.

#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {
class Button;
class Canvas;
class Text;
}  // namespace Engine

namespace Trevane::Content {

// Where an element sits: anchor and pivot as fractions (0,0 bottom left .. 1,1 top right),
// position of the pivot from the anchor in UI units, and its size.
struct UiPlacement {
    Engine::Vector2 anchor{0.5f, 0.5f};
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector2 position;
    Engine::Vector2 size{200.0f, 60.0f};
};

class UiFactory {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    static Engine::Canvas* CreateCanvas(std::string name, int sortingOrder = 0);
    static Engine::Text* CreateLabel(Engine::Transform& parent, std::string name, std::string text, float fontSize,
                                     const UiPlacement& placement,
                                     Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter,
                                     Engine::Color color = Engine::Color::White());
    // The caption is a child label that lets touches through to the button.
    static Engine::Button* CreateButton(Engine::Transform& parent, std::string name, std::string caption,
                                        const UiPlacement& placement, Engine::Color color);
};

}  // namespace Trevane::Content
