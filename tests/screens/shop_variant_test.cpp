// The shop variant, loaded from its own scene in place of the shop: the random unlock, its rising price
// and the equip taps.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Profile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "screens/CharacterItemView1.h"
#include "screens/UIShop.h"
#include "tests/screens/ScreensTest.h"

namespace {

using Kivo::UIShop;

class ShopVariantTest : public screens_test::ScreensTest {
protected:
    // The scene is loaded only while UIShop::Instance is empty, so later calls return the same
    // shop. Loading is asynchronous, so time runs in up to 10 steps of 0.05 s, half a second in
    // all, and stops as soon as the instance appears.
    UIShop& Shop() {
        if (!UIShop::Instance) {
            platform::SceneLoader::loadAdditiveAsync("Shop2Variant");
            for (int i = 0; i < 10 && !UIShop::Instance; ++i) Run(0.05);
        }
        return *UIShop::Instance.get();
    }
    // Clicks inside the loaded scene but does not load it, so Shop() has to have been called
    // before the first Press().
    static bool Press(const std::string& path) {
        return platform::ui::testing::click("Shop2Variant/Canvas/" + path);
    }
    int OwnedSkins() {
        int owned = 0;
        for (const auto& cell : Shop().characterItemViews) owned += cell->Unlocked() ? 1 : 0;
        return owned;
    }
    int Count(const std::string& event) {
        const auto names = analytics.names();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }
};

TEST_F(ShopVariantTest, EachRandomSkinCostsTheNextStepAndTheWeaponStepStays) {
    // The six steps add up to 500 + 1000 + 1500 + 2000 + 2500 + 3000 = 10500, so the balance
    // covers every press and only the price changes between rounds.
    Player().SetCoinAmount(100000);
    const int steps[] = {500, 1000, 1500, 2000, 2500, 3000};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shop().unlockPrice, steps[i]);
        const int before = Player().CoinAmount();
        ASSERT_TRUE(Press("UnlockButton"));
        EXPECT_EQ(Player().CoinAmount(), before - steps[i]);
        EXPECT_EQ(OwnedSkins(), i + 2) << "the default skin and one more each time";
        EXPECT_EQ(Player().IdSkinUnlock(), i + 1);
        EXPECT_EQ(Count("shopB_buyskin_" + std::to_string(i + 1)), 1);
    }
    EXPECT_FALSE(Shop().unlockButton->object().activeSelf()) << "every skin owned: nothing left to unlock";
    // Skins and weapons keep separate step counters: six skin unlocks leave the weapon counter at
    // 0, so the weapons tab asks for the first step, 500, and shows the button again.
    EXPECT_EQ(Player().IdWeaponUnlock(), 0);
    ASSERT_TRUE(Press("WeaponsTab"));
    EXPECT_EQ(Shop().unlockPrice, 500);
    EXPECT_TRUE(Shop().unlockButton->object().activeSelf());
}

TEST_F(ShopVariantTest, ThePriceStopsAtTheLastStep) {
    // Nine unlocks are set before the shop opens. Following the steps of 500, counter 9 gives 5000
    // and the next would give 5500, but the price is expected to stay at 5000 after this purchase.
    Player().SetIdSkinUnlock(9);
    Player().SetCoinAmount(6000);
    EXPECT_EQ(Shop().unlockPrice, 5000);
    ASSERT_TRUE(Press("UnlockButton"));
    EXPECT_EQ(Player().CoinAmount(), 1000);
    EXPECT_EQ(Shop().unlockPrice, 5000);
}

TEST_F(ShopVariantTest, TheUnlockButtonTakesPressesOnlyWhenTheBalanceCoversThePrice) {
    Player().SetCoinAmount(499);
    Shop();
    EXPECT_TRUE(Shop().unlockButton->object().activeSelf());
    EXPECT_FALSE(Shop().unlockButton->interactable());
    Player().SetCoinAmount(500);
    // The balance changes while the shop is already open, so the test asks for the refresh itself
    // before it reads the button.
    Shop().RefreshUnlockedButton();
    EXPECT_TRUE(Shop().unlockButton->interactable());
}

TEST_F(ShopVariantTest, TappingAnOwnedSkinWearsItAndTheWornOneCannotBeTapped) {
    // Owned before the shop opens, so chef's cell starts with its button active, unlike the locked
    // Cell1.
    Player().BuySkin("chef");
    Shop();
    const std::string chef = "ScrollCharacter/Viewport/Content/Cell4/SelectButton";
    const std::string worn = "ScrollCharacter/Viewport/Content/Cell0/SelectButton";
    EXPECT_FALSE(platform::ui::testing::find("Shop2Variant/Canvas/" + worn)->activeSelf());
    EXPECT_FALSE(
        platform::ui::testing::find("Shop2Variant/Canvas/ScrollCharacter/Viewport/Content/Cell1/SelectButton")
            ->activeSelf())
        << "a locked skin is out of reach";
    ASSERT_TRUE(Press(chef));
    EXPECT_EQ(Player().CurrentSkin(), "chef");
    EXPECT_EQ(Count("shopB_equip_chef"), 1);
    EXPECT_EQ(Count("shopB_totalequip_skin"), 1);
    // Once chef is worn its button goes inactive, the same state Cell0 had while its skin was the
    // worn one.
    EXPECT_FALSE(platform::ui::testing::find("Shop2Variant/Canvas/" + chef)->activeSelf());
}

}  // namespace
