/*
 * Sizes and places a canvas root: a screen-space overlay is stretched over the screen in scaled
 * units, and other modes keep their own placement and may turn with the main camera. Awake makes
 * sure a RectTransform exists; enabling and disabling register the canvas with UISystem and remove
 * it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {

RectTransform& Canvas::GetRectTransform() const {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = GetGameObject().AddComponent<RectTransform>();
    return *rt;
}

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    // A live CanvasScaler overrides the scaleFactor field. The floor of 1e-4 on that field keeps
    // UpdateRoot from dividing by zero.
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsLive())
        return scaler->ScaleFor(Screen::Width(), Screen::Height());
    return scaleFactor > 1e-4f ? scaleFactor : 1e-4f;
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        const Canvas* c = t->GetComponent<Canvas>();
        // Only live ancestors count, so a nested canvas becomes a root while those above it are
        // off.
        if (c && c->IsLive()) return false;
    }
    return true;
}

void Canvas::UpdateRoot() {
    RectTransform& rt = GetRectTransform();
    Transform& t = GetTransform();
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        float scale = ScaleFactor();
        float w = static_cast<float>(Screen::Width());
        float h = static_cast<float>(Screen::Height());
        rt.pivot = Vector2{0.5f, 0.5f};
        // Size times local scale covers the screen: 1920x1080 at scale 2 gives a 960x540 rect,
        // drawn twice as large.
        rt.SetDrivenSize(Vector2{w / scale, h / scale});
        Vector3 centre{w * 0.5f, h * 0.5f, 0.0f};
        if (t.Position() != centre) t.SetPosition(centre);
        if (t.Rotation() != Quaternion::Identity()) t.SetRotation(Quaternion::Identity());
        Vector3 s{scale, scale, 1.0f};
        if (t.LocalScale() != s) t.SetLocalScale(s);
        return;
    }
    // Gives up the size imposed by an earlier overlay pass once the mode has changed.
    if (rt.IsDriven()) rt.ReleaseDriven();
    if (faceCamera) {
        if (const Camera* cam = Camera::Main()) t.SetRotation(cam->GetTransform().Rotation());
    }
}

void Canvas::Awake() {
    GetRectTransform();
    // Children placed by the scene builder right after this see the screen-sized root.
    if (renderMode == RenderMode::ScreenSpaceOverlay && IsRootCanvas()) UpdateRoot();
}

void Canvas::OnEnable() {
    UISystem& ui = UISystem::Get();
    // Taken on every enable and before AddCanvas, so the canvas is registered with its new serial.
    enableSerial_ = ui.NextCanvasSerial();
    ui.AddCanvas(this);
    if (renderMode == RenderMode::ScreenSpaceOverlay && IsRootCanvas()) UpdateRoot();
}

void Canvas::OnDisable() {
    // Find() may return null, in which case there is no list to leave.
    if (UISystem* ui = UISystem::Find()) ui->RemoveCanvas(this);
}

}  // namespace Engine
