// Ref handles and deep-copy instantiation.
#include <gtest/gtest.h>

#include "engine/core/ActionList.h"
#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

// Small trees of Targets and Linkers are built, live or as templates, then destroyed or copied
// with Instantiate, and the handles are compared by address to see what they now reach. A handle
// into the copied tree must lead to the matching part of the copy, while one pointing outside
// keeps its target. Target counts its Awake calls and hits, which shows whether a component was
// awoken and which one an action reached.
class Target : public ComponentT<Target> {
public:
    int hits = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
    void Hit(int n) { hits += n; }
};

// Holds one link of each sort that copying has to deal with: to its own object, to a component and
// a Transform on a child, to something outside the tree, inside a vector, and inside an action
// list.
class Linker : public ComponentT<Linker> {
public:
    Ref<GameObject> self;
    Ref<Target> sibling;  // on a child inside the tree
    Ref<Transform> childTransform;
    Ref<Target> outside;  // outside the tree: must be kept
    std::vector<Ref<GameObject>> list;
    ActionList onUse;
    bool siblingWasCopyAtAwake = false;
    // Runs during Instantiate and notes what the handle reached at that moment. A handle still
    // aimed at the template's child would give false, and so would an empty one, which the first
    // test keeps from being followed.
    void Awake() override { siblingWasCopyAtAwake = sibling && !sibling->GetGameObject().IsTemplate(); }
};

class RefInstantiateTest : public ::testing::Test {
protected:
    App app;
};

TEST_F(RefInstantiateTest, RefTurnsToNoneWhenTargetIsDestroyed) {
    GameObject* a = GameObject::Create("a");
    Target* t = a->AddComponent<Target>();
    Ref<GameObject> ra(a);
    Ref<Target> rt(t);
    Ref<Component> rc = rt;  // derived to base
    EXPECT_EQ(ra.Get(), a);
    // A cast back to the true kind gives the same component. A cast to an unrelated kind gives
    // none instead of a wrongly typed pointer.
    EXPECT_EQ(RefCast<Target>(rc).Get(), t);
    EXPECT_EQ(RefCast<Transform>(rc).Get(), nullptr);

    Destroy(a);
    EXPECT_TRUE(ra) << "deferred destruction keeps the object until the end of the frame";
    app.Step(0.01f);
    EXPECT_FALSE(ra);
    EXPECT_TRUE(ra == nullptr);
    EXPECT_EQ(rt.Get(), nullptr);
    EXPECT_EQ(rc.Get(), nullptr);
    // Get returns null by now, but the handle still knows that it was once given a target.
    EXPECT_TRUE(ra.WasSet());

    // A new object reusing the slot is not reachable through the old handle.
    GameObject* b = GameObject::Create("b");
    EXPECT_EQ(ra.Get(), nullptr);
    EXPECT_NE(ra, Ref<GameObject>(b));
}

TEST_F(RefInstantiateTest, RefsFromAnEarlierAppStayNone) {
    Ref<GameObject> old;
    {
        Log::Capture quiet;  // a nested App is reported as unusual
        App other;           // it becomes current, then hands back
        // The handle outlives the App that owns its object, which ends with this block.
        old = GameObject::Create("x");
        EXPECT_TRUE(old);
    }
    // Gives new objects the chance to land in the slot the old handle names. A handle that checked
    // its slot alone could then come back to life.
    for (int i = 0; i < 4; ++i) GameObject::Create("y");
    EXPECT_FALSE(old);
}

TEST_F(RefInstantiateTest, InstantiateRepointsInternalRefsAndKeepsExternalOnes) {
    GameObject* external = GameObject::Create("external");
    Target* outsideTarget = external->AddComponent<Target>();

    GameObject* templ = Templates::Create("enemy");
    // Parenting under a template makes the child part of it, so the Target added next is not
    // awoken.
    GameObject* child = GameObject::Create("weapon", &templ->GetTransform());
    Target* childTarget = child->AddComponent<Target>();
    auto* linker = templ->AddComponent<Linker>();
    linker->self = templ;
    linker->sibling = childTarget;
    linker->childTransform = &child->GetTransform();
    linker->outside = outsideTarget;
    linker->list = {templ, child, external};
    // The amounts differ so that the hits show who was called. Invoking the copy's list gives the
    // copied child 1, leaves the template's child at 0 and gives the outside target 10.
    linker->onUse.Add(childTarget, &Target::Hit, 1);
    linker->onUse.Add(outsideTarget, &Target::Hit, 10);
    EXPECT_EQ(childTarget->awakes, 0) << "template components are not awoken";

    GameObject* copy = Instantiate(*templ, Vector3{1, 2, 3}, Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    auto* cl = copy->GetComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    // Find is checked before it is followed, so a missing child ends in the assertion below and
    // not in a crash.
    GameObject* copyChild =
        copy->GetTransform().Find("weapon") ? &copy->GetTransform().Find("weapon")->GetGameObject() : nullptr;
    ASSERT_NE(copyChild, nullptr);
    Target* copyTarget = copyChild->GetComponent<Target>();

    EXPECT_EQ(cl->self.Get(), copy);
    EXPECT_EQ(cl->sibling.Get(), copyTarget);
    EXPECT_EQ(cl->childTransform.Get(), &copyChild->GetTransform());
    EXPECT_EQ(cl->outside.Get(), outsideTarget);
    ASSERT_EQ(cl->list.size(), 3u);
    EXPECT_EQ(cl->list[0].Get(), copy);
    EXPECT_EQ(cl->list[1].Get(), copyChild);
    EXPECT_EQ(cl->list[2].Get(), external);
    // The template itself is untouched.
    EXPECT_EQ(linker->sibling.Get(), childTarget);

    cl->onUse.Invoke();
    EXPECT_EQ(copyTarget->hits, 1);
    EXPECT_EQ(childTarget->hits, 0);
    EXPECT_EQ(outsideTarget->hits, 10);

    // Copies are live and awoken; the template stays inert.
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_TRUE(templ->IsTemplate());
    EXPECT_FALSE(templ->ActiveInHierarchy());
    EXPECT_EQ(copyTarget->awakes, 1);
    EXPECT_TRUE(cl->siblingWasCopyAtAwake) << "Refs are re-pointed before any Awake runs";
    EXPECT_EQ(copy->GetTransform().Position(), (Vector3{1, 2, 3}));
}

TEST_F(RefInstantiateTest, InstantiateUnderParentAndComponentOverload) {
    GameObject* templ = Templates::Create("t");
    templ->GetTransform().SetLocalPosition({0, 1, 0});
    Target* t = templ->AddComponent<Target>();
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform().SetPosition({10, 0, 0});

    // Passing a component copies its whole object and returns the matching component of the copy.
    // With a parent but no position, the template's local offset is kept: (0, 1, 0) under (10, 0,
    // 0) gives (10, 1, 0) in the world.
    Target* copy = Instantiate(*t, &parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, t);
    EXPECT_EQ(copy->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(copy->GetTransform().LocalPosition(), (Vector3{0, 1, 0}));
    EXPECT_EQ(copy->GetTransform().Position(), (Vector3{10, 1, 0}));

    // Here the position is meant in world space. Taken as local to the parent at x = 10 it would
    // give x = 15, but 5 is expected. The turn of 90 degrees about y swings forward from +z to +x,
    // and the tolerance absorbs rounding.
    GameObject* placed = Instantiate(*templ, Vector3{5, 5, 5}, Quaternion::Euler(0, 90, 0), &parent->GetTransform());
    EXPECT_NEAR(placed->GetTransform().Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(placed->GetTransform().Forward().x, 1.0f, 1e-5f);
}

TEST_F(RefInstantiateTest, InactiveTemplatePartStaysInactiveInCopy) {
    GameObject* templ = Templates::Create("t");
    GameObject* hidden = GameObject::Create("hidden", &templ->GetTransform());
    hidden->SetActive(false);
    Target* ht = hidden->AddComponent<Target>();
    GameObject* copy = Instantiate(*templ);
    // The template has a single child, so index 0 is the copy of "hidden".
    GameObject& copyHidden = copy->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_FALSE(copyHidden.ActiveSelf());
    EXPECT_EQ(copyHidden.GetComponent<Target>()->awakes, 0);
    EXPECT_EQ(ht->awakes, 0);
    // The first activation supplies the Awake that the copying held back, since this part was
    // inactive in its own right.
    copyHidden.SetActive(true);
    EXPECT_EQ(copyHidden.GetComponent<Target>()->awakes, 1);
}

TEST_F(RefInstantiateTest, InstantiatingADestroyedOriginalLogsAndReturnsNull) {
    GameObject* live = GameObject::Create("live");
    Ref<GameObject> keep(live);
    DestroyImmediate(live);
    // Begins after the destruction, so the one error counted is the one from Instantiate.
    Log::Capture cap;
    // The memory is kept until the end of the frame, so the stale pointer is still readable.
    EXPECT_EQ(Instantiate(*live), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error), 1u);
}

}  // namespace
