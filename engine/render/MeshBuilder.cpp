/*
 * Generates primitive meshes in code and merges existing ones. A shape builder appends vertices
 * and index triples to a new mesh through the small Add helpers, then passes it to Finish, which
 * corrects triangle order from the normals before calling UploadChanged. Round shapes are given as
 * a profile of radius and height that AddLathe sweeps around the y axis, with AddCap closing flat
 * ends. The helpers can therefore emit triangles in either order, but their normals must point the
 * right way. Combine skips that pass: it bakes transforms and colours into copied vertices and
 * keeps the source winding, reversing it for mirrored parts.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"

namespace Engine {

namespace {

// Returns the new vertex's index for use in triangles; it stays valid because the helpers only
// append. The colour starts as opaque white, so multiplying by a part colour in Combine yields
// that colour.
uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(MeshVertex{p, n, uv, 0xFFFFFFFFu});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

void AddTri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

// Corners must run around the outline, since both triangles share the diagonal a-c; a crossed
// order would give overlapping triangles.
void AddQuadFace(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTri(m, a, b, c);
    AddTri(m, a, c, d);
}

// Flat disc at height y facing up (normalY = +1) or down (-1).
void AddCap(Mesh& m, float radius, float y, float normalY, int segments) {
    const Vector3 n{0.0f, normalY, 0.0f};
    const uint32_t centre = AddVertex(m, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    // The rim has segments + 1 vertices: the last repeats the first position, so the fan below can
    // use i + 1 without wrapping back to the start.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        AddVertex(m, {c * radius, y, s * radius}, n, {0.5f + c * 0.5f, 0.5f + s * 0.5f});
    }
    for (int i = 0; i < segments; ++i)
        AddTri(m, centre, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i) + 1);
}

// Rows of rings around +y, each ring (segments + 1) vertices; profile gives (radius, y, normal).
struct ProfilePoint {
    // Exactly 0 marks a pole; AddLathe tests this to drop the triangles that would have no area.
    float radius;
    float y;
    float normalRadial;  // normal = (cos * nr, ny, sin * nr)
    float normalY;
    // Texture coordinate along the profile; u runs around the axis.
    float v;
};

// Emits one ring per profile point, then joins neighbouring rings with two triangles per segment.
// The profile needs at least two points to yield triangles, and segments must be above zero
// because it is a divisor; the callers clamp it to 3 or more.
void AddLathe(Mesh& m, std::span<const ProfilePoint> profile, int segments) {
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    const uint32_t ring = static_cast<uint32_t>(segments + 1);
    for (const ProfilePoint& p : profile) {
        // The first and last vertex of a ring share a position but have u = 0 and u = 1, so the
        // texture wraps once instead of running backwards across the final segment.
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float a = 2.0f * Mathf::PI * u;
            const float c = std::cos(a), s = std::sin(a);
            AddVertex(m, {c * p.radius, p.y, s * p.radius},
                      Vector3{c * p.normalRadial, p.normalY, s * p.normalRadial}.Normalized(), {u, p.v});
        }
    }
    // Writing the bound as r + 1 < size avoids unsigned wrap-around for an empty profile, where
    // size - 1 would be huge.
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            // a is on row r and b directly beyond it on row r + 1. With 4 segments a ring holds 5
            // vertices, so for first = 0, r = 1, i = 2, a is 7 and b is 12, giving triangles 7, 8,
            // 13 and 7, 13, 12.
            const uint32_t a = first + static_cast<uint32_t>(r) * ring + i;
            const uint32_t b = a + ring;
            // Skip triangles that collapse at a pole.
            if (profile[r].radius > 0.0f) AddTri(m, a, a + 1, b + 1);
            if (profile[r + 1].radius > 0.0f) AddTri(m, a, b + 1, b);
        }
    }
}

// Winding is settled before UploadChanged so that the call sees the final index order.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
    MeshBuilder::FixWinding(*m);
    m->UploadChanged();
    return m;
}

}  // namespace

// Compares each triangle's geometric direction with the sum of its vertex normals and swaps two
// indices when they agree. Indices must be in range; a leftover of one or two indices is ignored,
// and a zero-area triangle gives a dot product of 0 and stays as it is. For a unit Plane, the
// first triangle has cross (0, -1, 0) and normal sum (0, 3, 0), so the dot is -3 and the order is
// kept.
void MeshBuilder::FixWinding(Mesh& mesh) {
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[t]];
        const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
        const Vector3 cross = Vector3::Cross(b.position - a.position, c.position - a.position);
        const Vector3 n = a.normal + b.normal + c.normal;
        // In our left-handed world a triangle that looks counter-clockwise to its viewer has its
        // right-hand cross product pointing away from that viewer.
        if (Vector3::Dot(cross, n) > 0.0f) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    }
}

std::shared_ptr<Mesh> MeshBuilder::Box(Vector3 size) {
    auto m = std::make_shared<Mesh>("Box");
    const Vector3 h = size * 0.5f;
    // An outward normal and the two in-plane directions along which texture u and v grow.
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    // Corners are not shared between faces, giving 24 vertices, because each face needs its own
    // normal for hard edges. For size (2, 4, 6), h is (1, 2, 3), and the +x face runs from (1, -2,
    // -3) to (1, 2, 3).
    for (const Face& f : faces) {
        const Vector3 c = Vector3::Scale(f.n, h);
        const Vector3 du = Vector3::Scale(f.u, h), dv = Vector3::Scale(f.v, h);
        const uint32_t a = AddVertex(*m, c - du - dv, f.n, {0, 0});
        const uint32_t b = AddVertex(*m, c + du - dv, f.n, {1, 0});
        const uint32_t cc = AddVertex(*m, c + du + dv, f.n, {1, 1});
        const uint32_t d = AddVertex(*m, c - du + dv, f.n, {0, 1});
        AddQuadFace(*m, a, b, cc, d);
    }
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth) {
    auto m = std::make_shared<Mesh>("Plane");
    const Vector3 n{0, 1, 0};
    const float hx = width * 0.5f, hz = depth * 0.5f;
    const uint32_t a = AddVertex(*m, {-hx, 0, -hz}, n, {0, 0});
    const uint32_t b = AddVertex(*m, {hx, 0, -hz}, n, {1, 0});
    const uint32_t c = AddVertex(*m, {hx, 0, hz}, n, {1, 1});
    const uint32_t d = AddVertex(*m, {-hx, 0, hz}, n, {0, 1});
    AddQuadFace(*m, a, b, c, d);
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Quad(float size) {
    auto m = std::make_shared<Mesh>("Quad");
    const Vector3 n{0, 0, -1};
    const float h = size * 0.5f;
    const uint32_t a = AddVertex(*m, {-h, -h, 0}, n, {0, 0});
    const uint32_t b = AddVertex(*m, {h, -h, 0}, n, {1, 0});
    const uint32_t c = AddVertex(*m, {h, h, 0}, n, {1, 1});
    const uint32_t d = AddVertex(*m, {-h, h, 0}, n, {0, 1});
    AddQuadFace(*m, a, b, c, d);
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>("Cylinder");
    const float h = height * 0.5f;
    // The side normals are purely radial. The caps add their own rim vertices, which keeps the
    // edge between side and cap sharp.
    const ProfilePoint side[2] = {{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}};
    AddLathe(*m, side, segments);
    AddCap(*m, radius, h, 1.0f, segments);
    AddCap(*m, radius, -h, -1.0f, segments);
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>("Cone");
    const float h = height * 0.5f;
    // Side normal tilts up by the slope angle.
    const float slant = std::sqrt(radius * radius + height * height);
    // The normal is perpendicular to the side line: radius 3 and height 4 give slant 5 and normal
    // (0.8, 0.6), whose dot product with the slope (-3, 4) is 0. A cone of no size falls back to a
    // horizontal normal rather than dividing by zero.
    const float nr = slant > 0.0f ? height / slant : 1.0f, ny = slant > 0.0f ? radius / slant : 0.0f;
    // The apex is still a full ring of vertices at one point, so each segment keeps its own normal
    // at the tip.
    const ProfilePoint side[2] = {{radius, -h, nr, ny, 0}, {0.0f, h, nr, ny, 1}};
    AddLathe(*m, side, segments);
    AddCap(*m, radius, -h, -1.0f, segments);
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // Two rings give one row between the poles; with a single ring both rows would be poles and no
    // triangle would be emitted.
    rings = std::max(rings, 2);
    auto m = std::make_shared<Mesh>("Sphere");
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        const float phi = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings) - Mathf::PI * 0.5f;
        const float c = std::cos(phi), s = std::sin(phi);
        // Pole radii are set to 0 because the cosine of a rounded quarter turn may not be exactly
        // zero, and AddLathe's pole test depends on it.
        profile.push_back({r == 0 || r == rings ? 0.0f : c * radius, s * radius, c, s,
                           static_cast<float>(r) / static_cast<float>(rings)});
    }
    AddLathe(*m, profile, segments);
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // Keeps half from going negative, which would push the hemispheres through each other.
    height = std::max(height, 2.0f * radius);
    auto m = std::make_shared<Mesh>("Capsule");
    const float half = height * 0.5f - radius;  // centre of each hemisphere
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {  // lower hemisphere, pole to equator
        const float phi = -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
        const float c = std::cos(phi), s = std::sin(phi);
        profile.push_back({r == 0 ? 0.0f : c * radius, -half + s * radius, c, s, 0.0f});
    }
    for (int r = 0; r <= rings; ++r) {  // upper hemisphere, equator to pole
        const float phi = Mathf::PI * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
        const float c = std::cos(phi), s = std::sin(phi);
        profile.push_back({r == rings ? 0.0f : c * radius, half + s * radius, c, s, 1.0f});
    }
    // Replaces the placeholder v values with the height fraction, so texture spacing follows y.
    // With radius 0.5 and height 2 the two equators, at y = -0.5 and 0.5, get v = 0.25 and 0.75.
    // The straight wall is simply the band AddLathe makes between those two rows.
    for (size_t i = 0; i < profile.size(); ++i) profile[i].v = (profile[i].y + height * 0.5f) / height;
    AddLathe(*m, profile, segments);
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Combine(std::span<const MeshPart> parts, const char* name) {
    auto m = std::make_shared<Mesh>(name ? name : "Combined");
    // A first pass totals the sizes so that the vectors are allocated once.
    size_t vcount = 0, icount = 0;
    for (const MeshPart& p : parts) {
        if (!p.mesh) continue;
        vcount += p.mesh->vertices.size();
        icount += p.mesh->indices.size();
    }
    m->vertices.reserve(vcount);
    m->indices.reserve(icount);
    for (const MeshPart& p : parts) {
        if (!p.mesh) continue;
        // Part indices count from 0, so they are shifted by the vertices already merged: after a
        // Box of 24 vertices, the next part's index 0 becomes 24.
        const uint32_t base = static_cast<uint32_t>(m->vertices.size());
        // Normals go through the inverse scale so they stay perpendicular under uneven scaling.
        const Vector3 inv{p.scale.x != 0.0f ? 1.0f / p.scale.x : 0.0f, p.scale.y != 0.0f ? 1.0f / p.scale.y : 0.0f,
                          p.scale.z != 0.0f ? 1.0f / p.scale.z : 0.0f};
        // An odd number of negative scale axes turns the triangles inside out, as with (-1, 1, 1);
        // two negative axes amount to a rotation and need no change.
        const bool mirrored = p.scale.x * p.scale.y * p.scale.z < 0.0f;
        for (const MeshVertex& v : p.mesh->vertices) {
            MeshVertex out = v;
            out.position = p.position + p.rotation * Vector3::Scale(v.position, p.scale);
            out.normal = (p.rotation * Vector3::Scale(v.normal, inv)).Normalized();
            const Color vc = Color32::FromRGBA(v.rgba).ToColor();
            out.rgba = Color32(vc * p.color).ToRGBA();
            m->vertices.push_back(out);
        }
        // Remembers where this part's indices begin, so the mirror swap leaves earlier parts
        // alone.
        const size_t first = m->indices.size();
        for (uint32_t i : p.mesh->indices) m->indices.push_back(base + i);
        if (mirrored) {
            for (size_t t = first; t + 2 < m->indices.size(); t += 3) std::swap(m->indices[t + 1], m->indices[t + 2]);
        }
    }
    m->UploadChanged();
    return m;
}

}  // namespace Engine
