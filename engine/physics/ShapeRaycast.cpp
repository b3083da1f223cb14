/*
 * Solves where a unit-length ray first enters a sphere, box or capsule, and finds the surface
 * normal there. RaycastPrimitive widens the input to doubles, picks the solver by kind and narrows
 * the result back to floats. Capsule tests its straight part itself and calls Sphere for its two
 * ends, passing the best distance so far as the limit.
 */
#include "engine/physics/ShapeRaycast.h"

#include <cmath>

namespace Engine {

namespace {

// Doubles inside: casts run up to 100 km, and the quadratics lose a float's few digits there.
struct D3 {
    double x, y, z;
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

D3 ToD(Vector3 v) { return {v.x, v.y, v.z}; }
double Dot(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Entry into a sphere of radius r centred at c, the origin outside it.
bool Sphere(const D3& o, const D3& u, const D3& c, double r, double maxDistance, double& s, D3& n) {
    const D3 m{o.x - c.x, o.y - c.y, o.z - c.z};
    const double b = Dot(m, u);
    const double k = Dot(m, m) - r * r;
    if (k <= 0.0 || b >= 0.0) return false;  // inside, or heading away
    const double disc = b * b - k;
    if (disc < 0.0) return false;
    // The nearer root of s*s + 2*b*s + k = 0, which holds only for a unit u. Aimed at the centre
    // from 5 away with r = 1: b = -5, k = 24, disc = 1, so s = 4.
    s = -b - std::sqrt(disc);
    if (s < 0.0) s = 0.0;
    if (s > maxDistance) return false;
    n = {(m.x + u.x * s) / r, (m.y + u.y * s) / r, (m.z + u.z * s) / r};
    return true;
}

bool Box(const D3& o, const D3& u, const D3& h, double maxDistance, double& s, D3& n) {
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) return false;
    double enter = -1e300, exit = 1e300;
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        const double oi = o[i], ui = u[i], hi = h[i];
        // A ray parallel to this pair of faces never crosses them, and dividing by ui would blow
        // up; it misses unless it already runs between them.
        if (std::fabs(ui) < 1e-12) {
            if (std::fabs(oi) > hi) return false;
            continue;
        }
        double t0 = (-hi - oi) / ui, t1 = (hi - oi) / ui;
        if (t0 > t1) {
            const double t = t0;
            t0 = t1;
            t1 = t;
        }
        // The latest entry wins, since the ray is in the box only while it is within all three
        // slabs; on a tie the lower axis keeps the face.
        if (t0 > enter) {
            enter = t0;
            face = i;
        }
        if (t1 < exit) exit = t1;
        if (enter > exit) return false;
    }
    if (face < 0 || enter < 0.0 || enter > maxDistance) return false;
    s = enter;
    n = {0.0, 0.0, 0.0};
    // The normal points back against the ray's travel along that axis.
    const double sign = u[face] > 0.0 ? -1.0 : 1.0;
    if (face == 0) n.x = sign;
    if (face == 1) n.y = sign;
    if (face == 2) n.z = sign;
    return true;
}

bool Capsule(const D3& o, const D3& u, int axis, double h, double r, double maxDistance, double& s, D3& n) {
    const int i = axis == 0 ? 1 : 0;
    const int j = axis == 2 ? 1 : 2;
    // Inside when the nearest point of the core segment is within r.
    const double oa = o[axis];
    const double clamped = oa < -h ? -h : (oa > h ? h : oa);
    const double da = oa - clamped;
    if (o[i] * o[i] + o[j] * o[j] + da * da <= r * r) return false;
    bool hit = false;
    double best = maxDistance;
    // The straight part: the infinite cylinder, entries within the segment's length.
    const double a = u[i] * u[i] + u[j] * u[j];
    // A ray along the axis can meet only the caps.
    if (a > 1e-18) {
        const double b = o[i] * u[i] + o[j] * u[j];
        const double c = o[i] * o[i] + o[j] * o[j] - r * r;
        const double disc = b * b - a * c;
        // With c at or below zero the origin lies beyond an end but within the cylinder's width,
        // so only a cap can be entered first.
        if (disc >= 0.0 && c > 0.0 && b < 0.0) {
            const double t = (-b - std::sqrt(disc)) / a;
            const double along = oa + u[axis] * t;
            if (t >= 0.0 && t <= best && along >= -h && along <= h) {
                best = t;
                hit = true;
                D3 m{o.x + u.x * t, o.y + u.y * t, o.z + u.z * t};
                if (axis == 0) m.x = 0.0;
                if (axis == 1) m.y = 0.0;
                if (axis == 2) m.z = 0.0;
                n = {m.x / r, m.y / r, m.z / r};
            }
        }
    }
    // The caps.
    for (int end = -1; end <= 1; end += 2) {
        D3 c{0.0, 0.0, 0.0};
        if (axis == 0) c.x = h * end;
        if (axis == 1) c.y = h * end;
        if (axis == 2) c.z = h * end;
        double t;
        D3 cn;
        // Down the y axis from 5 with h = 1 and r = 0.5, the lower cap gives 5.5, then the upper
        // one gives 3.5 and replaces it.
        if (Sphere(o, u, c, r, best, t, cn) && (!hit || t < best)) {
            best = t;
            n = cn;
            hit = true;
        }
    }
    if (hit) s = best;
    return hit;
}

}  // namespace

bool RaycastPrimitive(const RayPrimitive& p, Vector3 origin, Vector3 dir, float maxDistance, float& distance,
                      Vector3& normal) {
    const D3 o = ToD(origin);
    const D3 u = ToD(dir);
    double s = 0.0;
    D3 n{0.0, 1.0, 0.0};
    bool hit = false;
    switch (p.kind) {
        case RayPrimitive::Kind::Sphere: hit = Sphere(o, u, D3{0, 0, 0}, p.radius, maxDistance, s, n); break;
        case RayPrimitive::Kind::Box: hit = Box(o, u, ToD(p.half), maxDistance, s, n); break;
        case RayPrimitive::Kind::Capsule: hit = Capsule(o, u, p.axis, p.halfHeight, p.radius, maxDistance, s, n); break;
    }
    // A miss leaves distance and normal as the caller had them.
    if (!hit) return false;
    distance = static_cast<float>(s);
    normal = Vector3{static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
    return true;
}

}  // namespace Engine
