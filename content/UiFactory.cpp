#include "content/UiFactory.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Trevane::Content {

namespace {

void Place(Engine::RectTransform& rt, const UiPlacement& p) {
    rt.anchorMin = p.anchor;
    rt.anchorMax = p.anchor;
    rt.pivot = p.pivot;
    rt.sizeDelta = p.size;
    rt.SetAnchoredPosition(p.position);
}

}  // namespace

Engine::Canvas* UiFactory::CreateCanvas(std::string name, int sortingOrder) {
    Engine::GameObject* obj = Engine::GameObject::Create(std::move(name));
    auto* canvas = obj->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = obj->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
    scaler->matchWidthOrHeight = 0.5f;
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

Engine::Button* UiFactory::CreateButton(Engine::Transform& parent, std::string name, std::string caption,
                                        const UiPlacement& placement, Engine::Color color) {
    Engine::GameObject* obj = Engine::GameObject::Create(std::move(name), &parent);
    auto* image = obj->AddComponent<Engine::Image>();
    image->color = color;
    Place(image->GetRectTransform(), placement);
    auto* button = obj->AddComponent<Engine::Button>();
    UiPlacement fill;
    fill.size = placement.size;
    CreateLabel(obj->GetTransform(), "Caption", std::move(caption), placement.size.y * 0.45f, fill);
    return button;
}

}  // namespace Trevane::Content
