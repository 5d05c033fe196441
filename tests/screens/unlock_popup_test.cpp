// The reward-skill unlock popup as shipped: which locked kinds it offers, the price paid once for an
// unlock, and the advertisement's 1000 coins credited once when the last coin lands.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Profile.h"
#include "core/SceneManager.h"
#include "platform/engine/MainThread.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Testing.h"
#include "platform/ui/Text.h"
#include "publisher/ZRVProxyCallbacks.h"
#include "screens/RewardSkill.h"
#include "screens/RewardSkillPopup.h"
#include "screens/UnlockSkillItem.h"
#include "tests/screens/ShippedScreensTest.h"

namespace {

using Kivo::Profile;
using Kivo::RewardSkillPopup;
using Kivo::SceneID;
using Kind = Kivo::SkillItemType;

class UnlockPopup : public screens_test::ShippedScreensTest {
protected:
    UnlockPopup() {
        Kivo::SceneManager::Instance()->HideSplash();
        Kivo::SceneManager::Instance()->HideLoading();
    }
    // The counter is static and outlives the popup, so without this reset the unlocks of one test
    // would be carried into the next.
    ~UnlockPopup() override { RewardSkillPopup::numberItemsCollect = 0; }

    // Opens the popup over nothing and lets its cells grow in.
    RewardSkillPopup* Open(int coins) {
        // The balance is set before the popup opens, so the cells' buttons already match it when
        // the test looks.
        profile().SetCoinAmount(coins);
        Kivo::SceneManager::Instance()->OpenPopup(SceneID::RewardSkill);
        Settle();
        world.run(3.0);
        return Screen<RewardSkillPopup>(SceneID::RewardSkill);
    }
    static bool Click(const std::string& path) {
        return platform::ui::testing::click("SceneManager/popups/RewardSkill/Canvas/" + path);
    }
    static Profile& profile() { return *Profile::Instance(); }
    static bool Holds(const std::vector<Kind>& list, Kind kind) {
        return std::find(list.begin(), list.end(), kind) != list.end();
    }
    int Count(const std::string& name) const {
        const std::vector<std::string> names = analytics.names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(UnlockPopup, ItOffersTheFirstTwoLockedKindsAndWithNoneLeadsStraightOn) {
    struct Case {
        std::vector<Kind> locked;
        int cells;
    };
    // The last row locks three kinds but expects two cells, which shows the limit; the rows with
    // none and one show that fewer cells appear when less is locked.
    const Case cases[] = {
        {{}, 0},
        {{Kind::Armor2}, 1},
        {{Kind::MiniImposter, Kind::RangedWeapon1, Kind::Armor2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        // Written before Open(), because the popup takes its offer from this list when it opens.
        profile().currentRewardSkillProgess()->notAvailableSkills = c.locked;
        RewardSkillPopup* popup = Open(0);
        Settle();
        if (c.locked.empty()) {
            EXPECT_FALSE(Shown(SceneID::RewardSkill)) << "nothing to unlock: the popup goes at once";
            continue;
        }
        ASSERT_NE(popup, nullptr);
        // Active cells are counted, not the length of items, since the popup keeps cells that it
        // does not use for a short offer.
        int shown = 0;
        for (const auto& cell : popup->items) shown += cell->object().activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.cells);
        // The first cell has to hold the first locked kind, so the offer keeps the order of the
        // list.
        EXPECT_EQ(popup->items[0]->rewardSkill->ItemType, c.locked[0]);
        Kivo::SceneManager::Instance()->ClosePopup();
        Settle();
    }
}

TEST_F(UnlockPopup, AnUnlockPaysItsPriceOnceAndTheAdvertisementCoinsLandOnce) {
    // 400 is exactly the first cell's price and more than the second's 200. Both can be pressed at
    // first, and buying the first leaves 0, which must switch the second off.
    RewardSkillPopup* popup = Open(400);
    ASSERT_NE(popup, nullptr);
    Kivo::UnlockSkillItem& first = *popup->items[0];
    Kivo::UnlockSkillItem& second = *popup->items[1];
    ASSERT_EQ(first.rewardSkill->Price, 400);
    EXPECT_TRUE(second.button->interactable());

    ASSERT_TRUE(Click("Panel/Cells/Cell0"));
    EXPECT_EQ(profile().CoinAmount(), 0);
    // An unlock moves the kind between lists: it leaves the locked list and enters both the
    // available and the newly owned one.
    EXPECT_TRUE(Holds(profile().AvailbleSkillList(), Kind::MiniImposter));
    EXPECT_TRUE(Holds(profile().NewSkillOwnedList(), Kind::MiniImposter));
    EXPECT_FALSE(Holds(profile().NotAvailbleSkillList(), Kind::MiniImposter));
    EXPECT_TRUE(first.checkmark->activeSelf());
    EXPECT_FALSE(second.button->interactable()) << "200 no longer covered";
    EXPECT_EQ(popup->skipText->text(), "CONTINUE");
    // Calls the handler directly, so the handler itself has to turn down a cell that is already
    // unlocked, whatever its button allows. The event count of 1 below covers this call too.
    first.OnCollect();
    EXPECT_EQ(profile().CoinAmount(), 0) << "an unlocked cell takes nothing more";
    EXPECT_EQ(Count("test_item_shop_totalget"), 1);

    ASSERT_TRUE(Click("Panel/AdsButton"));
    // The test reports the watched advertisement itself and drains the main-thread queue, so work
    // posted there has run before the button is checked.
    reward->onReward("ok", 0, true);
    platform::MainThread::drain();
    EXPECT_FALSE(popup->adsButton->interactable()) << "no second reward while the coins fly";
    world.run(1.5);
    EXPECT_EQ(profile().CoinAmount(), 0) << "nothing before the last coin lands";
    world.run(1.0);
    EXPECT_EQ(profile().CoinAmount(), 1000);
    // The 1000 new coins cover the 200 again, so the second cell has to become pressable without
    // the popup being reopened.
    EXPECT_TRUE(second.button->interactable());
    EXPECT_TRUE(popup->adsButton->interactable());
    // Two more seconds after the landing would reveal a second credit, and the profile's own
    // reward counter must likewise stand at 1.
    world.run(2.0);
    EXPECT_EQ(profile().CoinAmount(), 1000);
    EXPECT_EQ(profile().SkillPopUpGetGems(), 1);
}

TEST_F(UnlockPopup, TheSkipCountsTheUnlocksOnceAndLeaves) {
    RewardSkillPopup* popup = Open(1000);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Click("Panel/Cells/Cell0"));
    ASSERT_TRUE(Click("Panel/Cells/Cell1"));
    EXPECT_EQ(profile().CoinAmount(), 1000 - 400 - 200);
    popup->Skip();
    // The second call comes before the popup has had time to leave. The closing event, which ends
    // in the number of unlocks, 2, must still be recorded only once.
    popup->Skip();
    Settle();
    EXPECT_EQ(Count("test_item_shop_buy2"), 1);
    EXPECT_FALSE(Shown(SceneID::RewardSkill));
    // Read before the fixture's destructor runs, so the zero comes from the skip and not from the
    // reset there.
    EXPECT_EQ(RewardSkillPopup::numberItemsCollect, 0);
}

}  // namespace
