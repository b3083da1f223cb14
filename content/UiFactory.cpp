/*
 * Creates the UI elements in code: canvases, groups, images, labels and buttons. Each child
 * creator makes an object under the given parent, adds its component and hands the rectangle to
 * Place, which pins it to one anchor point. CreateCanvas comes first, because it puts the
 * OrientationLayout on the root object where Portrait later looks for it. Localize and Caption
 * work on labels that already exist.
 */
#include "content/UiFactory.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/Settings.h"
#include "kit/LanguageManager.h"
#include "kit/OrientationLayout.h"
#include "kit/StringRead.h"

namespace Trevane::Content {

// With both anchors on one point, sizeDelta is the element's real size and not a margin: {200, 60}
// stays 200 by 60 whatever the parent's size.
void UiFactory::Place(Engine::RectTransform& rt, const UiPlacement& p) {
    rt.anchorMin = p.anchor;
    rt.anchorMax = p.anchor;
    rt.pivot = p.pivot;
    rt.sizeDelta = p.size;
    rt.SetAnchoredPosition(p.position);
}

// Registers a second placement for portrait screens with the layout on the element's root. The
// element must already hang under a canvas that has one; otherwise the call returns silently and
// nothing is registered.
void UiFactory::Portrait(Engine::Component& element, const UiPlacement& p) {
    auto* rect = element.GetGameObject().GetComponent<Engine::RectTransform>();
    auto* layout = element.GetTransform().Root().GetGameObject().GetComponent<Olvesk::GameKit::OrientationLayout>();
    if (!rect || !layout) return;
    layout->Add(*rect, {p.anchor, p.pivot, p.position, p.size});
}

// Takes the pivot last, while the layout entry in Portrait lists it second. All four values are
// Vector2, so the compiler won't notice a mix-up; assigning by field name avoids one here.
UiPlacement UiFactory::At(Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                          Engine::Vector2 pivot) {
    UiPlacement p;
    p.anchor = anchor;
    p.pivot = pivot;
    p.position = position;
    p.size = size;
    return p;
}

// Anchors on opposite corners and a zero sizeDelta make the element fill its parent and follow its
// later size changes. This overwrites everything Place has set.
void UiFactory::Stretch(Engine::RectTransform& rt) {
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 1.0f};
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = {0.0f, 0.0f};
    rt.SetAnchoredPosition({0.0f, 0.0f});
}

// The image ignores pointer hits, so decoration can't block a button beneath it; a caller that
// wants hits must turn raycastTarget back on. Without a texture no sprite is set and the colour
// alone is used.
Engine::Image* UiFactory::CreateImage(Engine::Transform& parent, std::string name, const UiPlacement& placement,
                                      Engine::Color color, std::shared_ptr<Engine::Texture2D> texture) {
    Engine::GameObject* obj = Engine::GameObject::Create(std::move(name), &parent);
    auto* image = obj->AddComponent<Engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    if (texture) image->SetSprite(std::move(texture));
    Place(image->GetRectTransform(), placement);
    return image;
}

// Has a rectangle but nothing to draw, so it serves to place and move its children together.
Engine::RectTransform* UiFactory::CreateGroup(Engine::Transform& parent, std::string name,
                                              const UiPlacement& placement) {
    Engine::GameObject* obj = Engine::GameObject::Create(std::move(name), &parent);
    auto* rect = obj->AddComponent<Engine::RectTransform>();
    Place(*rect, placement);
    return rect;
}

// Adds a new StringRead on each call, so calling it twice for one label leaves two readers with
// the same target.
void UiFactory::Localize(Engine::Text& label, std::string id, std::string prefix, std::string postfix) {
    auto* read = label.GetGameObject().AddComponent<Olvesk::GameKit::StringRead>();
    read->target = &label;
    read->id = std::move(id);
    read->prefix = std::move(prefix);
    read->postfix = std::move(postfix);
    // The reader writes on its first frame; until then show the text if the table has it,
    // else nothing, never the id (a button shown later would flash it for a frame).
    const auto text = Olvesk::GameKit::LanguageManager::Find(read->id, Olvesk::GameKit::Settings::LangCode());
    // Reads the prefix and postfix back from the reader because the parameters were moved from
    // above. If the id isn't found, both are dropped as well, so no lone prefix shows.
    label.text = text ? read->prefix + *text + read->postfix : std::string();
}

// Looks at direct children only and returns the first Text, which for a button from CreateButton
// is its caption. The result is null when no child has one, so check it for other buttons.
Engine::Text* UiFactory::Caption(Engine::Button& button) {
    Engine::Transform& t = button.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i)
        if (Engine::Text* text = t.GetChild(i)->GetGameObject().GetComponent<Engine::Text>()) return text;
    return nullptr;
}

// Created without a parent, so it is the root that Portrait reaches from any element below it. The
// scaler is added before the layout, which needs the pointer, and the portrait reference is the
// landscape one with its sides swapped.
Engine::Canvas* UiFactory::CreateCanvas(std::string name, int sortingOrder) {
    Engine::GameObject* obj = Engine::GameObject::Create(std::move(name));
    auto* canvas = obj->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = obj->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
    scaler->matchWidthOrHeight = 0.5f;
    scaler->matchByAspect = true;
    auto* layout = obj->AddComponent<Olvesk::GameKit::OrientationLayout>();
    layout->scaler = scaler;
    layout->landscapeReference = {kReferenceWidth, kReferenceHeight};
    layout->portraitReference = {kReferenceHeight, kReferenceWidth};
    // Sized to the screen before any child is placed: elements that read their world position
    // on their first frame (the joystick's rest point) see the final layout, not a zero rect.
    canvas->UpdateRoot();
    return canvas;
}

Engine::Text* UiFactory::CreateLabel(Engine::Transform& parent, std::string name, std::string text, float fontSize,
                                     const UiPlacement& placement, Engine::TextAnchor alignment, Engine::Color color) {
    Engine::GameObject* obj = Engine::GameObject::Create(std::move(name), &parent);
    auto* label = obj->AddComponent<Engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    label->raycastTarget = false;
    Place(label->GetRectTransform(), placement);
    return label;
}

// Unlike CreateImage, this leaves the image's raycastTarget alone, as the image is the area that
// takes the press. The caption on top has it off, so it doesn't intercept presses.
Engine::Button* UiFactory::CreateButton(Engine::Transform& parent, std::string name, std::string caption,
                                        const UiPlacement& placement, Engine::Color color) {
    Engine::GameObject* obj = Engine::GameObject::Create(std::move(name), &parent);
    auto* image = obj->AddComponent<Engine::Image>();
    image->color = color;
    Place(image->GetRectTransform(), placement);
    auto* button = obj->AddComponent<Engine::Button>();
    UiPlacement fill;
    fill.size = placement.size;
    // The font size is 45% of the button's height, 36 for a height of 80. It is worked out once,
    // so resizing the button later doesn't change it.
    Engine::Text* label =
        CreateLabel(obj->GetTransform(), "Caption", std::move(caption), placement.size.y * 0.45f, fill);
    // Must follow CreateLabel, whose Place call pins the caption to a fixed size. Stretched, it
    // keeps covering the button when a portrait placement changes the size.
    Stretch(label->GetRectTransform());
    return button;
}

}  // namespace Trevane::Content
