/*
 * Runs the canvases through layout, drawing and hit testing. Each pass first calls SortCanvases,
 * which rebuilds sorted_ from the registered canvases, then walks every root canvas's tree
 * recursively. Drawing goes through sorted_, components and children forwards while raycasts go
 * through them backwards, so the first hit is what was drawn last; a change to one order needs the
 * same change to the other. Drawing and raycasts use the transforms left by the latest
 * UpdateLayout, so layout has to come first.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/EngineHooks.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

namespace Engine {

namespace {

// Point inside a convex quad given in either winding.
bool InsideQuad(const Vector2 (&q)[4], Vector2 p) {
    // Each edge's cross product tells which side of it the point lies on; inside, the signs never
    // disagree. For the square (0,0), (10,0), (10,10), (0,10), point (15,5) gives 50 on the first
    // edge and -50 on the second, so it is outside. Zero sets neither flag, so a point on the
    // border counts as inside.
    bool anyPositive = false;
    bool anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = q[i];
        Vector2 b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0.0f) anyPositive = true;
        if (cross < 0.0f) anyNegative = true;
    }
    return !(anyPositive && anyNegative);
}

// Signed depth along the camera's forward axis, not straight-line distance. Without a camera every
// canvas gets 0, which leaves their order to the enable serial.
float CameraDistance(const Canvas& canvas, const Camera* camera) {
    if (!camera) return 0.0f;
    Vector3 d = canvas.GetTransform().Position() - camera->GetTransform().Position();
    return Vector3::Dot(d, camera->GetTransform().Forward());
}

}  // namespace

UISystem::UISystem() : events_(*this) {
    // A system made in the middle of a frame (the first GUI call) can draw at once.
    gui_.Begin(Renderer::GuiDrawList(), Screen::Height(), {});
}

UISystem::~UISystem() = default;

UISystem& UISystem::Get() {
    if (UISystem* ui = EngineHooks::GetOrAdd<UISystem>()) return *ui;
    // No App: a detached system keeps callers working; it is never called by a frame.
    static UISystem detached;
    return detached;
}

UISystem* UISystem::Find() { return EngineHooks::Find<UISystem>(); }

void UISystem::AddCanvas(Canvas* canvas) {
    // Adding a canvas twice is harmless: a second entry would have it laid out and drawn twice.
    for (const Ref<Canvas>& c : canvases_)
        if (c == canvas) return;
    canvases_.emplace_back(canvas);
}

void UISystem::RemoveCanvas(const Canvas* canvas) {
    // Entries whose canvas is already gone are swept out in the same pass.
    canvases_.erase(
        std::remove_if(canvases_.begin(), canvases_.end(), [&](const Ref<Canvas>& c) { return !c || c == canvas; }),
        canvases_.end());
}

void UISystem::SortCanvases() {
    // sorted_ holds raw pointers, so it is refilled from the Refs at the start of each pass rather
    // than trusted from the one before.
    sorted_.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.Get();
        // A canvas that is not a root is left out here; the walk from its root reaches it as an
        // ordinary node.
        if (c && c->IsLive() && c->IsRootCanvas()) sorted_.push_back(c);
    }
    const Camera* camera = Camera::Main();
    // std::sort with a full tie-break: no temporary buffer, same order every time.
    std::sort(sorted_.begin(), sorted_.end(), [camera](const Canvas* a, const Canvas* b) {
        bool aWorld = a->renderMode == RenderMode::WorldSpace;
        bool bWorld = b->renderMode == RenderMode::WorldSpace;
        if (aWorld != bWorld) return aWorld;  // world canvases first (below the overlays)
        if (aWorld) {
            float da = CameraDistance(*a, camera);
            float db = CameraDistance(*b, camera);
            // Farther first: of canvases at depths 8 and 3, the one at 8 is drawn first and the
            // one at 3 covers it.
            if (da != db) return da > db;
        } else if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        // On a tie the canvas with the higher serial sorts later, so it is drawn on top and is hit
        // first.
        return a->EnableSerial() < b->EnableSerial();
    });
}

void UISystem::LayoutNode(Transform& node, const Rect& parentRect) {
    GameObject& obj = node.GetGameObject();
    // Testing only the object's own flag is enough below the root, since the recursion never gets
    // past an inactive ancestor.
    if (!obj.ActiveSelf()) return;
    // A node without a RectTransform passes this empty rect on, so its children are not anchored
    // to the grandparent's rect.
    Rect rect{};
    if (RectTransform* rt = obj.GetComponent<RectTransform>()) {
        rt->ApplyParentRect(parentRect);
        rect = rt->RectIn(parentRect);
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) LayoutNode(*node.GetChild(i), rect);
}

void UISystem::UpdateLayout() {
    SortCanvases();
    for (Canvas* canvas : sorted_) {
        // UpdateRoot must precede GetRect, because the children are anchored to the rect read
        // next.
        canvas->UpdateRoot();
        Rect rect = canvas->GetRectTransform().GetRect();
        Transform& root = canvas->GetTransform();
        for (size_t i = 0; i < root.ChildCount(); ++i) LayoutNode(*root.GetChild(i), rect);
    }
}

void UISystem::DrawNode(Transform& node, const CanvasGroup::State& parent, UIPainter& painter, const Camera* camera) {
    GameObject& obj = node.GetGameObject();
    if (!obj.ActiveSelf()) return;
    // The combined group state holds for this node and is handed on as the parent state of its
    // children.
    CanvasGroup::State state = CanvasGroup::Apply(obj, parent);
    bool began = false;
    for (size_t i = 0; i < obj.ComponentCount(); ++i) {
        auto* g = detail::As<Graphic>(obj.ComponentAt(i));
        if (!g || !g->IsLive()) continue;
        // Begin waits for the first live graphic, so plain container nodes never fetch a matrix;
        // further graphics on the same node share that setup.
        if (!began) {
            painter.Begin(node.LocalToWorldMatrix(), camera, state.alpha);
            began = true;
        }
        g->Populate(painter, state.alpha);
    }
    // Children come after the node's own graphics and therefore cover them.
    for (size_t i = 0; i < node.ChildCount(); ++i) DrawNode(*node.GetChild(i), state, painter, camera);
}

void UISystem::BuildDrawList(DrawList2D& out) {
    out.Clear();
    SortCanvases();
    const Camera* camera = Camera::Main();
    UIPainter painter(out);
    for (Canvas* canvas : sorted_) {
        bool world = canvas->renderMode == RenderMode::WorldSpace;
        // A world canvas cannot be projected without a main camera, so it is skipped; overlays are
        // still drawn.
        if (world && !camera) continue;
        DrawNode(canvas->GetTransform(), CanvasGroup::State{}, painter, world ? camera : nullptr);
    }
}

Graphic* UISystem::RaycastNode(Transform& node, const CanvasGroup::State& parent, Vector2 point, UIPainter& mapper,
                               const Camera* camera) {
    GameObject& obj = node.GetGameObject();
    if (!obj.ActiveSelf()) return nullptr;
    CanvasGroup::State state = CanvasGroup::Apply(obj, parent);
    // Children draw over their parent: they are tried first, last child first.
    for (size_t i = node.ChildCount(); i-- > 0;)
        if (Graphic* hit = RaycastNode(*node.GetChild(i), state, point, mapper, camera)) return hit;
    // This stops only the node's own graphics. The children were tried above, each judged by its
    // own state.
    if (!state.blocksRaycasts) return nullptr;
    // Backwards, because a later component is drawn over an earlier one on the same object.
    for (size_t i = obj.ComponentCount(); i-- > 0;) {
        auto* g = detail::As<Graphic>(obj.ComponentAt(i));
        if (!g || !g->IsLive() || !g->raycastTarget) continue;
        const RectTransform* rt = obj.GetComponent<RectTransform>();
        if (!rt) continue;
        Rect r = rt->GetRect();
        // The mapper only converts points here, so its alpha has no effect.
        mapper.Begin(node.LocalToWorldMatrix(), camera, 1.0f);
        Vector2 quad[4];
        const Vector2 local[4] = {
            {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
        bool visible = true;
        // The loop stops at the first corner that fails to map, leaving the rest of quad unset;
        // visible must therefore be tested before quad is read.
        for (int k = 0; k < 4 && visible; ++k) visible = mapper.ToScreen(local[k], quad[k]);
        if (visible && r.width != 0.0f && r.height != 0.0f && InsideQuad(quad, point)) return g;
    }
    return nullptr;
}

Graphic* UISystem::Raycast(Vector2 screenPoint) {
    SortCanvases();
    const Camera* camera = Camera::Main();
    UIPainter mapper(scratch_);
    // From the last drawn canvas to the first, so overlays are tried before world canvases and the
    // search can end at the first hit.
    for (size_t i = sorted_.size(); i-- > 0;) {
        Canvas* canvas = sorted_[i];
        bool world = canvas->renderMode == RenderMode::WorldSpace;
        if (world && !camera) continue;
        if (Graphic* hit = RaycastNode(canvas->GetTransform(), CanvasGroup::State{}, screenPoint, mapper,
                                       world ? camera : nullptr))
            return hit;
    }
    return nullptr;
}

void UISystem::PreUpdate() {
    UpdateLayout();
    events_.Process(Input::Pointers());
}

void UISystem::Render() {
    UpdateLayout();
    BuildDrawList(Renderer::UiDrawList());
}

void UISystem::BeginGUI() { gui_.Begin(Renderer::GuiDrawList(), Screen::Height(), Input::Pointers()); }

void UISystem::GUI() {
    gui_.End();
    FontLibrary::Get().Atlas().Flush();
}

void UISystem::OnSceneUnload() { events_.CancelAll(); }

}  // namespace Engine
