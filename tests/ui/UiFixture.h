#pragma once
// Shared set-up for the UI tests: a fresh headless App on an 800 x 600 screen, and
// helpers that build canvases and elements and push pointer samples through Input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace UiTest {

using namespace Engine;

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<App>(AppConfig{.headless = true, .width = 800, .height = 600});
        Input::SetScreenSize(800, 600);
        Renderer::UiDrawList().Clear();
        Renderer::GuiDrawList().Clear();
    }
    void TearDown() override { app_.reset(); }

    Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        Canvas* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    // An image element of the given size, pinned by its centre at an anchored position.
    Image* MakeImage(const char* name, Transform& parent, Vector2 size, Vector2 anchoredPosition = {}) {
        GameObject* go = GameObject::Create(name, &parent);
        Image* image = go->AddComponent<Image>();
        RectTransform& rt = image->GetRectTransform();
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(anchoredPosition);
        return image;
    }

    void Step(int frames = 1) { app_->Run(frames, 1.0f / 60.0f); }
    // One finger sample, seen by the UI during the next frame.
    void Push(int finger, Vector2 position, PointerPhase phase) { Input::PushPointer(finger, position, phase); }
    void Tap(Vector2 position, int finger = 0) {
        Push(finger, position, PointerPhase::Began);
        Push(finger, position, PointerPhase::Ended);
        Step();
    }

    std::unique_ptr<App> app_;
};

// Writes every pointer event it receives into a shared log, with the position it carried.
class PointerRecorder : public ComponentT<PointerRecorder>,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    struct Entry {
        std::string what;
        Vector2 position;
        int pointerId = 0;
    };
    std::shared_ptr<std::vector<Entry>> log = std::make_shared<std::vector<Entry>>();

    void OnPointerDown(PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(PointerEventData& d) override { Add("up", d); }
    void OnPointerClick(PointerEventData& d) override { Add("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Add("begin", d); }
    void OnDrag(PointerEventData& d) override { Add("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Add("end", d); }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Entry& e : *log) out.push_back(e.what);
        return out;
    }

private:
    void Add(const char* what, const PointerEventData& d) {
        log->push_back({std::string(what) + " " + GetGameObject().Name(), d.position, d.pointerId});
    }
};

}  // namespace UiTest
