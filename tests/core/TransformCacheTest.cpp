// The cached world matrix and rotation follow every change on the parent chain: a random
// run of pose changes and re-parentings, checked against the chain multiplied out anew.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

// Checks the transforms' cached world matrix and rotation against values worked out from the local
// poses alone. The two helpers recurse up to the root and multiply parent by local, and the test
// applies 400 random changes to twelve nodes, comparing every node after each one. The fixed seed
// lets a failing step be repeated.
Matrix4x4 Uncached(const Transform& t) {
    const Matrix4x4 local = Matrix4x4::TRSUnit(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    return t.Parent() ? Uncached(*t.Parent()) * local : local;
}

// Uses the local rotations only, so scale on the chain has no influence on the result.
Quaternion UncachedRotation(const Transform& t) {
    return t.Parent() ? UncachedRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

TEST(TransformCache, FollowsEveryChangeOnTheChain) {
    App app;
    std::mt19937 rng(3);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    std::vector<Transform*> nodes;
    for (int i = 0; i < 12; ++i) {
        // Picks among the nodes made so far, so all twelve start as one tree under the first.
        Transform* parent = i == 0 ? nullptr : nodes[static_cast<std::size_t>(rng() % nodes.size())];
        nodes.push_back(&GameObject::Create("n", parent)->GetTransform());
    }
    for (int step = 0; step < 400; ++step) {
        Transform& t = *nodes[rng() % nodes.size()];
        switch (rng() % 6) {
            case 0: t.SetLocalPosition({uni(-5, 5), uni(-5, 5), uni(-5, 5)}); break;
            case 1: t.SetLocalRotation(Quaternion::Euler(uni(0, 360), uni(0, 360), uni(0, 360))); break;
            case 2: t.SetLocalScale({uni(0.5f, 2), uni(0.5f, 2), uni(0.5f, 2)}); break;
            case 3: t.SetPosition({uni(-5, 5), uni(-5, 5), uni(-5, 5)}); break;
            case 4: t.SetRotation(Quaternion::Euler(uni(0, 360), uni(0, 360), uni(0, 360))); break;
            default: {
                Transform* p = nodes[rng() % nodes.size()];
                // Hanging t under one of its own descendants would close a loop, so in that case t
                // becomes a root instead.
                t.SetParent(p->IsChildOf(t) ? nullptr : p, rng() % 2 == 0);
                break;
            }
        }
        // Read a few (so some caches are warm and some stale), then check all.
        for (int k = 0; k < 3; ++k) (void)nodes[rng() % nodes.size()]->LocalToWorldMatrix();
        for (Transform* n : nodes) {
            const Matrix4x4 cached = n->LocalToWorldMatrix();
            const Matrix4x4 fresh = Uncached(*n);
            // Equality is exact on purpose: the cached path has to multiply in the same order as
            // the helper, since another grouping of float products may differ in the last bits.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) ASSERT_EQ(cached(r, c), fresh(r, c)) << "step " << step;
            const Quaternion q = n->Rotation(), u = UncachedRotation(*n);
            ASSERT_EQ(q.x, u.x);
            ASSERT_EQ(q.y, u.y);
            ASSERT_EQ(q.z, u.z);
            ASSERT_EQ(q.w, u.w);
        }
    }
}

}  // namespace
