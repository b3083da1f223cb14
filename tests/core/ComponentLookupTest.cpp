// GetComponent and friends find components through per-type records: exact types, bases
// that have a record (ComponentT layers, marked abstract bases), bases without one (plain
// classes and interfaces, through a cast), derived classes without a layer of their own,
// and copies made by Instantiate.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

struct Hittable {
    virtual ~Hittable() = default;
    virtual int Hits() const = 0;
};

class Shape : public Behaviour {
public:
    TREVANE_COMPONENT_BASE(Shape)
};
class Round : public ComponentT<Round, Shape> {};  // through a marked abstract base
class Plain : public Behaviour {};                 // a base without a record
class Square final : public ComponentT<Square, Plain> {};
class Unit : public ComponentT<Unit>, public Hittable {  // a layer others build on
public:
    int Hits() const override { return 1; }
};
class Boss final : public ComponentT<Boss, Unit> {};
class Minion : public Unit {};  // no layer of its own: a Unit as far as records go

TEST(ComponentLookup, RecordsCastsAndCopies) {
    App app;
    GameObject* a = GameObject::Create("a");
    auto* round = a->AddComponent<Round>();
    auto* square = a->AddComponent<Square>();
    auto* boss = a->AddComponent<Boss>();
    auto* minion = a->AddComponent<Minion>();

    EXPECT_EQ(a->GetComponent<Transform>(), &a->GetTransform());
    EXPECT_EQ(a->GetComponent<Round>(), round);
    EXPECT_EQ(a->GetComponent<Shape>(), round);
    EXPECT_EQ(a->GetComponent<Square>(), square);
    EXPECT_EQ(a->GetComponent<Plain>(), square);
    EXPECT_EQ(a->GetComponent<Boss>(), boss);
    EXPECT_EQ(a->GetComponent<Unit>(), boss) << "the first Unit in order";
    EXPECT_EQ(a->GetComponent<Minion>(), minion);
    EXPECT_EQ(a->GetComponent<Hittable>(), boss);
    std::vector<Unit*> units;
    a->GetComponents(units);
    EXPECT_EQ(units, (std::vector<Unit*>{boss, minion}));
    std::vector<Behaviour*> behaviours;
    a->GetComponents(behaviours);
    EXPECT_EQ(behaviours.size(), 4u);

    GameObject* b = GameObject::Create("b");
    EXPECT_EQ(b->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(b->GetComponent<Unit>(), nullptr);
    EXPECT_EQ(b->GetComponent<Hittable>(), nullptr);

    GameObject* copy = Instantiate(*a);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<Shape>(), nullptr);
    EXPECT_NE(copy->GetComponent<Shape>(), round);
    EXPECT_EQ(&copy->GetComponent<Boss>()->GetGameObject(), copy);
    EXPECT_EQ(copy->GetComponent<Unit>(), copy->GetComponent<Boss>());
    DestroyImmediate(round);
    EXPECT_EQ(a->GetComponent<Shape>(), nullptr);
}

}  // namespace
