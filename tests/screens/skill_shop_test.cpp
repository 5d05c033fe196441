// The in-level skill shop as shipped: where its reels land, its buttons by balance, the second reel never
// stopping on the first reel's skill, and the spin, buy and close of one visit.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Profile.h"
#include "core/SceneManager.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/UIShopSkills.h"
#include "tests/screens/ShippedScreensTest.h"

namespace {

using Kivo::SceneID;
using Kivo::UIShopSkills;

class SkillShop : public screens_test::ShippedScreensTest {
protected:
    SkillShop() {
        Kivo::SceneManager::Instance()->HideSplash();
        Kivo::SceneManager::Instance()->HideLoading();
    }

    // Opens the shop with that balance and waits until both reels have landed.
    UIShopSkills& Open(int coins, std::uint32_t seed = 7) {
        // The balance and the seed are both set before the popup opens. Seeding first makes the
        // draw repeatable, so a test that fails for one seed fails the same way again.
        Kivo::Profile::Instance()->SetCoinAmount(coins);
        platform::Random::seed(seed);
        Kivo::SceneManager::Instance()->OpenPopup(SceneID::ShopSkillsPopup);
        Settle();
        shop = Screen<UIShopSkills>(SceneID::ShopSkillsPopup);
        Land();
        return *shop;
    }
    // The longest spin: 1 s before it, up to 29 steps of 0.1 s, plus the second reel's extra steps.
    void Land() { world.run(5.5); }
    // A null part counts as not visible. The check includes the parents, so a button whose own
    // flag is on still counts as hidden inside a hidden group.
    static bool Visible(const platform::Component* part) {
        return part && part->object().activeInHierarchy();
    }
    // The cell of a reel that stands in the selection row, the third from the top.
    const platform::ui::Image* InSelectionRow(const std::vector<platform::Ref<platform::ui::Image>>& cells,
                                              platform::Vec3 top) const {
        // Rows go down from the top in steps of yUnit, so the third lies at top.y - 2 * yUnit. The
        // tolerance of 0.5 absorbs rounding left by the movement. The result is null when no cell
        // stands there, so callers check it first.
        for (const auto& cell : cells)
            if (std::abs(UIShopSkills::Place(cell.get()).y - (top.y - 2 * shop->yUnit)) < 0.5f)
                return cell.get();
        return nullptr;
    }

    UIShopSkills* shop = nullptr;
};

TEST_F(SkillShop, AReelStopsOnTheEntryItsStepsBringToTheSelectionRow) {
    struct Case {
        int length, steps, current, landing;
    };
    // Each expected landing is current minus steps, wrapped into 0 to length - 1. For {10, 21, 2},
    // 2 - 21 = -19 wraps to 1; for {4, 9, 0}, 0 - 9 = -9 wraps to 3. The difference is negative in
    // all rows, so a plain C++ remainder without the wrap would give a negative index.
    const Case cases[] = {{10, 20, 2, 2}, {10, 21, 2, 1}, {10, 29, 2, 3}, {10, 25, 7, 2}, {4, 9, 0, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(UIShopSkills::Landing(c.length, c.steps, c.current), c.landing)
            << c.length << " " << c.steps << " " << c.current;

    for (const std::uint32_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        UIShopSkills& reels = Open(1000, seed);
        EXPECT_GE(reels.numberRoll1, 20);
        EXPECT_LT(reels.numberRoll1, 30);
        // Only the lower bound is checked for the second reel, because it may take extra steps to
        // get off the first reel's skill and so pass 29.
        EXPECT_GE(reels.numberRoll2, 20);
        EXPECT_EQ(reels.firstCurrentSkill, reels.firstTemp[static_cast<std::size_t>(reels.x1)]);
        EXPECT_NE(reels.firstCurrentSkill, reels.secondCurrentSkill) << "never the same skill on both";
        // The pictures that stopped in the selection rows are the skills the shop sells.
        const platform::ui::Image* first = InSelectionRow(reels.imgsFirst, reels.top1);
        const platform::ui::Image* second = InSelectionRow(reels.imgsSecond, reels.top2);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->sprite(), reels.firstCurrentSkill->sprite);
        EXPECT_EQ(second->sprite(), reels.secondCurrentSkill->sprite);
        // The popup is closed and left to settle so that the next seed opens and spins it afresh.
        Kivo::SceneManager::Instance()->ClosePopup();
        Settle();
    }
}

TEST_F(SkillShop, TheButtonsFollowTheBalanceOnceTheReelsHaveLanded) {
    struct Case {
        int coins;
        bool buyPressable, respin, tooExpensive;
    };
    // The balances sit on both sides of two limits: 400, the price of a skill, and 600, where a
    // respin for 200 still leaves 400. With 599 a skill can be bought, but a respin would leave
    // 399, so it is not offered.
    const Case cases[] = {
        {0, false, false, true},   {399, false, false, true}, {400, true, false, false},
        {599, true, false, false}, {600, true, true, false},  {5000, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        UIShopSkills& open = Open(c.coins);
        EXPECT_TRUE(Visible(open.firstButton.get()) && Visible(open.secondButton.get()));
        EXPECT_EQ(open.firstButton->interactable(), c.buyPressable);
        EXPECT_EQ(open.secondButton->interactable(), c.buyPressable);
        EXPECT_EQ(Visible(open.rerollButton.get()), c.respin);
        EXPECT_EQ(Visible(open.firstDeactive.get()), c.tooExpensive);
        EXPECT_EQ(Visible(open.secondDeactive.get()), c.tooExpensive);
        // The advertisement buttons stay hidden at every balance here, even 0, since nothing has
        // been bought in this visit yet.
        EXPECT_FALSE(Visible(open.firstAdsButton.get()) || Visible(open.secondAdsButton.get()));
        Kivo::SceneManager::Instance()->ClosePopup();
        Settle();
    }
}

TEST_F(SkillShop, ARespinAtSixHundredLeavesEnoughToBuyAndABuyOpensTheOtherReelsAdvertisement) {
    UIShopSkills& open = Open(600);
    ASSERT_TRUE(Visible(open.rerollButton.get()));
    open.OnClickReRoll();
    EXPECT_FALSE(open.rerollButton->interactable()) << "not while the reels spin";
    Land();
    // The respin took 200 of the 600. The remaining 400 pays for one skill but not for another
    // respin and a skill, so the respin button goes away.
    EXPECT_EQ(Kivo::Profile::Instance()->CoinAmount(), 400);
    EXPECT_FALSE(Visible(open.rerollButton.get()));
    ASSERT_TRUE(open.firstButton->interactable());
    // Which skill landed depends on the draw, so the test notes its kind before buying and picks
    // the expected bonus from it below.
    const bool bonus = open.firstCurrentSkill->activeImmediately;
    open.OnClickFirst();
    // Checked before any time runs, so the balance is exactly 400 - 400 and no bonus can have
    // arrived yet.
    EXPECT_EQ(Kivo::Profile::Instance()->CoinAmount(), 0);
    EXPECT_FALSE(open.firstGroup->activeSelf());
    EXPECT_TRUE(Visible(open.secondAdsButton.get()));
    EXPECT_FALSE(Visible(open.secondButton.get()));
    world.run(3.0);
    EXPECT_EQ(Kivo::Profile::Instance()->CoinAmount(), bonus ? open.firstCurrentSkill->coinBonus : 0)
        << "an immediately active skill pays its bonus once, after its coin flight";
}

TEST_F(SkillShop, ASecondReelOfOnlyTheFirstReelsSkillIsDrawnAnew) {
    UIShopSkills& open = Open(1000);
    const Kivo::Skill regular = open.regulars.front();
    const Kivo::Skill epic = open.epics.front();
    const Kivo::Skill mythic = open.mythics.front();
    // The reels hold pointers into these lists. Replacing the lists leaves the old pointers
    // unusable, so both reels are refilled below with the address of the new single regular skill
    // before Roll() reads them.
    open.regulars = {regular};
    open.epics = {epic};
    open.mythics = {mythic};
    open.firstTemp.assign(UIShopSkills::ReelLength, &open.regulars[0]);
    open.secondTemp.assign(UIShopSkills::ReelLength, &open.regulars[0]);
    // With one skill in every place of both reels, no number of extra steps could reach a
    // different one. The two results can differ only if the second reel gets new entries.
    open.Roll();
    EXPECT_EQ(open.firstCurrentSkill, &open.regulars[0]);
    EXPECT_NE(open.secondCurrentSkill, open.firstCurrentSkill);
    Land();
    EXPECT_TRUE(Visible(open.firstButton.get())) << "the spin ends as any other";
}

}  // namespace
