// HapticAnchor: designer-named effects, their bounds and the timed fallback.

#include "HapticTestPhone.h"

#include "kit/HapticAnchor.h"

#include "engine/core/GameObject.h"

namespace {

using namespace HapticTesting;
using Engine::JavaValue;
using Olvesk::GameKit::HapticAnchor;
using Olvesk::GameKit::ImpactStyle;
using Effects = Olvesk::GameKit::Haptic::PredefinedEffect::Effects;

// Checks how an effect picked by name or index on a HapticAnchor turns into calls on a simulated
// phone. SetUp fills the anchor with three entries, each test picks an API level through UsePhone,
// activates an effect and then reads the recorded calls. At level 29 the predefined effect is
// played; at 28 the entry's own milliseconds and amplitude are sent instead.
class HapticAnchorTest : public HapticFixture {
protected:
    void SetUp() override {
        HapticFixture::SetUp();
        anchor = Engine::GameObject::Create("Buttons")->AddComponent<HapticAnchor>();
        HapticAnchor::Effect soft;
        soft.name = "soft";
        soft.predefinedEffect = Effects::Click;
        // The fraction shows that the time is cut, not rounded: 15.9 must arrive as 15.
        soft.ms = 15.9f;
        soft.amplitude = 40;
        HapticAnchor::Effect hard;
        hard.name = "hard";
        hard.predefinedEffect = Effects::HeavyClick;
        hard.ms = 30.0f;
        hard.amplitude = 200;
        // The amplitude of 99 is its mark: if the last match won, the fallback test would see 99
        // instead of 40.
        HapticAnchor::Effect shadow = soft;  // a later entry with the same name is never chosen
        shadow.amplitude = 99;
        anchor->effects = {soft, hard, shadow};
    }

    HapticAnchor* anchor = nullptr;
};

TEST_F(HapticAnchorTest, NewEntriesHaveTheEditorDefaults) {
    const HapticAnchor::Effect e;
    EXPECT_EQ(e.Name(), "");
    EXPECT_EQ(e.PredefinedEffect(), Effects::Tick);
    EXPECT_FLOAT_EQ(e.MS(), 10.0f);
    EXPECT_EQ(e.Amplitude(), 30);
    EXPECT_EQ(e.IosFeedback(), ImpactStyle::Light);
    EXPECT_TRUE(Engine::GameObject::Create("Empty")->AddComponent<HapticAnchor>()->effects.empty());
}

TEST_F(HapticAnchorTest, UnknownIndicesAndNamesDoNothing) {
    UsePhone({.api = 30});
    anchor->ActivateEffect(-1);
    anchor->ActivateEffect(3);  // the number of effects
    // Names are matched with their case, so "Soft" does not find "soft".
    anchor->ActivateEffect("Soft");
    anchor->ActivateEffect("");
    EXPECT_TRUE(fake.Calls().empty());
}

TEST_F(HapticAnchorTest, OlderDevicesPlayTheTimedFallbackWithWholeMilliseconds) {
    UsePhone({.api = 28});
    anchor->ActivateEffect("soft");
    EXPECT_EQ(ArgsOf("createOneShot"), (std::vector<JavaValue>{std::int64_t{15}, std::int32_t{40}}));
    EXPECT_EQ(fake.CountCalls("createPredefined"), 0);

    anchor->ActivateEffect(1);
    // Index 1 is "hard". The second argument of ArgsOf counts from 0, so this reads the second
    // one-shot, after the one made for "soft".
    EXPECT_EQ(ArgsOf("createOneShot", 1), (std::vector<JavaValue>{std::int64_t{30}, std::int32_t{200}}));
}

TEST_F(HapticAnchorTest, NewerDevicesPlayThePredefinedEffect) {
    UsePhone({.api = 29});
    anchor->ActivateEffect("hard");
    // 5 is the value Android gives its heavy click effect; the entry's 30 ms and amplitude of 200
    // are not used here.
    EXPECT_EQ(ArgsOf("createPredefined"), (std::vector<JavaValue>{std::int32_t{5}}));
    EXPECT_EQ(fake.CountCalls("createOneShot"), 0);
}

}  // namespace
