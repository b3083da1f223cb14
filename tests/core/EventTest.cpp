// Multicast events and action lists: order, changes during a raise, gone owners/targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"

using namespace Engine;

namespace {

TEST(Event, RaisesInSubscriptionOrderAndEmptyIsHarmless) {
    Event<int, int> e;
    // Raising with no handler added must simply return.
    e.Invoke(1, 2);
    std::vector<std::string> calls;
    e.Add([&](int v, int d) { calls.push_back(std::string("a").append(std::to_string(v + d))); });
    e.Add([&](int v, int) { calls.push_back(std::string("b").append(std::to_string(v))); });
    e.Invoke(3, 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b3"}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, ChangesDuringARaise) {
    Event<> e;
    std::vector<std::string> calls;
    // Both ids are declared ahead of the handlers because the lambdas capture them by reference,
    // and "later" gets its value only after the handler that uses it has been added.
    SubscriptionId self = 0, later = 0;
    self = e.Add([&] {
        calls.push_back("self");
        e.Remove(self);  // unsubscribes from inside its own raise
    });
    e.Add([&] {
        calls.push_back("remover");
        e.Remove(later);
        e.Add([&] { calls.push_back("added"); });
    });
    later = e.Add([&] { calls.push_back("later"); });

    // In the first raise "later" is removed before its turn and is skipped, while the handler
    // added meanwhile has to wait for the next raise.
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "remover"}));
    calls.clear();
    // "remover" runs again here. It removes an id that is already gone, which must do no harm, and
    // adds a second "added" handler, which again waits, so the word appears once.
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "added"}));
}

TEST(Event, HandlerRaisingTheSameEventAgain) {
    Event<int> e;
    std::vector<int> seen;
    e.Add([&](int depth) {
        seen.push_back(depth);
        // The inner raise runs while the outer one is still under way. Depth goes 0, 1, 2 and
        // stops there, as 2 < 2 is false.
        if (depth < 2) e.Invoke(depth + 1);
    });
    e.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(Event, HandlerOfADestroyedOwnerIsNeverCalled) {
    App app;
    struct Listener : ComponentT<Listener> {};
    GameObject* g = GameObject::Create("listener");
    Listener* l = g->AddComponent<Listener>();
    Event<> e;
    int calls = 0;
    // Passing the owner ties the handler to the life of that component.
    e.Add(l, [&] { ++calls; });
    e.Invoke();
    DestroyImmediate(g);
    // The count stays at 1 because the owner is gone, and after this raise the event no longer
    // holds the handler.
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.Count(), 0u);
}

TEST(ActionList, CallsLiveTargetsWithBoundArgumentsAndSkipsGoneOnes) {
    App app;
    struct Door : ComponentT<Door> {
        std::vector<std::string> log;
        void Open(std::string who, int times) { log.push_back(who + std::to_string(times)); }
    };
    Door* d1 = GameObject::Create("d1")->AddComponent<Door>();
    Door* d2 = GameObject::Create("d2")->AddComponent<Door>();
    int plain = 0;
    ActionList list;
    // The arguments are bound now and handed over at Invoke, so "x" and 2 are logged as "x2".
    list.Add(d1, &Door::Open, std::string("x"), 2);
    list.Add(d2, &Door::Open, std::string("y"), 3);
    list.Add([&] { ++plain; });
    // The entry for d2 stays in the list while its target goes. The log of d2 can't be read after
    // this, so the checks look at the other two entries.
    DestroyImmediate(&d2->GetGameObject());
    list.Invoke();
    EXPECT_EQ(d1->log, (std::vector<std::string>{"x2"}));
    EXPECT_EQ(plain, 1);
}

}  // namespace
