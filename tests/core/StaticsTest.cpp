// Statics and InstanceSlot: a store's reset runs when the last App goes (not a nested one),
// once per registration; a slot reads as none once its instance is destroyed, withdraws
// only its own instance, holds an interface, and is empty for the next App.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/App.h"
#include "engine/core/Assert.h"
#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

#if !GTEST_HAS_DEATH_TEST && defined(NDEBUG)
// No death tests in the browser build: a release build runs the statement, as gtest's does.
#define EXPECT_DEBUG_DEATH(statement, regex) statement
#endif

namespace {

struct Counter {
    static int& Value() {
        static int value = 0;
        static const bool owned = Engine::Statics::Register(&Counter::ResetStatics);
        (void)owned;
        return value;
    }
    static void ResetStatics() {
        Value() = 0;
        ++resets;
    }
    static inline int resets = 0;
};

class Speaker {
public:
    virtual int Volume() const = 0;

protected:
    ~Speaker() = default;
};

class Single : public Engine::ComponentT<Single>, public Speaker {
public:
    int Volume() const override { return 11; }
};

TEST(Statics, TheLastAppResetsEveryRegisteredStoreOnce) {
    std::optional<Engine::App> outer;
    outer.emplace();
    Counter::Value() = 5;
    const int before = Counter::resets;
    {
        Engine::App nested;  // a nested App ends without touching the outer run's stores
    }
    EXPECT_EQ(Counter::Value(), 5);
    EXPECT_EQ(Counter::resets, before);
    outer.reset();
    EXPECT_EQ(Counter::Value(), 0);
    EXPECT_EQ(Counter::resets, before + 1) << "registered once, however often it was used";
}

TEST(InstanceSlot, HoldsAHandleWithdrawsOnlyItsOwnAndEmptiesWithTheApp) {
    static Engine::InstanceSlot<Single> slot;
    static Engine::InstanceSlot<Speaker> speaker;
    std::optional<Engine::App> app;
    app.emplace();
    Single* first = Engine::GameObject::Create("first")->AddComponent<Single>();
    Single* second = Engine::GameObject::Create("second")->AddComponent<Single>();
    EXPECT_EQ(slot.Get(), nullptr);
    slot.Set(first);
    speaker.Set(first);
    EXPECT_EQ(slot.Get(), first);
    ASSERT_NE(speaker.Get(), nullptr);
    EXPECT_EQ(speaker.Get()->Volume(), 11);

    slot.ClearIf(second);
    EXPECT_EQ(slot.Get(), first) << "another instance cannot withdraw the published one";
    Engine::DestroyImmediate(&first->GetGameObject());
    EXPECT_EQ(slot.Get(), nullptr) << "a destroyed instance reads as none";
    EXPECT_EQ(speaker.Get(), nullptr);

    slot.Set(second);
    speaker.Set(second);
    app.reset();
    app.emplace();
    EXPECT_TRUE(slot.Empty());
    EXPECT_TRUE(speaker.Empty());
    app.reset();
}

// A programmer error says where, what and how to mend the call; debug builds stop there.
TEST(TrevaneAssert, NamesTheConditionAndHowToFixTheCall) {
    EXPECT_TRUE(TREVANE_ASSERT(2 + 2 == 4, "never shown"));
    Engine::Log::Capture log;
    bool held = true;
    EXPECT_DEBUG_DEATH(held = TREVANE_ASSERT(2 + 2 == 5, "add the numbers again"),
                       "Fix the call: add the numbers again");
#ifdef NDEBUG
    EXPECT_FALSE(held);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "tests/core/StaticsTest.cpp:"), 1u)
        << "a path from the checkout's top";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "'2 + 2 == 5' does not hold. Fix the call: add the numbers again"),
              1u);
#endif
}

// An interface slot takes engine objects only: anything else is refused with the fix.
TEST(TrevaneAssert, AnInterfaceSlotRefusesWhatIsNoEngineObject) {
    struct Loose : Speaker {
        int Volume() const override { return 1; }
    };
    static Engine::InstanceSlot<Speaker> speaker;
    Engine::App app;
    Loose loose;
    Engine::Log::Capture log;
    EXPECT_DEBUG_DEATH(speaker.Set(&loose), "publish an engine object");
#ifdef NDEBUG
    EXPECT_EQ(speaker.Get(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "publish an engine object (a component)"), 1u);
#endif
}

}  // namespace
