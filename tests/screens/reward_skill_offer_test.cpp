// What the reward-skill draw offers before a level, from the profile's skill lists: the ordinary offer,
// the one after a boss was beaten and the one on a replay; and when the draw and the unlock popup open.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "screens/GachaController.h"
#include "screens/RewardSkill.h"
#include "tests/screens/ShippedScreensTest.h"

namespace {

using Kivo::GachaController;
using Kivo::Profile;
using Kind = Kivo::SkillItemType;

// Works on the profile and draw of the shipped scenes, so the kinds offered, their icons and their
// advertisement flags are the real content.
class RewardSkillOffer : public screens_test::ShippedScreensTest {
protected:
    // Replay is static and outlives the fixture. The offer cases end with it set, so without this
    // the next test would start as a replay.
    ~RewardSkillOffer() override { Kivo::GameEventController::Replay = false; }

    static Profile& profile() { return *Profile::Instance(); }
    static GachaController& draw() { return *GachaController::Instance(); }
    // The new player's available kinds that cost no advertisement.
    static bool Free(Kind kind) {
        static const std::set<Kind> free{Kind::BonusBaby1, Kind::BonusGem, Kind::BonusSpeed, Kind::Armor1};
        return free.count(kind) != 0;
    }
};

// Each case starts from fresh skill progress, unlocks and uses its kinds, sets level and replay,
// and then checks one offer of three.
TEST_F(RewardSkillOffer, TheOfferFollowsTheLevelBeforeAndTheReplay) {
    using Check = std::function<void(const std::vector<Kind>&)>;
    // Which two of the free kinds come up is left open; only that they are free and differ. The
    // size is asserted first because the lines after it index the offer.
    const Check twoFreeThenTheAdKind = [](const std::vector<Kind>& offer) {
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_TRUE(Free(offer[0]) && Free(offer[1]));
        EXPECT_NE(offer[0], offer[1]);
        EXPECT_EQ(offer[2], Kind::BonusBaby2);
    };
    struct Case {
        const char* road;
        int level;
        bool replay;
        // The order matters: of two new kinds the later one is offered first, so MiniImposter
        // followed by RangedWeapon1 comes out as RangedWeapon1, MiniImposter.
        std::vector<Kind> unlocked;  // in unlock order; still new unless listed in `used`
        std::vector<Kind> used;
        Check check;
    };
    const Case cases[] = {
        {"ordinary, before level 3", 3, false, {}, {}, twoFreeThenTheAdKind},
        {"after the first boss, nothing new", 6, false, {}, {}, twoFreeThenTheAdKind},
        {"after the first boss, two new kinds: the latest first, then an ad kind",
         6,
         false,
         {Kind::MiniImposter, Kind::RangedWeapon1},
         {},
         [](const std::vector<Kind>& offer) {
             // With two new kinds there is no free pick left to vary, so the whole offer can be
             // compared exactly.
             EXPECT_EQ(offer, (std::vector<Kind>{Kind::RangedWeapon1, Kind::MiniImposter, Kind::BonusBaby2}));
         }},
        {"after the first boss, one new kind",
         6,
         false,
         {Kind::Armor2},
         {},
         [](const std::vector<Kind>& offer) {
             ASSERT_EQ(offer.size(), 3u);
             EXPECT_TRUE(Free(offer[0]));
             EXPECT_EQ(offer[1], Kind::Armor2) << "newly unlocked, so free once";
             EXPECT_EQ(offer[2], Kind::BonusBaby2);
         }},
        {"replay, no ranged ad kind",
         4,
         true,
         {},
         {},
         [](const std::vector<Kind>& offer) {
             ASSERT_EQ(offer.size(), 3u);
             EXPECT_TRUE(Free(offer[0]) && Free(offer[1]));
             EXPECT_EQ(offer[2], Kind::BonusBaby2);
         }},
        {"replay with a ranged ad kind unlocked and used",
         4,
         true,
         {Kind::RangedWeapon3},
         {Kind::RangedWeapon3},
         [](const std::vector<Kind>& offer) {
             // RangedWeapon3 is listed as used because a kind still new would be free once. As an
             // advertisement kind it takes the last place, BonusBaby2 moves to the front and one
             // free kind remains between them.
             ASSERT_EQ(offer.size(), 3u);
             EXPECT_EQ(offer[0], Kind::BonusBaby2);
             EXPECT_TRUE(Free(offer[1]));
             EXPECT_EQ(offer[2], Kind::RangedWeapon3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        *profile().currentRewardSkillProgess() = Profile::RewardSkillProgess{};
        // Unlocking comes before using, so a kind found in both lists ends up available but no
        // longer new.
        for (Kind kind : c.unlocked) profile().UnlockSkillItem(kind);
        for (Kind kind : c.used) profile().UseSkillItem(kind);
        profile().SetLevel(c.level);
        Kivo::GameEventController::Replay = c.replay;
        c.check(draw().GetSkillItems());
    }
}

// The kind is unlocked and used at once, so being new cannot be what makes it free at level 6.
TEST_F(RewardSkillOffer, FromTheSecondBossOnTheFirstRangedWeaponCostsAnAdvertisement) {
    profile().UnlockSkillItem(Kind::RangedWeapon1);
    profile().UseSkillItem(Kind::RangedWeapon1);
    for (const int level : {6, 13, 20}) {
        profile().SetLevel(level);
        // The offer itself is dropped: drawing it up is what brings the kind's advertisement flag
        // into line with the level.
        draw().GetSkillItems();
        // The levels follow the bosses at 5, 12 and 19. Level 6 comes after the first boss and
        // stays free; 13 and 20 cost an advertisement.
        EXPECT_EQ(profile().IsAdsSkillItem(Kind::RangedWeapon1), level > 6) << "before level " << level;
    }
}

TEST_F(RewardSkillOffer, TheDrawOpensBeforeItsLevelsAndTheUnlockPopupAfterTheWinsIntoABoss) {
    std::vector<int> drawLevels;
    std::vector<int> bossLevels;
    for (int level = 1; level <= 20; ++level) {
        profile().SetLevel(level);
        // The queue is not run between rounds, so an opened draw shows as growth over the length
        // taken just before the request.
        const int queued = Kivo::SceneManager::Instance()->QueuedActions();
        draw().RequestShowGacha();
        if (Kivo::SceneManager::Instance()->QueuedActions() > queued) drawLevels.push_back(level);
        if (GachaController::CheckBossLevel(level)) bossLevels.push_back(level);
    }
    // The pattern repeats every seven levels: 3, 5, 6 and 8 return as 10, 12, 13 and 15, then as
    // 17, 19 and 20. Level 1 is left out although 8 and 15 are in.
    EXPECT_EQ(drawLevels, (std::vector<int>{3, 5, 6, 8, 10, 12, 13, 15, 17, 19, 20}));
    EXPECT_EQ(bossLevels, (std::vector<int>{5, 12, 19}));
    EXPECT_TRUE(GachaController::CheckBossLevel(0));
    // The index counts from 0 and steps up at the boss level itself: 11 still belongs to the boss
    // of level 5, 12 to the next.
    EXPECT_EQ(GachaController::BossIndex(12), 1);
    EXPECT_EQ(GachaController::BossIndex(11), 0);

    // 5 and 12 are boss levels and open the popup; 6 and 4 lie just beside one and do not.
    for (const auto& [level, opens] :
         std::vector<std::pair<int, bool>>{{5, true}, {12, true}, {6, false}, {4, false}}) {
        profile().SetLevel(level);
        EXPECT_EQ(draw().RequestShowRewardSkill(), opens) << "won into level " << level;
    }
    // Level 12 opened the popup a moment ago, so the emptied list is the only reason for it to
    // stay shut now.
    profile().currentRewardSkillProgess()->notAvailableSkills.clear();
    profile().SetLevel(12);
    EXPECT_FALSE(draw().RequestShowRewardSkill()) << "nothing left to unlock";
}

TEST_F(RewardSkillOffer, EveryKindHasItsShippedSkillAndIcon) {
    // Walks the enum by value from 0, so it relies on the kinds being consecutive with
    // RangedWeapon4 as the last. A kind added after that needs a new upper bound.
    for (int value = 0; value <= static_cast<int>(Kind::RangedWeapon4); ++value) {
        const auto kind = static_cast<Kind>(value);
        Kivo::RewardSkill* skill = draw().GetSkillItemData(kind);
        ASSERT_NE(skill, nullptr) << Kivo::SkillItemName(kind);
        EXPECT_NE(draw().GetSkillItemIcon(kind), nullptr) << Kivo::SkillItemName(kind);
    }
}

}  // namespace
