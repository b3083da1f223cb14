#pragma once
// UiFactory: the few retained-UI pieces the scene builders assemble screens from: an
// overlay canvas that scales with the screen (laid out for 1280 x 720, or for 720 x 1280 held
// upright where an element has a portrait placement), labels, and buttons
// (a coloured image with a caption). Elements are pinned by an anchor point of their parent
// and placed relative to it; the objects belong to the scene like any other.

#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {
class Button;
class Component;
class Canvas;
class Image;
class RectTransform;
class Text;
class Texture2D;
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
    // A picture (or a plain rectangle without a texture) that lets touches through.
    static Engine::Image* CreateImage(Engine::Transform& parent, std::string name, const UiPlacement& placement,
                                      Engine::Color color, std::shared_ptr<Engine::Texture2D> texture = nullptr);
    // An empty element, e.g. a panel that groups others.
    static Engine::RectTransform* CreateGroup(Engine::Transform& parent, std::string name,
                                              const UiPlacement& placement);
    // Makes the element fill its parent.
    static void Stretch(Engine::RectTransform& rect);
    // The label shows the text of a localization id (and follows language changes).
    static void Localize(Engine::Text& label, std::string id, std::string prefix = "", std::string postfix = "");
    // The button's caption label.
    static Engine::Text* Caption(Engine::Button& button);
    static void Place(Engine::RectTransform& rect, const UiPlacement& placement);
    // Where the element (any component of it) sits on a screen held upright; the canvas lays
    // it out for 720 x 1280 units there and keeps the placement it has now for landscape.
    static void Portrait(Engine::Component& element, const UiPlacement& placement);
    // Shorthand for a placement.
    static UiPlacement At(Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                          Engine::Vector2 pivot = {0.5f, 0.5f});
};

}  // namespace Trevane::Content
