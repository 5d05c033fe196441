// The pacing of the engine-side interstitials, the repeating timer and the automatic interstitials. The
// limits are the remote parameters' defaults (PreTimesN 1, PerM 1, MinTimeL 3) unless a test stores
// another value on the device.
#include <gtest/gtest.h>

#include <vector>

#include "platform/object/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/time/Time.h"
#include "publisher/AutoIntersititialManager.h"
#include "publisher/TimerCounter.h"
#include "publisher/ZorvaInterstitialTimer.h"
#include "tests/publisher/EngineSideTest.h"

using namespace publisher_test;
using Zorva::ZorvaInterstitialTimer;
using IVType = Zorva::ZorvaSDKManager::IVType;

namespace {

class PublisherPacing : public EngineSideTest {
protected:
    // Runs the clock to `seconds` of game time, in steps that keep it exact.
    void RunTo(float seconds) { world.run(seconds - platform::Time::time(), 0.25); }

    ZorvaInterstitialTimer& timer() { return *ZorvaInterstitialTimer::Instance(); }
};

}  // namespace

TEST_F(PublisherPacing, TheWorkedExampleOfAFreshInstallation) {
    RemoteParameters();
    EXPECT_FALSE(timer().CanShow(IVType::IV1)) << "the first request of the installation";
    EXPECT_EQ(platform::PrefStore::getInt("Zorva_IV1ReachTimes"), 1);

    RunTo(2.0f);
    EXPECT_FALSE(timer().CanShow(IVType::IV1)) << "3 s from the start of the game have not passed";
    EXPECT_EQ(platform::PrefStore::getInt("Zorva_HasFirstShowIV1"), 1);

    RunTo(3.5f);
    EXPECT_TRUE(timer().CanShow(IVType::IV1));
    timer().StartTimer();  // the interstitial closes

    RunTo(6.5f);
    EXPECT_FALSE(timer().CanShow(IVType::IV1)) << "exactly 3 s after the close";
    RunTo(6.75f);
    EXPECT_TRUE(timer().CanShow(IVType::IV1));
    EXPECT_EQ(platform::PrefStore::getInt("Zorva_IV1ReachTimes"), 5) << "every request is counted";
}

TEST_F(PublisherPacing, EveryThirdRequestPassesWithAnIntervalOfThree) {
    platform::PrefStore::setString("Zorva_IV1_PerM", "3");
    platform::PrefStore::setInt("Zorva_IV1ReachTimes", 1);
    platform::PrefStore::setInt("Zorva_HasFirstShowIV1", 1);
    RemoteParameters();
    RunTo(4.0f);
    std::vector<bool> answers;
    for (int request = 0; request < 6; ++request) answers.push_back(timer().CanShow(IVType::IV1));
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false, true}));

    // A check alone leaves this run's count where it was.
    EXPECT_FALSE(timer().CanShow(IVType::IV1, true));
    EXPECT_EQ(timer().IV1Times, 0);
}

TEST_F(PublisherPacing, TheMaxRuleSetIsRefusedAndTouchesNothing) {
    RemoteParameters();
    EXPECT_FALSE(timer().CanShow(IVType::MAX));
    EXPECT_FALSE(platform::PrefStore::hasKey("Zorva_IV1ReachTimes"));
    EXPECT_FALSE(platform::PrefStore::hasKey("Zorva_IV2ReachTimes"));
}

// The timer's re-arm: while periods are left, a pause or cancel from its own callback is overridden.
TEST_F(PublisherPacing, TheTimerReArmsAfterItsCallbackWhilePeriodsAreLeft) {
    TimerCounter* counter = platform::Object::create("Timer")->addComponent<TimerCounter>();
    int ticks = 0;
    counter->StartTimer(
        [&] {
            ++ticks;
            counter->PauseTimer(true);
        },
        1.0f, 3);
    world.run(1.0, 0.25);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(counter->IsRunning()) << "the pause was overridden";
    world.run(2.0, 0.25);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(counter->IsRunning()) << "no period left";
    world.run(2.0, 0.25);
    EXPECT_EQ(ticks, 3);

    // A cancel leaves a zero-length period: running, but it never fires again.
    ticks = 0;
    counter->StartTimer(
        [&] {
            ++ticks;
            counter->CancelTimer();
        },
        0.5f, 5);
    world.run(3.0, 0.25);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(counter->IsRunning());
    EXPECT_FLOAT_EQ(counter->mTimeCounter, 0.0f);

    // A period of no length finishes at once.
    counter->StartTimer([&] { ++ticks; }, 0.0f, 1);
    EXPECT_EQ(ticks, 2);
}

TEST_F(PublisherPacing, WithTheRemoteSwitchOffTheFirstTickReportsOnceAndStops) {
    RemoteParameters();
    Zorva::AutoIntersititialManager* autoIv = Zorva::AutoIntersititialManager::Instance();
    ASSERT_NE(autoIv, nullptr);
    EXPECT_FALSE(autoIv->t->IsRunning()) << "made paused";
    autoIv->ActiveLogic(true);
    world.run(3.25, 0.25);
    const auto events = services.callsTo("stats");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().args.front(), "AUTO_0_1_45");
    EXPECT_EQ(platform::PrefStore::getInt("Zorva_hasUploadEvent"), 10000);
    EXPECT_FLOAT_EQ(autoIv->t->mTotalTime, 0.0f) << "cancelled for the run";

    services.clear();
    world.run(10.0, 0.25);
    EXPECT_TRUE(services.callsTo("stats").empty());
}
