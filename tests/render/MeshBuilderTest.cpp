// Primitive meshes and merging.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color32.h"
#include "engine/render/MeshBuilder.h"

using namespace Engine;

namespace {

// Checks generated primitives, merged meshes and the refresh after an edit by walking their vertex
// and index arrays. ExpectNear compares two vectors axis by axis, with the label shown on failure,
// and serves for sizes, corners and normals. The triangle loops read indices in threes and use one
// winding rule: the cross product of two edges must not point along the normal.
void ExpectNear(Vector3 a, Vector3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST(MeshBuilderTest, PrimitivesAreClosedWellFormedAndFaceOutward) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vector3 size;
    };
    // The last column is the full extent: a radius of 0.5 gives a width of 1, and the capsule's
    // height of 3 includes its caps.
    const Case cases[] = {
        {"box", MeshBuilder::Box({2, 1, 3}), {2, 1, 3}},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2.0f, 12), {1, 2, 1}},
        {"cone", MeshBuilder::Cone(1.0f, 2.0f, 12), {2, 2, 2}},
        {"sphere", MeshBuilder::Sphere(1.0f, 16, 8), {2, 2, 2}},
        {"capsule", MeshBuilder::Capsule(0.5f, 3.0f, 12, 4), {1, 3, 1}},
        {"plane", MeshBuilder::Plane(4, 2), {4, 0, 2}},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        ASSERT_TRUE(m.IsValid()) << c.name;
        ASSERT_GT(m.TriangleCount(), 0u) << c.name;
        ExpectNear(m.GetBounds().center, {0, 0, 0}, 1e-4f, c.name);
        ExpectNear(m.GetBounds().Size(), c.size, 1e-3f, c.name);
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const MeshVertex& a = m.vertices[m.indices[t]];
            const MeshVertex& b = m.vertices[m.indices[t + 1]];
            const MeshVertex& d = m.vertices[m.indices[t + 2]];
            const Vector3 centroid = (a.position + b.position + d.position) / 3.0f;
            const Vector3 n = (a.normal + b.normal + d.normal).Normalized();
            // Outward: the normal points away from the centre (the plane's "centre" is below it).
            const Vector3 from = c.size.y == 0.0f ? centroid - Vector3{0, -1, 0} : centroid;
            EXPECT_GT(Vector3::Dot(n, from), 0.0f) << c.name << " triangle " << t / 3;
            // Front faces wind counter-clockwise for a viewer on the normal's side (left-handed).
            const Vector3 cross = Vector3::Cross(b.position - a.position, d.position - a.position);
            // Zero is allowed, so a triangle without area, whose cross product vanishes, does not
            // fail.
            EXPECT_LE(Vector3::Dot(cross, n), 0.0f) << c.name << " triangle " << t / 3;
        }
        for (const MeshVertex& v : m.vertices) EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f) << c.name;
    }
}

TEST(MeshBuilderTest, CapsuleNeverShorterThanItsCaps) {
    auto m = MeshBuilder::Capsule(1.0f, 0.5f);
    // Two caps of radius 1 already need a height of 2, so the requested 0.5 is raised to that.
    ExpectNear(m->GetBounds().Size(), {2, 2, 2}, 1e-3f, "capsule clamped to a sphere");
}

TEST(MeshBuilderTest, CombinePlacesColoursAndScalesParts) {
    auto box = MeshBuilder::Box();
    auto ball = MeshBuilder::Sphere(0.5f, 8, 4);
    const MeshPart parts[] = {
        {box.get(), {0, 0.5f, 0}, Quaternion::Identity(), {4, 1, 2}, Color::Red()},
        {ball.get(), {0, 2, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1}, Color::Blue()},
        {nullptr, {9, 9, 9}},  // skipped
    };
    auto merged = MeshBuilder::Combine(parts, "Tower");
    ASSERT_TRUE(merged->IsValid());
    // The null part must add neither vertices nor indices.
    EXPECT_EQ(merged->vertices.size(), box->vertices.size() + ball->vertices.size());
    EXPECT_EQ(merged->indices.size(), box->indices.size() + ball->indices.size());
    // The box reaches from (-2, 0, -1) to (2, 1, 1) after scaling and moving. The ball, centred at
    // y = 2 with radius 0.5, raises the top to 2.5.
    ExpectNear(merged->GetBounds().Min(), {-2, 0, -1}, 1e-4f, "min");
    ExpectNear(merged->GetBounds().Max(), {2, 2.5f, 1}, 1e-3f, "max");
    // Parts are appended in order, so the first vertex belongs to the red box and the last to the
    // blue ball.
    EXPECT_EQ(Color32::FromRGBA(merged->vertices.front().rgba), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color32::FromRGBA(merged->vertices.back().rgba), Color32(0, 0, 255, 255));
    // Normals stay perpendicular under uneven scale: the box's +x face still points along +x.
    for (size_t i = 0; i < box->vertices.size(); ++i) {
        // The box comes first in the merged mesh, so index i means the same vertex in both. The
        // normal must have length 1 even though x was scaled by 4.
        if (box->vertices[i].normal.x > 0.5f) ExpectNear(merged->vertices[i].normal, {1, 0, 0}, 1e-5f, "normal");
    }
}

TEST(MeshBuilderTest, CombineWithAMirroredPartKeepsTrianglesFrontFacing) {
    auto box = MeshBuilder::Box();
    // A scale of -1 on one axis reverses the winding of each triangle, so Combine has to swap the
    // index order back or the faces would point inward.
    const MeshPart parts[] = {{box.get(), {0, 0, 0}, Quaternion::Identity(), {-1, 1, 1}, Color::White()}};
    auto m = MeshBuilder::Combine(parts);
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        const MeshVertex& a = m->vertices[m->indices[t]];
        const MeshVertex& b = m->vertices[m->indices[t + 1]];
        const MeshVertex& c = m->vertices[m->indices[t + 2]];
        EXPECT_LE(Vector3::Dot(Vector3::Cross(b.position - a.position, c.position - a.position), a.normal), 0.0f);
    }
}

TEST(MeshBuilderTest, UploadChangedBumpsVersionAndRefreshesBounds) {
    auto m = MeshBuilder::Box();
    const uint32_t v = m->Version();
    // Writing positions directly leaves the stored bounds at the old size until UploadChanged
    // recomputes them.
    for (MeshVertex& vert : m->vertices) vert.position = vert.position * 2.0f;
    m->UploadChanged();
    // Only a difference is required, not a particular step, since the version serves to tell that
    // the data changed.
    EXPECT_NE(m->Version(), v);
    ExpectNear(m->GetBounds().Size(), {2, 2, 2}, 1e-5f, "size");
    // The index points past the last vertex and also leaves an incomplete triangle at the end.
    m->indices.push_back(9999);
    EXPECT_FALSE(m->IsValid());
}

}  // namespace
