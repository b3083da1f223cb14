// Transform hierarchy: world pose through parents, re-parenting, versions, cycles.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

// Checks transforms for world and local poses, re-parenting, sibling order, activity and the
// version numbers that reveal changes. The fixture gives most tests two unconnected objects, which
// they link as needed; poses are compared here with a tolerance of 1e-4 per axis. The large
// version test instead applies random operations to 24 transforms and keeps its own record of
// which should have changed, comparing it with Version and ChangedSince on every read.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    App app;
    // Bound after app has been built, since members initialise in declaration order and the
    // objects are created in that app.
    Transform& parent = GameObject::Create("parent")->GetTransform();
    Transform& child = GameObject::Create("child")->GetTransform();
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));  // +z turns to +x
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    // Scale first, then rotation, then position: (0,0,1) becomes (0,0,2), turns to (2,0,0) and is
    // moved by 10 to (12,0,0).
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
    child.SetPosition({10, 0, -4});
    // The offset from the parent is (0,0,-4), which is 4 along the parent's +x. Divided by the
    // scale of 2, it is 2.
    ExpectNear(child.LocalPosition(), {2, 0, 0});  // the parent's +x points to world -z
}

TEST_F(TransformTest, ReparentKeepsWorldPoseUnlessAskedNotTo) {
    parent.SetPosition({5, 0, 0});
    child.SetPosition({1, 2, 3});
    child.SetParent(&parent);
    ExpectNear(child.Position(), {1, 2, 3});
    // The world pose is kept, so the local x becomes 1 - 5 = -4.
    ExpectNear(child.LocalPosition(), {-4, 2, 3});
    // With false the local values are kept instead, so the child jumps to world (-4,2,3).
    child.SetParent(nullptr, false);
    ExpectNear(child.Position(), {-4, 2, 3});
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(TransformTest, VersionChangesWithAncestorsAndCyclesAreRefused) {
    child.SetParent(&parent);
    auto v = child.Version();
    parent.SetLocalPosition({0, 1, 0});
    EXPECT_NE(child.Version(), v);
    v = child.Version();
    // Reading a version doesn't change it.
    EXPECT_EQ(child.Version(), v);

    Log::Capture cap;
    // The child already hangs under this parent, so the call would close a loop. It is refused
    // with one error and the parent stays a root.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error), 1u);
}

// Against a model: a transform's version must change exactly when it or a transform on
// its current parent chain was changed (pose, parent, child order) since it was last
// read, across random moves, re-parenting, sibling shuffles and reads.
TEST(TransformVersion, ChangesExactlyWhenTheChainChangedSinceTheLastRead) {
    App app;
    constexpr int kCount = 24;
    std::vector<Transform*> t;
    for (int i = 0; i < kCount; ++i) t.push_back(&GameObject::Create("t")->GetTransform());
    std::vector<std::uint64_t> seen(kCount);
    std::vector<bool> dirty(kCount, false);
    // A first read of all transforms gives the model its baseline, with nothing marked as changed.
    for (int i = 0; i < kCount; ++i) seen[i] = t[i]->Version();

    // The root has to be marked too, so this relies on IsChildOf being true for a transform and
    // itself. The self-parenting check in case 1 relies on the same.
    auto markSubtree = [&](Transform* root) {
        for (int i = 0; i < kCount; ++i)
            if (t[i]->IsChildOf(*root)) dirty[i] = true;
    };
    // The fixed seed repeats the same sequence on every run, so a reported step number can be
    // reached again.
    std::mt19937 rng(12345);
    auto pick = [&] { return static_cast<int>(rng() % kCount); };
    for (int step = 0; step < 4000; ++step) {
        const int a = pick();
        // Values 0 to 2 change something and 3 to 5 read, so about half of the steps are checks.
        switch (rng() % 6) {
            case 0:
                t[a]->SetLocalPosition({static_cast<float>(step), 0, 0});
                markSubtree(t[a]);
                break;
            case 1: {
                // One time in four the transform is detached to become a root.
                Transform* p = (rng() % 4 == 0) ? nullptr : t[pick()];
                Transform* old = t[a]->Parent();
                // Keeping the same parent or forming a loop isn't a change, so neither the
                // transform nor the model is touched.
                if (p == old || (p && p->IsChildOf(*t[a]))) break;
                t[a]->SetParent(p);
                // Losing a child changes the old parent's child order, which reaches everything
                // still below it. The moved transform has already left that subtree, so it is
                // marked separately below; with a null new parent, that is its only mark.
                if (old) markSubtree(old);
                if (p) markSubtree(p);
                markSubtree(t[a]);
                break;
            }
            case 2:
                if (Transform* p = t[a]->Parent()) {
                    t[a]->SetAsFirstSibling();
                    // Reordering counts as a change to the parent, so all siblings and their
                    // descendants are marked, even if this one was already first.
                    markSubtree(p);
                }
                break;
            default: {
                const std::uint64_t v = t[a]->Version();
                // Must hold both ways: a version that moved without a change fails just like a
                // change that was missed.
                ASSERT_EQ(v != seen[a], static_cast<bool>(dirty[a])) << "step " << step << " transform " << a;
                ASSERT_EQ(t[a]->ChangedSince(seen[a]), static_cast<bool>(dirty[a])) << "step " << step;
                // Versions may only grow, even when a transform moves to a parent whose chain
                // changed longer ago.
                ASSERT_GE(v, seen[a]);
                seen[a] = v;
                dirty[a] = false;
                EXPECT_EQ(t[a]->Version(), v);
                break;
            }
        }
    }
}

TEST_F(TransformTest, VersionOfNewAndCopiedObjectsFollowsTheirParents) {
    child.SetParent(&parent);
    GameObject* late = GameObject::Create("late", &child.GetTransform());
    Transform& lt = late->GetTransform();
    const auto v = lt.Version();
    EXPECT_EQ(v, child.Version());  // a fresh transform takes its chain's newest change
    parent.SetLocalScale({2, 2, 2});
    EXPECT_TRUE(lt.ChangedSince(v));

    GameObject* copy = Instantiate(parent.GetGameObject());
    // The copy is reached by path, since Instantiate returns only its root.
    Transform& copiedLeaf = *copy->GetTransform().Find("child/late");
    const auto cv = copiedLeaf.Version();
    EXPECT_FALSE(copiedLeaf.ChangedSince(cv));
    lt.SetLocalPosition({1, 0, 0});  // the original moving leaves the copy alone
    EXPECT_FALSE(copiedLeaf.ChangedSince(cv));
    // A move at the copy's root has to reach the leaf two levels below.
    copy->GetTransform().SetLocalPosition({0, 3, 0});
    EXPECT_TRUE(copiedLeaf.ChangedSince(cv));
}

TEST_F(TransformTest, FindBySiblingPathAndOrder) {
    GameObject* a = GameObject::Create("a", &parent);
    GameObject* b = GameObject::Create("b", &parent);
    GameObject::Create("leaf", &b->GetTransform());
    EXPECT_EQ(parent.Find("b/leaf")->GetGameObject().Name(), "leaf");
    EXPECT_EQ(parent.Find("b/none"), nullptr);
    b->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &b->GetTransform());
    // b moved to index 0, which pushes a from 0 to 1.
    EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDeactivates) {
    parent.GetGameObject().SetActive(false);
    EXPECT_TRUE(child.GetGameObject().ActiveInHierarchy());
    child.SetParent(&parent);
    EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
    // Find skips inactive objects, so the child can't be found by name although it still exists.
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

}  // namespace
