// Buttons and toggles: clicks, the interactable switch, state tints, change notifications.
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

namespace UiTest {
namespace {

// Drives buttons and toggles with simulated touches and checks the callbacks, states and tints
// that result. Each test builds its widget on a new canvas, steps a frame, and then touches (400,
// 300), where an image made without an offset is centred. Changes to the widget are made between
// touches, so each expectation covers the total effect so far.
class ButtonToggleTest : public UiFixture {
protected:
    Button* MakeButton(const char* name, int* clicks) {
        Image* image = MakeImage(name, MakeCanvas()->GetTransform(), {200, 100});
        Button* button = image->GetGameObject().AddComponent<Button>();
        // The action keeps the raw pointer, so the caller's counter has to stay alive for as long
        // as the button can be clicked.
        button->onClick.Add([clicks] { ++*clicks; });
        return button;
    }
};

TEST_F(ButtonToggleTest, ClickRunsTheActionsUnlessTheButtonIsNotInteractable) {
    int clicks = 0;
    Button* button = MakeButton("Play", &clicks);
    Step();
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    Tap({400, 300});
    // Press() involves no pointer, so this shows that the interactable flag also blocks direct
    // calls.
    button->Press();
    EXPECT_EQ(clicks, 1);

    // A group above switching interaction off has the same effect; the touch is still taken
    // (nothing behind the button gets it).
    button->interactable = true;
    CanvasGroup* group = button->GetTransform().Parent()->GetGameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Tap({400, 300});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonToggleTest, TintShowsPressedAndDisabledStatesWithoutTouchingTheColour) {
    int clicks = 0;
    Button* button = MakeButton("Shop", &clicks);
    Image* image = button->GetComponent<Image>();
    image->color = Color{1.0f, 0.5f, 0.0f, 1.0f};
    Step();
    EXPECT_EQ(image->StateTint(), button->colors.normalColor);
    // Press and release are pushed in separate frames so that the pressed tint can be observed
    // between them.
    Push(0, {400, 300}, PointerPhase::Began);
    Step();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->StateTint(), button->colors.pressedColor);
    Push(0, {400, 300}, PointerPhase::Ended);
    Step();
    EXPECT_EQ(image->StateTint(), button->colors.normalColor);
    button->interactable = false;
    Step();
    EXPECT_EQ(image->StateTint(), button->colors.disabledColor);
    EXPECT_EQ(image->color, (Color{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(image->DrawColor(1.0f), image->color * button->colors.disabledColor);
}

TEST_F(ButtonToggleTest, ToggleFlipsOnClickAndReportsEveryChangeOnce) {
    Canvas* canvas = MakeCanvas();
    Image* box = MakeImage("Vibration", canvas->GetTransform(), {60, 60});
    Image* check = MakeImage("Check", box->GetTransform(), {40, 40});
    // The check mark lies over the middle of the box; taking it out of hit testing leaves the box
    // itself as the target.
    check->raycastTarget = false;
    Toggle* toggle = box->GetGameObject().AddComponent<Toggle>();
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    Step();
    EXPECT_TRUE(toggle->IsOn());

    Tap({400, 300});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->Enabled());
    toggle->SetIsOn(false);  // no change: no notification
    toggle->SetIsOn(true);
    EXPECT_TRUE(check->Enabled());
    toggle->SetIsOnWithoutNotify(false);
    toggle->interactable = false;
    Tap({400, 300});
    // The first tap reports false and SetIsOn(true) reports true. The repeated value, the silent
    // setter and the blocked tap add nothing; had that last tap flipped the toggle, it would end
    // up on.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(toggle->IsOn());
}

}  // namespace
}  // namespace UiTest
