// The shop buttons: lock, price and its colour, the blinking marker, buying and selecting.

#include "MenuTestScene.h"
#include "engine/core/Statics.h"

#include <cmath>

namespace MenuTest {
namespace {

using ShopButtons = MenuFixture;

// This is the tint expected when the balance covers the price, equality included: 270 coins are
// enough for a 270 item, and a free item keeps this tint at zero coins.
const Engine::Color kEnough{1.0f, 0.756f, 0.0f, 1.0f};
const Engine::Color kNotEnough{1.0f, 0.3f, 0.0f, 1.0f};

bool Locked(const Trevane::MenuButton* b) { return b->locked->ActiveSelf(); }

TEST_F(ShopButtons, FreshSaveShowsLocksPricesAndColours) {
    GameController::CoinsAdd(300);
    LoadMenu();
    struct Row {
        int id;
        bool locked;
        const char* price;
        Engine::Color colour;
    };
    // With 300 coins, 270 is within reach while 420 and 570 are not. Items 0 and 3 cost nothing
    // and start unlocked, so both sides of the lock and of the colour are covered.
    const Row rows[] = {
        {0, false, "0", kEnough},  {1, true, "270", kEnough},    {2, true, "420", kNotEnough}, {3, false, "0", kEnough},
        {4, true, "270", kEnough}, {5, true, "420", kNotEnough}, {6, true, "570", kNotEnough},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("item " + std::to_string(r.id));
        const Trevane::MenuButton* b = menu.shop[static_cast<std::size_t>(r.id)];
        EXPECT_EQ(Locked(b), r.locked);
        EXPECT_EQ(b->price->text, r.price);
        EXPECT_EQ(b->price->color, r.colour);
    }
}

TEST_F(ShopButtons, ExactBalanceBuysAndRecoloursEveryButtonAtOnce) {
    GameController::CoinsAdd(270);
    LoadMenu();
    Trevane::MenuButton* rifle = menu.shop[1];
    // Item 4 also costs 270 and has to start out affordable, or the colour change checked after
    // the purchase would prove nothing.
    ASSERT_EQ(menu.shop[4]->price->color, kEnough);
    ForgetFeedback();

    menu.weaponButtons[1]->Press();

    EXPECT_EQ(GameController::Coins(), 0);
    EXPECT_TRUE(GameController::IsBought(1));
    EXPECT_FALSE(Locked(rifle));
    EXPECT_EQ(PlayingSound(), "cash");
    // The whole list is compared, so a second vibration from the same press would fail as well.
    EXPECT_EQ(Vibrations(), (std::vector<std::pair<long long, int>>{{10, 10}}));
    EXPECT_EQ(menu.coins->text, "0");
    EXPECT_EQ(menu.shop[4]->price->color, kNotEnough) << "recoloured by the coin event, before any frame";
    EXPECT_EQ(menu.shop[0]->price->color, kEnough) << "a free item stays affordable";
    EXPECT_EQ(menu.gui->SelectedWeapon(), WeaponTypes::None) << "a purchase does not select";

    // The purchase survives a restart of the game.
    Engine::Statics::ResetAll();
    StartFlow();
    EXPECT_TRUE(GameController::IsBought(1));
    EXPECT_EQ(GameController::Coins(), 0);

    // The balance is now 0, so the press below cannot be a purchase; it has to take the path for
    // owned items.
    Frames(1);
    ForgetFeedback();
    menu.weaponButtons[1]->Press();
    EXPECT_EQ(menu.gui->SelectedWeapon(), WeaponTypes::Rifle) << "the next click selects";
    EXPECT_EQ(PlayingSound(), "click");
}

TEST_F(ShopButtons, UnaffordableClickChangesNothingAndIsSilent) {
    // One coin short of 270, the other side of the limit from the exact-balance test.
    GameController::CoinsAdd(269);
    LoadMenu();
    ForgetFeedback();

    menu.boosterButtons[1]->Press();  // Ice, 270

    EXPECT_EQ(GameController::Coins(), 269);
    EXPECT_FALSE(GameController::IsBought(4));
    EXPECT_TRUE(Locked(menu.shop[4]));
    EXPECT_EQ(menu.gui->SelectedBooster(), BoosterTypes::None);
    EXPECT_EQ(PlayingSound(), "");
    EXPECT_TRUE(phone.Calls().empty());
}

TEST_F(ShopButtons, OwnedItemClickRunsTheSelection) {
    LoadMenu();
    ForgetFeedback();
    menu.boosterButtons[0]->Press();  // Fire, owned from the start
    EXPECT_EQ(menu.gui->SelectedBooster(), BoosterTypes::Fire);
    EXPECT_EQ(PlayingSound(), "click");
    EXPECT_FALSE(Vibrations().empty());
    EXPECT_FALSE(Locked(menu.shop[3]));
}

TEST_F(ShopButtons, MarkerBlinksOnLockedAffordableItemsOnly) {
    // 300 coins give one button of each kind: 270 is locked and affordable, 420 is locked and too
    // dear, and item 0 is owned.
    GameController::CoinsAdd(300);
    LoadMenu();
    Trevane::MenuButton* affordable = menu.shop[1];  // 270
    Trevane::MenuButton* tooDear = menu.shop[2];     // 420
    Trevane::MenuButton* owned = menu.shop[0];

    int shownFrames = 0, frames = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // Visible for the second and third quarter of every second.
        const float phase = std::fmod(Engine::Time::GameTime(), 1.0f);
        // Frame times are sums of floats, so a frame close to a switch may fall on either side of
        // it. A phase of 0.26 is skipped, while at 0.28 the marker must be showing.
        if (std::fabs(phase - 0.25f) > 0.02f && std::fabs(phase - 0.75f) > 0.02f) {
            EXPECT_EQ(affordable->notification->ActiveSelf(), phase > 0.25f && phase < 0.75f) << "t " << phase;
        }
        shownFrames += affordable->notification->ActiveSelf() ? 1 : 0;
        ++frames;
        EXPECT_FALSE(tooDear->notification->ActiveSelf());
        EXPECT_FALSE(owned->notification->ActiveSelf());
    }
    // Every frame is counted here, including those skipped near the switches, hence the tolerance:
    // 58 to 62 of the 120 frames may show the marker.
    EXPECT_NEAR(shownFrames, frames / 2, 2) << "equal on and off times";

    // 300 - 100 leaves 200, so the item is still locked but can no longer be afforded.
    GameController::CoinsSpend(100);  // now short of 270
    Frames(1);
    EXPECT_FALSE(affordable->notification->ActiveSelf());
    GameController::CoinsAdd(100);
    // With the balance back at 300 this click buys the item for 270, which takes away the reason
    // to blink although the 30 coins left are not zero.
    affordable->Click();
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_FALSE(affordable->notification->ActiveSelf()) << "an owned item never blinks";
    }
}

TEST_F(ShopButtons, ButtonWithoutAShopSlotNeverTakesCoins) {
    // Far more than the dearest item's 570, so a lack of coins cannot be what stops the purchase.
    GameController::CoinsAdd(5000);
    LoadMenu();
    Trevane::MenuButton* stray = menu.shop[6];
    // The shop's ids run from 0 to 6. The id is changed after loading, so the button was set up
    // with a valid one and meets the unknown id at the click.
    stray->id = 9;
    ForgetFeedback();

    stray->Click();

    EXPECT_EQ(GameController::Coins(), 5000);
    EXPECT_EQ(PlayingSound(), "");
    EXPECT_TRUE(phone.Calls().empty());
}

TEST_F(ShopButtons, UnknownIdIsReportedOnceOnItsFirstFrame) {
    Engine::SceneManager::SetBuildList({{"Menu", [this](Engine::Scene&) {
                                             BuildMenu(menu);
                                             // Set while the scene is being built, so the wrong id
                                             // is already in place when the button runs its first
                                             // frame.
                                             menu.shop[5]->id = -2;
                                         }}});
    Engine::SceneManager::LoadScene(0);
    Engine::SceneManager::ApplyPendingLoads();
    // Three frames against one expected error: a report repeated on each frame would be counted
    // three times.
    Frames(3);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("MenuButton: no shop item with id -2"));
}

}  // namespace
}  // namespace MenuTest
