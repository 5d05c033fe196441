/*
 * Pins the exact analytics event that each game event call sends, and which of them also reach the
 * publisher. The fixture swaps in a recording bridge and builds a small shop catalogue, from which
 * the publisher's item numbers are derived. Tables of calls then run against one controller, with
 * the captured events cleared before each call while the saved counters run on. A separate fixture
 * builds and destroys the whole world inside one test to show that counters survive a restart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEventController.h"
#include "core/Profile.h"
#include "platform/object/Object.h"
#include "screens/ShopData.h"
#include "screens/ShopManager.h"
#include "tests/core/WithPublisher.h"

namespace {

using Kivo::GameEventController;
using Kivo::Profile;
using platform::AnalyticsEvent;
using Params = std::vector<AnalyticsEvent::Param>;
using Strings = std::vector<std::string>;

// Notes, with each publisher report, how many analytics events were sent before it.
class OrderedBridge : public publisher_test::RecordingBridge {
public:
    // Holds a reference to the capture, not a copy, so the count read later is the live one and
    // the capture must outlive the bridge.
    explicit OrderedBridge(const platform::AnalyticsSink::Capture& analytics) : analytics_(analytics) {}

    void LevelStart(const std::string& levelId) override {
        // The base class has to record first: noteOrder extends the last entry of calls, which
        // must be the one for this report.
        RecordingBridge::LevelStart(levelId);
        noteOrder();
    }
    void LevelEnd(const std::string& levelId, Zorva::StageResult result) override {
        RecordingBridge::LevelEnd(levelId, result);
        noteOrder();
    }
    void onEvent(const std::string& name, const std::string& key, const std::string& value) override {
        RecordingBridge::onEvent(name, key, value);
        noteOrder();
    }

private:
    // Turns "levelStart(4)" into "levelStart(4) after 0" when no analytics event had been captured
    // yet. The number is the count since the last clear of the capture, so it shows which side was
    // told first. Needs at least one entry in calls.
    void noteOrder() { calls.back() += " after " + std::to_string(analytics_.events().size()); }
    const platform::AnalyticsSink::Capture& analytics_;
};

class CatalogueTest : public core_test::WithPublisher {
protected:
    CatalogueTest() {
        auto ordered = std::make_unique<OrderedBridge>(analytics);
        // The raw pointer is taken before the move, because ordered is null afterwards and the
        // interface owns the bridge from then on.
        bridge = ordered.get();
        Zorva::ZRVNativeInterface::Replace(std::move(ordered));

        platform::Object& shop = *platform::Object::create("ShopManager");
        Kivo::ShopData* catalogue = shop.addComponent<Kivo::ShopData>();
        // Positions matter here: the publisher gets an item's index plus one. "baby5" at 0 is
        // reported as 1, "frog" at 2 as 3 and the weapon "Bat" at 1 as 2. The entries without an
        // id are there to push the others to distinct positions, so reordering the lists changes
        // the numbers expected below.
        catalogue->characterSkins.resize(3);
        catalogue->characterSkins[0].id = "baby5";
        catalogue->characterSkins[2].id = "frog";
        catalogue->weaponSkins.resize(2);
        catalogue->weaponSkins[1].id = "Bat";
        // The manager gets the catalogue as a plain pointer; both are components of the same shop
        // object.
        shop.addComponent<Kivo::ShopManager>()->data = catalogue;
    }

    GameEventController& events = *GameEventController::Instance();
    Profile& profile = *Profile::Instance();
};

// Calls that send one analytics event without parameters and tell the publisher nothing.
TEST_F(CatalogueTest, EachOperationSendsItsOwnEventName) {
    struct Case {
        std::function<void(GameEventController&)> call;
        const char* name;
    };
    using G = GameEventController;
    // The order of the rows matters where a name ends in a running count. The overloads without an
    // id keep a total, and those with an id count for that id alone: "frog", "tiger", "frog" give
    // 1, 1, 2, untouched by the two totals shown before them. Show, watch and taken are counted
    // separately too. A row inserted between these can shift the numbers that follow.
    const Case cases[] = {
        {[](G& g) { g.LogEvent_HomeStart(3); }, "level_3_home"},
        {[](G& g) { g.LogEvent_CompleteWithStars(3, 2); }, "level_3_complete_2"},
        {[](G& g) { g.LogEventFailCountByLevel(4); }, "level_9_die_4"},
        {[](G& g) { g.LogEvent_BabyRecuse(7, true); }, "level_7_babyrecuse_True"},
        {[](G& g) { g.LogEvent_BabyRecuse(7, false); }, "level_7_babyrecuse_False"},
        {[](G& g) { g.LogEvent_KillRed(2, false); }, "level_2_killredman_False"},
        {[](G& g) { g.LogEvent_KillRed(0, true); }, "level_0_killredman_True"},
        {[](G& g) { g.LogEvent_LevelTakeKey(5); }, "level_5_complete_takekey"},
        {[](G& g) { g.LogEvent_LevelReplayButton(5); }, "level_5_replay"},
        {[](G& g) { g.LogEvent_LevelFail(-1); }, "level_-1_fail"},
        {[](G& g) { g.LogEvent_LevelFail_ReplayClick(5); }, "level_5_replay_popup"},
        {[](G& g) { g.LogEvent_X5BonusClick(5); }, "level_5_bonus_x5"},
        {[](G& g) { g.LogEvent_OpenChestAppear(5); }, "level_5_chest_open"},
        {[](G& g) { g.LogEvent_Get3Key(5); }, "level_5_get3key"},
        {[](G& g) { g.LogEvent_RewardLoading100(5); }, "level_5_reward_loading100"},
        {[](G& g) { g.LogEvent_GetitCar(5); }, "level_5_loading100_getcar"},
        {[](G& g) { g.LogEvent_CarShow("jeep"); }, "car_jeep_show"},
        {[](G& g) { g.LogEvent_CarUnlock("jeep"); }, "car_jeep_taken"},
        {[](G& g) { g.LogEvent_SkinShow("frog"); }, "skin_frog_show"},
        {[](G& g) { g.LogEventShowProgressSkin(); }, "progress_skin_showtotal_1"},
        {[](G& g) { g.LogEventShowProgressSkin(); }, "progress_skin_showtotal_2"},
        {[](G& g) { g.LogEventWatchProgressSkin(); }, "progress_skin_watchtotal_1"},
        {[](G& g) { g.LogEventTakenProgressSkin(); }, "progress_skin_takentotal_1"},
        {[](G& g) { g.LogEventShowProgressSkin("frog"); }, "progress_skin_frog_show_1"},
        {[](G& g) { g.LogEventShowProgressSkin("tiger"); }, "progress_skin_tiger_show_1"},
        {[](G& g) { g.LogEventShowProgressSkin("frog"); }, "progress_skin_frog_show_2"},
        {[](G& g) { g.LogEventWatchProgressSkin("frog"); }, "progress_skin_frog_watch_1"},
        {[](G& g) { g.LogEventShowProgressWeapon(); }, "progress_weapon_showtotal_1"},
        {[](G& g) { g.LogEventWatchProgressWeapon(); }, "progress_weapon_watchtotal_1"},
        {[](G& g) { g.LogEventTakenProgressWeapon(); }, "progress_weapon_takentotal_1"},
        {[](G& g) { g.LogEventShowProgressWeapon("Bat"); }, "progress_weapon_Bat_show_1"},
        {[](G& g) { g.LogEventWatchProgressWeapon("Bat"); }, "progress_weapon_Bat_watch_1"},
        {[](G& g) { g.LogEventBuyWeaponShopA(); }, "shopA_buyweapon_1"},
        {[](G& g) { g.LogEventWatchADCountShopA(); }, "shopA_watch_1"},
        {[](G& g) { g.LogEventNumberFailSceneAppear(3, "A", 1); }, "level_3_A_show_1"},
        {[](G& g) { g.LogEventNumberReviveClick(3, "A", 2); }, "level_3_A_revive_2"},
        {[](G& g) { g.LogEventNumberReviveClickByGemSuccess(3, "A", 2, 1); }, "level_3_A_revive_2_gem_1"},
        {[](G& g) { g.LogEventNumberReviveClickByAdsSuccess(3, "A", 2, 1); }, "level_3_A_revive_2_ads_1"},
        {[](G& g) { g.LogEventLoseProgressClickAfterNumberRevive(3, "A", 2); }, "level_3_A_revive_2_lose"},
        {[](G& g) { g.RevivePopUpShow(3, "a", "b", 1); }, "level_3_a_b_1"},
        {[](G& g) { g.RevivePopupClickRevive(3, "a", "b", 1); }, "level_3_a_b_revive_1"},
        {[](G& g) { g.RevivePopupClickReviveGem(3, "a", "b", 1); }, "level_3_a_b_revive_1_gem"},
        {[](G& g) { g.RevivePopupClickReviveAds(3, "a", "b", 1); }, "level_3_a_b_revive_1_ads"},
        {[](G& g) { g.RevivePopupClickReviveLose(3, "a", "b", 1); }, "level_3_a_b_revive_1_lose"},
        {[](G& g) { g.ReviveTotalShowClickReviveGem("a", "b"); }, "total_a_b_gem"},
        {[](G& g) { g.ReviveTotalShowClickReviveAds("a", "b"); }, "total_a_b_ads"},
        {[](G& g) { g.ReviveTotalShowClickReviveLose("a", "b"); }, "total_a_b_lose"},
        {[](G& g) { g.ReviveTotalShowClickReviveLose("", " "); }, "total__ _lose"},
        {[](G& g) { g.SkillsPopupShow(); }, "test_item_shop_show_6"},
        {[](G& g) { g.SkillsPopupSkip(); }, "test_item_shop_show_6_skip"},
        {[](G& g) { g.SkillsPopupGetItem("Magnet"); }, "test_item_shop_show_6_get_Magnet"},
        {[](G& g) { g.SkillsPopupGetNumberBuyItem(2); }, "test_item_shop_show_6_buytime_2"},
        {[](G& g) { g.SkillsPopupNumberClickEarnGem(3); }, "test_item_shop_show_6_money_3"},
        {[](G& g) { g.SkillsPopupTotalShow(); }, "test_item_shop_totalshow"},
        {[](G& g) { g.SkillsPopupTotalSkip(); }, "test_item_shop_totalskip"},
        {[](G& g) { g.SkillsPopupTotalGet(); }, "test_item_shop_totalget"},
        {[](G& g) { g.SkillsPopupNumberGetOneItem(); }, "test_item_shop_buy1"},
        {[](G& g) { g.SkillsPopupNumberGetTwoItem(); }, "test_item_shop_buy2"},
        {[](G& g) { g.SkillsPopupTotalGetGems(); }, "test_item_shop_total_250"},
        {[](G& g) { g.SkillsPopupGetItemName("Magnet"); }, "test_item_get_Magnet"},
        {[](G& g) { g.SkillsPopupGetAllItem(); }, "test_item_get_all"},
        {[](G& g) { g.SkillsGachaTotalShow(); }, "test_gacha_totalshow"},
        {[](G& g) { g.SkillsGachaShow(); }, "test_gacha_level_9"},
        {[](G& g) { g.SkillsGachaReplay(); }, "test_gacha_level_9_replay"},
        {[](G& g) { g.SkillsGachaTotalReplay(); }, "test_gacha_totalreplay"},
        {[](G& g) { g.SkillsGachaGet("Magnet"); }, "test_gacha_level_9_get_Magnet"},
        {[](G& g) { g.SkillsGachaReplayGet("Magnet"); }, "test_gacha_level_9_replay_get_Magnet"},
        {[](G& g) { g.SkillsGachaTotalGet("Magnet"); }, "test_gacha_totalget_Magnet"},
        {[](G& g) { g.SkillsGachaReplayTotalGet("Magnet"); }, "test_gacha_totalreplay_get_Magnet"},
        {[](G& g) { g.SkillsGachaGetFirstTimeShow("Magnet"); }, "test_gacha_totalshow_get_Magnet"},
    };
    // These three values reach the names of calls that don't take them as arguments: 9 appears in
    // "level_9_die_4" and "test_gacha_level_9", 6 in "test_item_shop_show_6" and 250 in
    // "test_item_shop_total_250". They differ from each other, so a mix-up shows in the name.
    profile.SetLevel(9);
    profile.SetSkillPopUpShow(6);
    profile.SetSkillPopUpGetGems(250);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves just the events of the coming call. The counters are kept elsewhere and go on
        // from row to row.
        analytics.clear();
        c.call(events);
        // Comparing the whole list also fails on a second event or on an unexpected parameter.
        EXPECT_EQ(analytics.events(), (std::vector<AnalyticsEvent>{{c.name, {}}}));
    }
    // Looked at once after the loop, so a publisher call made by any row fails here, though
    // without naming the row.
    EXPECT_TRUE(SdkCalls().empty()) << "none of these reports to the publisher";
    EXPECT_EQ(log.count(platform::LogSeverity::Error), 0);
}

// Calls that send an analytics event and make one publisher report, with the order of the two
// checked as well.
TEST_F(CatalogueTest, TheReportedOnesTellThePublisherInTheirOrder) {
    struct Case {
        std::function<void(GameEventController&)> call;
        AnalyticsEvent event;
        Strings publisher;
    };
    using G = GameEventController;
    // "after 0" means the publisher was told before the analytics event went out, as at the start
    // of a level; "after 1" means it was told afterwards. Completing level 4 with 3 and 12 puts
    // those numbers into the parameters "star" and "save", while the publisher gets the level and
    // the result, printed as 0. "Hammer" isn't in the catalogue, so its type is 0, which no listed
    // item can have because numbering starts at 1.
    const Case cases[] = {
        {[](G& g) { g.LogEvent_GameplayStart(4); }, {"level_4_start", {}}, {"levelStart(4) after 0"}},
        {[](G& g) { g.LogEvent_LevelComplete(4, 3, 12); },
         {"level_complete_4", {{"star", "3"}, {"save", "12"}}},
         {"levelEnd(4, 0) after 1"}},
        {[](G& g) { g.LogEvent_SkinUnlock("frog"); },
         {"skin_frog_taken", {}},
         {"onEvent(Unlock_Skin, Type, 3) after 1"}},
        {[](G& g) { g.LogEventTakenProgressSkin("baby5"); },
         {"progress_skin_baby5_taken_1", {}},
         {"onEvent(Unlock_Skin, Type, 1) after 1"}},
        {[](G& g) { g.LogEventTakenProgressWeapon("Bat"); },
         {"progress_weapon_Bat_taken_1", {}},
         {"onEvent(Unlock_Weapon, Type, 2) after 1"}},
        {[](G& g) { g.LogEventTakenProgressWeapon("Hammer"); },
         {"progress_weapon_Hammer_taken_1", {}},
         {"onEvent(Unlock_Weapon, Type, 0) after 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.name);
        analytics.clear();
        c.call(events);
        EXPECT_EQ(analytics.events(), std::vector<AnalyticsEvent>{c.event});
        // Each row expects a single report, so this relies on SdkCalls returning just the reports
        // made since it was last read.
        EXPECT_EQ(SdkCalls(), c.publisher);
    }
}

TEST_F(CatalogueTest, TheLoseTimeIsInvariantDecimalTextAtTheProfilesLevel) {
    struct Case {
        float time;
        const char* text;
    };
    // The text has at most seven significant digits, without trailing zeros: 1234.5678 is rounded
    // to "1234.568", and 3.0 loses its point and becomes "3". The separator is a point.
    const Case cases[] = {{12.5f, "12.5"}, {3.0f, "3"}, {0.1f, "0.1"}, {1234.5678f, "1234.568"}, {0.0f, "0"}};
    profile.SetLevel(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        analytics.clear();
        events.LoseLevelTime(c.time);
        EXPECT_EQ(analytics.events(),
                  (std::vector<AnalyticsEvent>{{"level_6_duration_lose", {{"time", c.text}}}}));
    }
}

// The counters live in the save, so a restarted game counts on where the last run stopped.
class CatalogueRestartTest : public testing::Test {
protected:
    // The order of these members matters, since they are destroyed in reverse: the world goes
    // first, while the captures and preferences still exist, and the directory goes last.
    TempDirectory dataDirectory;
    core_test::PrefsIn prefs{dataDirectory};
    platform::log::Capture log;
    platform::AnalyticsSink::Capture analytics;
    // Optional, so that a test can end one run and start another over the same directory and
    // captures.
    std::optional<platform::test::TestWorld> world;
};

TEST_F(CatalogueRestartTest, ShopPurchasesCountOnAfterARestart) {
    world.emplace();
    GameEventController::Instance()->LogEventBuySkinShopA();
    world->step();  // the profile writes its change
    // Ends the first run. The controller is fetched again through Instance() in the next world; no
    // pointer is carried across.
    world.reset();

    world.emplace();
    GameEventController::Instance()->LogEventBuySkinShopA();
    GameEventController::Instance()->LogEventBuySkinShopA();
    // The capture lives outside the world and holds the events of both runs. The first name comes
    // from before the restart; the second run starts at 2, not 1.
    EXPECT_EQ(analytics.names(), (Strings{"shopA_buyskin_1", "shopA_buyskin_2", "shopA_buyskin_3"}));
    EXPECT_EQ(log.count(platform::LogSeverity::Error), 0);
}

}  // namespace
