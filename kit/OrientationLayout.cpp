/*
 * Keeps registered elements and scene objects in the placement that fits the screen's present
 * shape. Awake and Update both run Follow, which works out the orientation and calls Apply only
 * when something is out of line. Apply records the orientation in current_, and Add and AddPose
 * rely on that value to know which placement the live objects are showing.
 */
#include "kit/OrientationLayout.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Olvesk::GameKit {

namespace {

// Takes only anchorMin, so the element needs equal anchors: Write later puts this one value into
// both.
OrientationLayout::Placement Read(const Engine::RectTransform& rect) {
    OrientationLayout::Placement p;
    p.anchor = rect.anchorMin;
    p.pivot = rect.pivot;
    p.position = rect.AnchoredPosition();
    p.size = rect.sizeDelta;
    return p;
}

void Write(Engine::RectTransform& rect, const OrientationLayout::Placement& p) {
    rect.anchorMin = p.anchor;
    rect.anchorMax = p.anchor;
    rect.pivot = p.pivot;
    rect.sizeDelta = p.size;
    rect.SetAnchoredPosition(p.position);
}

}  // namespace

// A size of 0 in either direction gives Unknown, which Follow and Apply ignore, so the last layout
// stays.
Orientation OrientationLayout::Of(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return Orientation::Unknown;
    return screenHeight > screenWidth ? Orientation::Portrait : Orientation::Landscape;
}

void OrientationLayout::Add(Engine::RectTransform& rect, const Placement& portrait) {
    // Entries are added while a screen is built, before the first frame lays them out.
    if (current_ == Orientation::Portrait) Apply(Orientation::Landscape);
    // Read must see the landscape placement, hence the switch above. It leaves current_ at
    // Landscape, so on an upright screen the next Follow finds a difference and applies portrait,
    // this entry included.
    entries_.push_back({&rect, Read(rect), portrait});
}

void OrientationLayout::AddPose(Engine::Transform& transform, const Pose& portrait) {
    // Without this step the portrait pose would be stored as the landscape one.
    if (current_ == Orientation::Portrait) Apply(Orientation::Landscape);
    poses_.push_back({&transform, {transform.Position(), transform.Rotation()}, portrait});
}

void OrientationLayout::Apply(Orientation orientation) {
    if (orientation == Orientation::Unknown) return;
    current_ = orientation;
    const bool upright = orientation == Orientation::Portrait;
    if (Engine::CanvasScaler* s = scaler.Get())
        s->referenceResolution = upright ? portraitReference : landscapeReference;
    for (const Entry& e : entries_)
        if (Engine::RectTransform* rect = e.rect.Get()) Write(*rect, upright ? e.portrait : e.landscape);
    for (const PoseEntry& e : poses_)
        if (Engine::Transform* t = e.transform.Get()) {
            const Pose& p = upright ? e.portrait : e.landscape;
            t->SetPositionAndRotation(p.position, p.rotation);
        }
}

void OrientationLayout::Follow() {
    const Orientation now = Of(Engine::Screen::Width(), Engine::Screen::Height());
    if (now == Orientation::Unknown) return;
    // A scaler given after the first look (or changed by hand) is brought in line too.
    const Engine::CanvasScaler* s = scaler.Get();
    // On an upright screen a scaler still at 1280 x 720 differs from 720 x 1280 and triggers
    // Apply; with no scaler this is false.
    const bool scalerOff =
        s && s->referenceResolution != (now == Orientation::Portrait ? portraitReference : landscapeReference);
    if (now != current_ || scalerOff) Apply(now);
}

void OrientationLayout::Awake() { Follow(); }

void OrientationLayout::Update() { Follow(); }

}  // namespace Olvesk::GameKit
