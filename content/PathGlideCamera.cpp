/*
 * Moves a follow point along a path and eases a camera after it. Each frame Advance shifts the
 * point through MoveAlong, asks Desired for the ideal position and look target, closes part of the
 * gap and lets Apply write the transform. Nothing moves until SetPath has supplied at least two
 * waypoints.
 */
#include "content/PathGlideCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Trevane::Content {

using Engine::Vector3;

namespace {
constexpr float kMinSegment = 1e-4f;
}

void PathGlideCamera::SetPath(const std::vector<Vector3>& path) {
    path_ = path;
    segment_ = 0;
    along_ = 0.0f;
    pauseLeft_ = 0.0f;
    followPoint_ = path_.empty() ? Vector3::Zero() : path_.front();
    heading_ = Vector3::Forward();
    if (path_.size() < 2) return;
    // A move of zero sets the heading and follow point from the path's start, which Desired needs
    // to place the camera.
    MoveAlong(0.0f);
    Desired(position_, look_);
    Apply();
}

int PathGlideCamera::TargetWaypoint() const {
    if (path_.empty()) return -1;
    return AtEnd() ? static_cast<int>(path_.size()) - 1 : segment_ + 1;
}

void PathGlideCamera::LateUpdate() { Advance(Engine::Time::DeltaTime()); }

void PathGlideCamera::Advance(float dt) {
    if (path_.size() < 2 || dt <= 0.0f) return;
    if (AtEnd()) {
        pauseLeft_ -= dt;
        if (pauseLeft_ <= 0.0f) {
            // Only the follow point jumps back; position_ and look_ are kept, so the camera eases
            // to the start.
            segment_ = 0;
            along_ = 0.0f;
            MoveAlong(0.0f);
        }
    } else {
        MoveAlong(speed * dt);
        if (AtEnd()) pauseLeft_ = endPause;
    }
    Vector3 wantPosition, wantLook;
    Desired(wantPosition, wantLook);
    // Frame-rate independent easing: the same fraction of the gap closes per second.
    const float k = 1.0f - std::exp(-response * dt);
    // With response 1.6, a frame of 0.1 s closes 1 - exp(-0.16), about 15% of the gap; two of 0.05
    // s close the same.
    position_ = Vector3::LerpUnclamped(position_, wantPosition, k);
    look_ = Vector3::LerpUnclamped(look_, wantLook, k);
    Apply();
}

void PathGlideCamera::MoveAlong(float travel) {
    const int last = static_cast<int>(path_.size()) - 1;
    // Spends travel across as many segments as it covers. With lengths 3 and 5, along_ 2 and
    // travel 2, one unit finishes the first segment and the other leaves along_ at 1 on the
    // second.
    while (segment_ < last) {
        const Vector3 a = path_[static_cast<size_t>(segment_)];
        const Vector3 b = path_[static_cast<size_t>(segment_) + 1];
        const float length = Vector3::Distance(a, b);
        if (length > kMinSegment) {
            Vector3 flat{b.x - a.x, 0.0f, b.z - a.z};
            if (flat.SqrMagnitude() > kMinSegment * kMinSegment) heading_ = flat.Normalized();
        }
        // Strictly less, so a zero-length segment is stepped over and never used as a divisor.
        if (along_ + travel < length) {
            along_ += travel;
            followPoint_ = Vector3::LerpUnclamped(a, b, along_ / length);
            return;
        }
        travel -= length - along_;
        along_ = 0.0f;
        ++segment_;
    }
    followPoint_ = path_.back();
}

void PathGlideCamera::Desired(Vector3& position, Vector3& look) const {
    position = followPoint_ - heading_ * distance + Vector3::Up() * height;
    look = path_[static_cast<size_t>(TargetWaypoint())];
}

void PathGlideCamera::Apply() {
    Vector3 view = look_ - position_;
    Engine::Transform& t = GetTransform();
    if (view.SqrMagnitude() > kMinSegment)
        t.SetPositionAndRotation(position_, Engine::Quaternion::LookRotation(view));
    else
        t.SetPosition(position_);
}

}  // namespace Trevane::Content
