#pragma once
// BezierSpline: a chain of cubic Bezier curves that share their end points. Points are kept
// in the object's local space; every sampling operation answers in world space.
//
// Layout: anchors at indices 0, 3, 6, ...; the two points between consecutive anchors are
// their handles. points.size() == 3 * CurveCount() + 1 and modes.size() == CurveCount() + 1.
// Point k belongs to mode entry (k + 1) / 3, so an anchor and its two handles share one
// entry. With Loop() set the last anchor sits on the first and both share one mode.
//
// Distance() measures the length once and keeps it: later edits do not refresh it.
// Sampling a spline with fewer than four points answers the object's position, and
// RemoveCurve() keeps the last curve; both are outside the layout above.

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/math/Vector3.h"
#include "tools/BezierControlPointMode.h"

namespace Olvesk::GameKit {

class BezierSpline : public Engine::ComponentT<BezierSpline> {
public:
    // Refinement rounds of the nearest-point search.
    static constexpr int Accuracy = 6;

    BezierSpline() { Reset(); }

    // The editor's reset command: one straight open curve from the origin along +x, both modes
    // Free, length not yet measured.
    void Reset();

    bool Loop() const { return loop; }
    // Turning the loop on ties the last anchor (and its mode) to the first.
    void SetLoop(bool value);
    int ControlPointCount() const { return static_cast<int>(points.size()); }
    int CurveCount() const { return points.empty() ? 0 : (ControlPointCount() - 1) / 3; }
    // Total length, measured on first use (20 chords) and cached.
    float Distance();

    // Local-space point; index outside the points gives zero.
    Engine::Vector3 GetControlPoint(int index) const;
    // Moves an anchor together with its handles, then re-applies the anchor's mode.
    // An index outside the points is ignored with one error line.
    void SetControlPoint(int index, Engine::Vector3 point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);

    // t runs over the whole spline, 0..1; 1 or more (or not a number) is the end point.
    Engine::Vector3 GetPoint(float t) const;
    Engine::Vector3 GetVelocity(float t) const;
    Engine::Vector3 GetDirection(float t) const { return GetVelocity(t).Normalized(); }

    // Nearest point of the spline to the world position pos: writes its parameter, kept
    // within size..1 - size, to t and returns the spline's point there.
    Engine::Vector3 StickToCurve(Engine::Vector3 pos, float& t, float size) const;

    // Appends a curve that continues from the last point along +x.
    void AddCurve();
    // Drops the last curve; a spline of one curve keeps it (one error line).
    void RemoveCurve();

    std::vector<Engine::Vector3> points;
    std::vector<BezierControlPointMode> modes;

private:
    void EnforceMode(int index);
    float Division(Engine::Vector3 pos, float t0, float t1, float t2) const;
    // First point of the curve that t falls in, and t local to that curve.
    int CurveStart(float& t) const;
    bool Sampleable() const { return points.size() >= 4; }

    bool loop = false;
    float distance = -1.0f;
};

}  // namespace Olvesk::GameKit
