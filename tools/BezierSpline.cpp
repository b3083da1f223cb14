/*
 * Edits and samples a chain of cubics held as one flat point list with one mode per anchor.
 * SetControlPoint and SetControlPointMode end in EnforceMode, which holds one handle of an anchor
 * and rewrites the opposite one. Sampling checks the point count, lets CurveStart turn the
 * spline-wide t into a curve and a local t, evaluates there and transforms to world space.
 * StickToCurve searches through GetPoint, so it compares world distances.
 */
#include "tools/BezierSpline.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "tools/Bezier.h"
#include "tools/UtilsSplines.h"

namespace Olvesk::GameKit {

using Engine::Vector3;

void BezierSpline::Reset() {
    points = {Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.2f, 0.0f, 0.0f}, Vector3{0.3f, 0.0f, 0.0f},
              Vector3{0.4f, 0.0f, 0.0f}};
    modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
    // An open spline: the reset end points do not meet. The old length no longer applies.
    loop = false;
    distance = -1.0f;
}

void BezierSpline::SetLoop(bool value) {
    loop = value;
    if (value && !modes.empty() && !points.empty()) {
        modes.back() = modes.front();
        // Moving point 0 onto itself gives a zero delta, so no handle shifts; the call, which
        // needs loop already set, puts the last anchor on the first and re-applies the mode across
        // the seam.
        SetControlPoint(0, points[0]);
    }
}

float BezierSpline::Distance() {
    if (distance < 0.0f) distance = Utils::GetTotalDistance(*this);
    return distance;
}

Vector3 BezierSpline::GetControlPoint(int index) const {
    if (index < 0 || index >= ControlPointCount()) return Vector3::Zero();
    return points[static_cast<size_t>(index)];
}

void BezierSpline::SetControlPoint(int index, Vector3 point) {
    const int count = ControlPointCount();
    if (index < 0 || index >= count) {
        Engine::Log::Error("BezierSpline: no control point " + std::to_string(index) + " (the spline has " +
                           std::to_string(count) + ")");
        return;
    }
    auto at = [this](int i) -> Vector3& { return points[static_cast<size_t>(i)]; };
    auto shift = [&](int i, Vector3 delta) {
        if (i >= 0 && i < count) at(i) += delta;
    };
    if (index % 3 == 0) {
        // Taken before the point is overwritten below, so the handles can keep their offsets from
        // the anchor. In a closed spline of 7 points, moving anchor 0 shifts handles 1 and 5 and
        // sets point 6.
        const Vector3 delta = point - at(index);
        if (loop && count >= 4) {
            if (index == 0) {
                shift(1, delta);
                shift(count - 2, delta);
                at(count - 1) = point;
            } else if (index == count - 1) {
                at(0) = point;
                shift(1, delta);
                shift(index - 1, delta);
            } else {
                shift(index - 1, delta);
                shift(index + 1, delta);
            }
        } else {
            if (index > 0) shift(index - 1, delta);
            shift(index + 1, delta);
        }
    }
    at(index) = point;
    EnforceMode(index);
}

BezierControlPointMode BezierSpline::GetControlPointMode(int index) const {
    const int m = (index + 1) / 3;
    if (index < 0 || m >= static_cast<int>(modes.size())) return BezierControlPointMode::Free;
    return modes[static_cast<size_t>(m)];
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
    const int m = (index + 1) / 3;
    const int last = static_cast<int>(modes.size()) - 1;
    if (index < 0 || m > last) {
        Engine::Log::Error("BezierSpline: no mode for control point " + std::to_string(index));
        return;
    }
    modes[static_cast<size_t>(m)] = mode;
    if (loop) {
        if (m == 0)
            modes.back() = mode;
        else if (m == last)
            modes.front() = mode;
    }
    // The index decides which side wins: given handle 4, point 4 stays and 2 is rewritten; given 2
    // or anchor 3, point 2 stays and 4 is rewritten.
    EnforceMode(index);
}

void BezierSpline::EnforceMode(int index) {
    const int count = ControlPointCount();
    const int m = (index + 1) / 3;
    const int lastMode = static_cast<int>(modes.size()) - 1;
    if (index < 0 || m > lastMode) return;
    const BezierControlPointMode mode = modes[static_cast<size_t>(m)];
    if (mode == BezierControlPointMode::Free || (!loop && (m == 0 || m == lastMode))) return;

    const int middle = 3 * m;
    // On a closed spline the first and last anchors are one place, so neighbours skip the
    // duplicate: with 7 points, the handle before anchor 0 is 5 and the one after anchor 6 is 1.
    auto wrapLow = [count](int i) { return i < 0 ? count - 2 : i; };
    auto wrapHigh = [count](int i) { return i >= count ? 1 : i; };
    int fixed, enforced;
    if (index <= middle) {
        fixed = wrapLow(middle - 1);
        enforced = wrapHigh(middle + 1);
    } else {
        fixed = wrapHigh(middle + 1);
        enforced = wrapLow(middle - 1);
    }
    // Data that breaks the layout (too few points for its modes) is left alone.
    if (middle >= count || fixed < 0 || fixed >= count || enforced < 0 || enforced >= count) return;

    const Vector3 mid = points[static_cast<size_t>(middle)];
    Vector3 tangent = mid - points[static_cast<size_t>(fixed)];
    // With the anchor at (3, 0, 0), the held handle at (2, 0, 0) and the other at (3, 4, 0),
    // Mirrored moves the other to (4, 0, 0), while Aligned keeps its length of 4 and gives (7, 0,
    // 0).
    if (mode == BezierControlPointMode::Aligned)
        tangent = tangent.Normalized() * Vector3::Distance(mid, points[static_cast<size_t>(enforced)]);
    points[static_cast<size_t>(enforced)] = mid + tangent;
}

// Callers check Sampleable() first, because with fewer than four points the end branch would give
// a negative index.
int BezierSpline::CurveStart(float& t) const {
    // Negated test so that NaN also lands on the end point.
    if (!(t < 1.0f)) {
        t = 1.0f;
        return ControlPointCount() - 4;
    }
    // With 3 curves, t = 0.75 becomes 2.25: curve 2, local t 0.25, first point 6. A t of 1 would
    // name a curve past the last, hence the branch above.
    t = Engine::Mathf::Clamp01(t) * static_cast<float>(CurveCount());
    int i = static_cast<int>(t);
    t -= static_cast<float>(i);
    return i * 3;
}

Vector3 BezierSpline::GetPoint(float t) const {
    const Engine::Transform& tr = GetTransform();
    if (!Sampleable()) return tr.Position();
    const size_t i = static_cast<size_t>(CurveStart(t));
    return tr.TransformPoint(Bezier::GetPoint(points[i], points[i + 1], points[i + 2], points[i + 3], t));
}

Vector3 BezierSpline::GetVelocity(float t) const {
    const Engine::Transform& tr = GetTransform();
    if (!Sampleable()) return Vector3::Zero();
    const size_t i = static_cast<size_t>(CurveStart(t));
    return tr.TransformPoint(Bezier::GetFirstDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], t)) -
           tr.Position();
}

Vector3 BezierSpline::StickToCurve(Vector3 pos, float& t, float size) const {
    // Eleven samples 0.1 apart pick the region; the rounds below then refine around it with steps
    // from 0.05 down to about 0.0016, without looking at other regions again.
    float best = -1.0f;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i <= 10; ++i) {
        const float candidate = static_cast<float>(i) * 0.1f;
        const float d = Vector3::Distance(GetPoint(candidate), pos);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    float step = 0.05f;
    for (int round = 0; round < Accuracy; ++round) {
        best = Division(pos, best - step, best, best + step);
        step *= 0.5f;
    }
    // Sampling again after the clamp keeps t and the returned point in agreement: with size 0.1, a
    // best of 0.97 becomes 0.9. A size up to 0.5 keeps the bounds in order.
    t = Engine::Mathf::Clamp(best, size, 1.0f - size);
    return GetPoint(t);
}

float BezierSpline::Division(Vector3 pos, float t0, float t1, float t2) const {
    // The first entry of a stable sort by distance: the earliest strictly nearest parameter.
    const float ts[3] = {t0, t1, t2};
    float best = Engine::Mathf::Clamp01(t0);
    float bestDistance = Vector3::Distance(GetPoint(best), pos);
    for (int k = 1; k < 3; ++k) {
        const float t = Engine::Mathf::Clamp01(ts[k]);
        const float d = Vector3::Distance(GetPoint(t), pos);
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

void BezierSpline::AddCurve() {
    if (points.empty()) Reset();
    const Vector3 last = points.back();
    for (int k = 1; k <= 3; ++k) points.push_back(last + Vector3{0.1f * static_cast<float>(k), 0.0f, 0.0f});
    modes.push_back(modes.empty() ? BezierControlPointMode::Free : modes.back());
    // The old last anchor is now an inner one (index 3 once 4 points have become 7). Unless its
    // mode is Free, its incoming handle stays and the new outgoing one is rewritten.
    EnforceMode(ControlPointCount() - 4);
    if (loop) {
        points.back() = points.front();
        modes.back() = modes.front();
        EnforceMode(0);
    }
}

void BezierSpline::RemoveCurve() {
    if (CurveCount() <= 1) {
        Engine::Log::Error("BezierSpline: the last curve of a spline cannot be removed");
        return;
    }
    // Three points and one mode leave together, so the mode list stays one longer than the curve
    // count.
    points.resize(points.size() - 3);
    if (!modes.empty()) modes.pop_back();
}

}  // namespace Olvesk::GameKit
