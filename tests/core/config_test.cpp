/*
 * Pins the balance tables and feature switches, and the life of the A/B experiment variant: drawn
 * or read from the preferences when a manager is constructed, reported to analytics, and stepped
 * on by hand. Config hands out one such manager, made on first access or by Init. The tests steer
 * the draw through the "Experiment" key in the preference store, so that key has to be set or
 * deleted before a manager is made.
 */
#include "core/Config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/ExperimentManager.h"
#include "platform/prefs/PrefStore.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::AB;
using Kivo::Config;
using Kivo::ExperimentManager;
using platform::PrefStore;
using Events = std::vector<std::string>;

class ConfigTest : public core_test::CoreTest {
protected:
    Events events() const { return analytics.names(); }
};

TEST_F(ConfigTest, TheRewardAndPriceTables) {
    // The lengths are part of the array types, so adding or removing an entry stops this from
    // compiling until the expectation is changed too.
    EXPECT_EQ(Config::SkinProgressAmounts,
              (std::array<int, 17>{12, 20, 30, 30, 45, 42, 48, 48, 20, 20, 25, 30, 45, 45, 50, 60, 65}));
    EXPECT_EQ(Config::WeaponProgressAmounts, (std::array<int, 9>{16, 22, 48, 38, 43, 34, 32, 50, 50}));
    EXPECT_EQ(Config::HeroSkinProgressAmounts, (std::array<int, 9>{10, 20, 30, 30, 50, 50, 50, 50, 999}));
    EXPECT_EQ(Config::HeroWeaponProgressAmounts, Config::HeroSkinProgressAmounts);
    EXPECT_EQ(Config::ShopUnlockPrices, (std::array<int, 8>{500, 1000, 1500, 2000, 2500, 3000, 4000, 5000}));
    EXPECT_FLOAT_EQ(Config::DieForce, 4.32f);
    EXPECT_FLOAT_EQ(Config::TimeResetKillStreak, 3.0f);
}

TEST_F(ConfigTest, TheSwitchesKeepTheOptionalScreensOutOfPlay) {
    Config& config = *Config::Instance();
    EXPECT_EQ(Config::CharacterIndex(), 5);
    EXPECT_EQ(config.shopSkillPrice, 400);
    EXPECT_EQ(config.shopSkillReRollPrice, 200);
    EXPECT_FALSE(config.ReviveEnabled());
    EXPECT_FALSE(config.ShowSkillOneTime() || config.ShowSkillEveryReplay());
    EXPECT_FALSE(config.ReviveChapterA() || config.ReviveChapterB() || config.ReviveChapterC() ||
                 config.ReviveChapterD());
    EXPECT_TRUE(config.ShopA());
    EXPECT_FALSE(config.ShopB());
    const ExperimentManager& experiments = config.ExperiementManager();
    EXPECT_FALSE(experiments.ShowSkillStore() || experiments.WatchAdsToPlayBonus() ||
                 experiments.LevelsEnemy() || experiments.EnemyWithColors() || experiments.BannerShow() ||
                 experiments.OptimizeReward());
    EXPECT_TRUE(experiments.NewJoystickControl());
}

TEST_F(ConfigTest, AFreshInstallDrawsAVariantStoresItAndReportsIt) {
    const ExperimentManager experiments;
    const int index = experiments.TestIndex();
    ASSERT_TRUE(index == 0 || index == 1);
    // The fallback of -1 is no valid variant, so a draw that was not stored can't pass by chance.
    EXPECT_EQ(PrefStore::getInt("Experiment", -1), index);
    EXPECT_EQ(events(), (Events{"Experiment_" + std::to_string(index)}));
    EXPECT_EQ(experiments.ABTest(), index == 0 ? AB::Origin : AB::NewShips);
}

TEST_F(ConfigTest, AStoredVariantInRangeIsKept) {
    PrefStore::setInt("Experiment", 1);
    const ExperimentManager experiments;
    EXPECT_EQ(experiments.TestIndex(), 1);
    EXPECT_EQ(experiments.ABTest(), AB::NewShips);
    EXPECT_EQ(events(), (Events{"Experiment_1"}));
    EXPECT_TRUE(analytics.events().front().params.empty());
}

TEST_F(ConfigTest, AStoredVariantOutOfRangeIsDrawnAgain) {
    // Valid variants are 0 and 1, which makes 2 the first value past the end; -3 covers the
    // negative side.
    for (int stored : {5, 2, -3}) {
        PrefStore::setInt("Experiment", stored);
        const int drawn = ExperimentManager().TestIndex();
        EXPECT_TRUE(drawn == 0 || drawn == 1) << stored;
        EXPECT_EQ(PrefStore::getInt("Experiment", -1), drawn) << stored;
    }
}

TEST_F(ConfigTest, TheDrawIsEvenBetweenTheTwoVariants) {
    ExperimentManager experiments;
    int newShips = 0;
    for (int i = 0; i < 400; ++i) {
        // Without this the first stored draw would be kept and all 400 rounds would give the same
        // variant.
        PrefStore::deleteKey("Experiment");
        newShips += experiments.LoadTestIndex(2);
    }
    // The sum counts the draws of variant 1. A fair draw gives about 200 with a standard deviation
    // of 10, so the limits lie five deviations away and chance failures are very rare.
    EXPECT_GT(newShips, 150);
    EXPECT_LT(newShips, 250);
}

TEST_F(ConfigTest, TheDrawIsNotFlushedButTheVariantButtonIs) {
    ExperimentManager experiments;
    PrefStore::reset();  // a restart without a save loses the draw
    EXPECT_FALSE(PrefStore::hasKey("Experiment"));

    // Starts from the last variant, so the step to the next one has to wrap: 1 becomes 0. That 0
    // is still there after the reset because the step flushes it. The second step then gives 1.
    PrefStore::setInt("Experiment", 1);
    ExperimentManager chosen;
    chosen.NextTestIndex();
    EXPECT_EQ(chosen.TestIndex(), 0);
    EXPECT_EQ(chosen.ABTest(), AB::Origin);
    PrefStore::reset();
    EXPECT_EQ(PrefStore::getInt("Experiment", -1), 0);
    chosen.NextTestIndex();
    EXPECT_EQ(chosen.TestIndex(), 1);
}

TEST_F(ConfigTest, InitMakesTheManagerOnceAndReplacesOneTheGetterMade) {
    Config& config = *Config::Instance();
    const ExperimentManager* early = &config.ExperiementManager();
    EXPECT_EQ(&config.ExperiementManager(), early);
    config.Init();
    // Not compared with the early pointer, since a new object may get a freed address. The number
    // of reports shows the replacement instead: one from each manager, and none from the second
    // Init. Both name the same variant because the second manager finds the first one's draw
    // stored.
    const ExperimentManager* initialised = &config.ExperiementManager();
    config.Init();
    EXPECT_EQ(&config.ExperiementManager(), initialised);
    const Events reported = events();
    ASSERT_EQ(reported.size(), 2u) << "the getter's manager and Init's each report the variant";
    EXPECT_EQ(reported[0], reported[1]);
}

TEST_F(ConfigTest, TheFirstFrameAnnouncesConfigsLoadedOnceAndStops) {
    Config& config = *Config::Instance();
    int heard = 0;
    struct Counter : platform::Behaviour {
        int* heard = nullptr;
        void OnLoaded(const platform::Any&) { ++*heard; }
    };
    auto* counter = platform::Object::create("Counter")->addComponent<Counter>();
    counter->heard = &heard;
    Kivo::EventManager::Instance()->Subscribe(Kivo::EventType::ConfigsLoaded,
                                              platform::bind(counter, &Counter::OnLoaded));
    // Runs on beyond the first frame, which leaves time for the queued event to be delivered and
    // for a repeated announcement to show up in the count.
    world.run(5.0 / 60.0);
    EXPECT_FALSE(config.enabled());
    EXPECT_EQ(heard, 1);
}

}  // namespace
