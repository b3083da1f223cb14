// Transform hierarchy: world pose through parents, re-parenting, versions, cycles.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    App app;
    Transform& parent = GameObject::Create("parent")->GetTransform();
    Transform& child = GameObject::Create("child")->GetTransform();
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));  // +z turns to +x
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
    child.SetPosition({10, 0, -4});
    ExpectNear(child.LocalPosition(), {2, 0, 0});  // the parent's +x points to world -z
}

TEST_F(TransformTest, ReparentKeepsWorldPoseUnlessAskedNotTo) {
    parent.SetPosition({5, 0, 0});
    child.SetPosition({1, 2, 3});
    child.SetParent(&parent);
    ExpectNear(child.Position(), {1, 2, 3});
    ExpectNear(child.LocalPosition(), {-4, 2, 3});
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
    EXPECT_EQ(child.Version(), v);

    Log::Capture cap;
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error), 1u);
}

TEST_F(TransformTest, FindBySiblingPathAndOrder) {
    GameObject* a = GameObject::Create("a", &parent);
    GameObject* b = GameObject::Create("b", &parent);
    GameObject::Create("leaf", &b->GetTransform());
    EXPECT_EQ(parent.Find("b/leaf")->GetGameObject().Name(), "leaf");
    EXPECT_EQ(parent.Find("b/none"), nullptr);
    b->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &b->GetTransform());
    EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDeactivates) {
    parent.GetGameObject().SetActive(false);
    EXPECT_TRUE(child.GetGameObject().ActiveInHierarchy());
    child.SetParent(&parent);
    EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

}  // namespace
