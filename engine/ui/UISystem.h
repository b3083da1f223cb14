#pragma once
// UISystem: the retained UI's part in the frame, and the immediate GUI's state.
//
//   PreUpdate: canvases follow the screen, anchors are applied, then this frame's pointer
//              samples become UI events (EventSystem), so handlers run before Update;
//   Render:    layout again (Update and LateUpdate may have moved things), then every
//              canvas is drawn into Renderer::UiDrawList(): world canvases far to near,
//              then overlays by sorting order;
//   BeginGUI / GUI: the immediate GUI pass around the components' OnGUI, drawing into
//              Renderer::GuiDrawList().
// Headless runs do all of it; only the renderer's drawing of the lists is skipped.
//
// Ownership: one per App, owned by EngineHooks, added by the first canvas or GUI call.
// Canvases are held as Refs.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GuiState.h"

namespace Engine {

class Camera;
class Canvas;
class Graphic;
class Transform;
class UIPainter;

class UISystem final : public Subsystem {
public:
    UISystem();
    ~UISystem() override;

    // The current App's UI system, added on first use.
    static UISystem& Get();
    static UISystem* Find();

    int Order() const override { return -50; }  // before the renderer takes the lists
    // Lays out before the frame's first Start calls, so components starting this frame read
    // their final screen positions.
    void BeginFrame() override { UpdateLayout(); }
    void PreUpdate() override;
    void Render() override;
    void BeginGUI() override;
    void GUI() override;
    void OnSceneUnload() override;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(const Canvas* canvas);
    unsigned NextCanvasSerial() { return ++canvasSerial_; }

    // Applies screen size and anchors to every canvas tree.
    void UpdateLayout();
    // Draws every canvas into out (cleared first).
    void BuildDrawList(DrawList2D& out);
    // The topmost graphic under a screen point that takes pointer hits, or null.
    Graphic* Raycast(Vector2 screenPoint);

    EventSystem& Events() { return events_; }
    GuiState& Gui() { return gui_; }

private:
    void SortCanvases();
    void LayoutNode(Transform& node, const Rect& parentRect);
    void DrawNode(Transform& node, const CanvasGroup::State& parent, UIPainter& painter, const Camera* camera);
    Graphic* RaycastNode(Transform& node, const CanvasGroup::State& parent, Vector2 point, UIPainter& mapper,
                         const Camera* camera);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;  // draw order, rebuilt per pass
    unsigned canvasSerial_ = 0;
    EventSystem events_;
    GuiState gui_;
    DrawList2D scratch_;  // target of the mapper used by raycasts; never drawn
};

}  // namespace Engine
