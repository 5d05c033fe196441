// The shop as shipped: selecting, buying and equipping skins and weapons, the preview, and the coins of
// a watched advertisement.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Profile.h"
#include "level/CharacterModel.h"
#include "platform/engine/MainThread.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "screens/CharacterItemView2.h"
#include "screens/SkinController.h"
#include "screens/SkinData.h"
#include "screens/UIShop2.h"
#include "tests/screens/ScreensTest.h"

namespace {

using Kivo::SceneID;
using Kivo::UIShop2;

class ShopTest : public screens_test::ScreensTest {
protected:
    static constexpr const char* kBuy = "Shop2/Canvas/BuyButton";
    static constexpr const char* kAds = "Shop2/Canvas/AdsGemButton";
    // frog, the second skin cell, costs 300.
    static std::string SkinCell(int i) {
        return "Shop2/Canvas/ScrollCharacter/Viewport/Content/Cell" + std::to_string(i) + "/SelectButton";
    }
    static std::string WeaponCell(int i) {
        return "Shop2/Canvas/ScrollWeapon/Viewport/Content/Cell" + std::to_string(i) + "/SelectButton";
    }
    // The scene opens on the first call and the pointer is kept, so whatever the shop must find
    // when it opens, such as an owned skin, has to be set on the profile before a test first calls
    // Shop().
    UIShop2& Shop() {
        if (!shop) shop = Open<UIShop2>(SceneID::Shop2);
        return *shop;
    }
    // Matches whole event names over everything recorded so far. Nothing here clears the list, so
    // a count of 1 at the end of several steps also proves that no step repeated the event.
    int Count(const std::string& event) {
        const auto names = analytics.names();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }
    // The texture the preview baby's body wears.
    std::shared_ptr<platform::Texture> PreviewBody() {
        // Returns the texture pointer itself, so comparing it with a skin's BodyTexture asks for
        // the same texture object, not for similar content.
        auto* model = Shop().skinController->model.get();
        return model->bodyRenderers.front()->material()->mainTexture();
    }

    UIShop2* shop = nullptr;
};

// Cell 0 of both lists is what the starting profile wears. It needs no purchase, so neither the
// buy button nor the advertisement button is expected.
TEST_F(ShopTest, OpeningSelectsTheWornSkinAndWeapon) {
    EXPECT_EQ(Shop().SelectedSkin.get(), Shop().characterItemViews[0].get());
    EXPECT_EQ(Shop().SelectedWeapon.get(), Shop().weaponItemViews[0].get());
    EXPECT_TRUE(Showing("Shop2/Canvas/ScrollCharacter/Viewport/Content/Cell0/Selected"));
    EXPECT_TRUE(Showing("Shop2/Canvas/ScrollCharacter/Viewport/Content/Cell1/Panel/Unknown"));
    EXPECT_FALSE(Showing(kBuy));
    EXPECT_FALSE(Showing(kAds));
    EXPECT_EQ(Count("shopA_welcome"), 1);
}

TEST_F(ShopTest, BuyingASkinTakesExactlyItsPriceWhenTheBalanceCoversIt) {
    struct Case {
        int cell;
        const char* skin;
        int price;
        int coins;
        bool bought;
    };
    // The rows share one profile and one open shop, so their order matters: frog has to be refused
    // at 299 before the 300 row buys it, because from then on it is owned.
    const Case cases[] = {
        {1, "frog", 300, 299, false},   // one coin short
        {1, "frog", 300, 300, true},    // exactly enough
        {2, "tiger", 500, 1000, true},  // more than enough
    };
    Shop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Player().SetCoinAmount(c.coins);
        ASSERT_TRUE(Click(SkinCell(c.cell)));
        EXPECT_EQ(Showing(kBuy), c.bought) << "buy shows when the balance covers the price";
        EXPECT_EQ(Showing(kAds), !c.bought) << "else the advertisement";
        // The handler is called directly because the button is hidden in the refused row. This
        // shows that the handler checks the balance itself: at 299 frog stays unowned and all 299
        // coins remain, while tiger at 1000 leaves 500.
        Shop().OnBuyClicked();
        EXPECT_EQ(Player().OwnedSkin(c.skin), c.bought);
        EXPECT_EQ(Player().CoinAmount(), c.bought ? c.coins - c.price : c.coins);
        if (!c.bought) continue;
        EXPECT_EQ(Player().CurrentSkin(), c.skin) << "bought is worn";
        EXPECT_EQ(Shop().SelectedSkin.get(),
                  Shop().characterItemViews[static_cast<std::size_t>(c.cell)].get());
        EXPECT_EQ(PreviewBody(), Kivo::SkinController::LoadSkin(c.skin)->BodyTexture);
        EXPECT_FALSE(Showing(kBuy));
        EXPECT_FALSE(Showing(kAds));
        EXPECT_EQ(Count(std::string("shopA_own_") + c.skin), 1);
    }
}

TEST_F(ShopTest, TappingAnOwnedSkinEquipsItOnceAndALockedOneOnlyPreviewsIt) {
    // Bought before the shop opens, so tiger in cell 2 is already owned while robot in cell 3 is
    // still locked.
    Player().BuySkin("tiger");
    Shop();
    ASSERT_TRUE(Click(SkinCell(3)));
    EXPECT_EQ(Player().CurrentSkin(), "baby5") << "robot is locked: previewed, not worn";
    EXPECT_EQ(PreviewBody(), Kivo::SkinController::LoadSkin("robot")->BodyTexture);
    ASSERT_TRUE(Click(SkinCell(2)));
    EXPECT_EQ(Player().CurrentSkin(), "tiger");
    ASSERT_TRUE(Click(SkinCell(2)));
    EXPECT_EQ(Count("shopA_equip_tiger"), 1) << "the worn skin is not equipped again";
    // The total covers all three taps: previewing robot and tapping the worn tiger again must both
    // leave it at 1.
    EXPECT_EQ(Count("shopA_totalequip_skin"), 1);
}

TEST_F(ShopTest, TheBuyButtonBuysTheSelectedWeaponWhileTheWeaponListShows) {
    Player().SetCoinAmount(5000);
    Shop();
    // Leaves frog selected at a price the balance covers, so a buy that acted on the wrong list
    // would succeed and be noticed: 300 coins would go instead of the Hammer's 800.
    ASSERT_TRUE(Click(SkinCell(1)));
    ASSERT_TRUE(Click("Shop2/Canvas/WeaponsTab"));
    ASSERT_TRUE(Click(WeaponCell(2)));
    ASSERT_TRUE(Click(kBuy));
    EXPECT_TRUE(Player().OwnedWeapon("Hammer"));
    EXPECT_EQ(Player().CurrentWeapon(), "Hammer");
    EXPECT_FALSE(Player().OwnedSkin("frog")) << "the skin selected on the other tab stays unbought";
    EXPECT_EQ(Player().CoinAmount(), 5000 - 800);
}

TEST_F(ShopTest, AWatchedAdvertisementCreditsFiveHundredOnceWhenTheLastCoinLands) {
    Shop();
    // No coins are set here and the balance is still 0, so this locked skin cannot be paid for and
    // the shop offers the advertisement instead.
    ASSERT_TRUE(Click(SkinCell(6)));
    ASSERT_TRUE(Showing(kAds));
    ASSERT_TRUE(Click(kAds));
    // The test plays the advertisement's part by calling the reward callback itself, then drains
    // the main-thread queue so that work posted there has run before the button is checked.
    reward->onReward("ok", 0, true);
    platform::MainThread::drain();
    EXPECT_FALSE(Shop().adsGemButton->interactable()) << "no second reward while the coins fly";
    Run(1.5);
    EXPECT_EQ(Player().CoinAmount(), 0) << "nothing before the last coin lands";
    Run(1.0);
    EXPECT_EQ(Player().CoinAmount(), 500);
    // Runs on well past the landing at 1.5 to 2.5 s, so a second credit from a late coin would
    // show up as more than 500.
    Run(2.0);
    EXPECT_EQ(Player().CoinAmount(), 500);
    EXPECT_TRUE(Shop().adsGemButton->interactable());
    EXPECT_EQ(Count("shopA_totalwatchsuccess"), 1);
}

}  // namespace
