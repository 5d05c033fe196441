// The level's running results on the HUD: kills and their streak, the guards left, keys and rescues with
// their clamps, the last blow's test and its slow motion, once a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/KillStreak.h"
#include "combat/RedMan.h"
#include "core/Profile.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::Gameplay;

// The squad level has two captives; the bonus level two guards still waiting for its intro flight.
constexpr int kSquadLevel = 1;
constexpr int kTwoGuardsLevel = 6;

// Tests call Start themselves rather than leaving it to the constructor, because one of them
// changes the profile before the level begins.
class Counters : public level_test::LevelTest {
protected:
    // The HUD pieces the counters write to, on a driver started on `level`.
    void Start(int level) {
        StartLevel(level);
        hud = platform::Object::create("HUD");
        gameplay->UIPanel = platform::Ref<platform::Transform>(&hud->transform());
        guardsLeft = platform::Object::create("RedKillText", hud)->addComponent<platform::ui::Text>();
        gameplay->redKillText = guardsLeft;
        tick = platform::Object::create("KillDoneTick", hud);
        gameplay->redmanKillDoneTick = tick->ref();
        rescued = platform::Object::create("RescueText", hud)->addComponent<platform::ui::Text>();
        gameplay->whitemanRescueText = rescued;
        // The template stays outside the HUD and asleep, so it does not count as a popup.
        platform::Object* popup = platform::Object::create("Popup");
        popup->setActive(false);
        gameplay->killStreakTemplate = popup->addComponent<Kivo::KillStreak>();
        gameplay->killStreaks = {{"DOUBLE KILL", "streak_2"}, {"TRIPLE KILL", "streak_3"}};
    }
    // Popups become children of the HUD. The 3 are the guards text, the tick and the rescue text
    // made in Start, so a test that hangs anything else on the HUD cannot use this count.
    int Popups() const { return hud->transform().childCount() - 3; }

    platform::Object* hud = nullptr;
    platform::ui::Text* guardsLeft = nullptr;
    platform::Object* tick = nullptr;
    platform::ui::Text* rescued = nullptr;
};

TEST_F(Counters, KillsLessThanThreeGameSecondsApartMakeAStreakWithItsPopup) {
    Start(kTwoGuardsLevel);
    gameplay->KillRedmans(1);
    EXPECT_EQ(Popups(), 0) << "one kill is no streak";
    // The window runs again from the latest kill: 2.9 s keeps the streak going, and the 3.1 s
    // after the second kill end it.
    world.run(2.9);
    gameplay->KillRedmans(1);
    EXPECT_EQ(gameplay->KillStreakNumber(), 2);
    EXPECT_EQ(Popups(), 1);
    world.run(3.1);
    EXPECT_EQ(gameplay->KillStreakNumber(), 0) << "the streak ends 3 s after its last kill";
    gameplay->KillRedmans(1);
    EXPECT_EQ(gameplay->KillStreakNumber(), 1);
    EXPECT_EQ(Popups(), 1) << "a new streak's first kill shows nothing";
}

TEST_F(Counters, TheLastKillHidesTheGuardsLeftAndShowsTheTick) {
    Start(kTwoGuardsLevel);
    gameplay->KillRedmans(1);
    EXPECT_EQ(guardsLeft->text(), "1");
    EXPECT_TRUE(guardsLeft->object().activeSelf());
    EXPECT_FALSE(tick->activeSelf());
    gameplay->KillRedmans(1);
    // The text is still brought down to 0 although the same kill hides it.
    EXPECT_EQ(guardsLeft->text(), "0");
    EXPECT_FALSE(guardsLeft->object().activeSelf());
    EXPECT_TRUE(tick->activeSelf());
}

TEST_F(Counters, TheKeySlotsShowAtMostThreeKeys) {
    // Two keys are in hand before the level, so the first one found makes three and fills the
    // slots, and the second makes four, one more than there are slots.
    Kivo::Profile::Instance()->SetKeyAmount(2);
    Start(kSquadLevel);
    platform::Object* keys = platform::Object::create("KeyGroup", hud);
    std::vector<platform::Object*> held;
    for (int i = 0; i < 3; ++i)
        held.push_back(platform::Object::create("Key", platform::Object::create("Slot", keys)));
    gameplay->keyGroup = keys->ref();
    for (int earned = 1; earned <= 2; ++earned) {
        gameplay->CollectKey();
        for (platform::Object* key : held) EXPECT_TRUE(key->activeSelf()) << earned << " earned";
    }
    EXPECT_EQ(gameplay->KeyEarnedAmount, 2) << "all are counted; only the display stops at three";
}

TEST_F(Counters, TheRescueCountStaysBetweenNoneAndTheLevelsCaptives) {
    Start(kSquadLevel);
    // The third rescue is past the level's two captives and leaves the count at 2. The third fall
    // would take it to -1 and leaves it at 0.
    for (int i = 0; i < 3; ++i) gameplay->RescueWhiteMan();
    EXPECT_EQ(rescued->text(), "2/2");
    for (int i = 0; i < 3; ++i) gameplay->FalldownAWhiteMan();
    EXPECT_EQ(rescued->text(), "0/2");
}

struct LastBlow {
    // The total of kills before the case, not those since the last one. It must not go down from
    // case to case, because kills are not undone.
    int killedBefore;
    int health;
    int maxdamage;
    bool last;
};

TEST_F(Counters, ABlowIsTheLastWhenItEndsTheLastEnemy) {
    Start(kTwoGuardsLevel);
    Kivo::RedMan& guard = *Level().Redmans().front();
    EXPECT_FALSE(gameplay->IsLastEnemy(nullptr, 1));
    int killed = 0;
    // With two guards, a blow can be the last once one is dead, and then its highest damage has to
    // cover the health left: 2 against 2 does, 1 against 2 does not. In the first case the blow
    // would kill, but another guard still stands.
    for (const LastBlow& c : {LastBlow{0, 1, 1, false}, LastBlow{1, 1, 1, true}, LastBlow{1, 2, 1, false},
                              LastBlow{1, 2, 2, true}}) {
        for (; killed < c.killedBefore; ++killed) gameplay->KillRedmans(1);
        guard.health = c.health;
        EXPECT_EQ(gameplay->IsLastEnemy(&guard.object(), c.maxdamage), c.last)
            << c.killedBefore << " killed, health " << c.health << ", up to " << c.maxdamage;
    }
}

TEST_F(Counters, TheLastBlowSlowsTimeOnceALevelAndRunsItsActionAfterwards) {
    Start(kSquadLevel);
    int done = 0;
    gameplay->SlowMotion([&done] { ++done; });
    EXPECT_TRUE(gameplay->Slowing());
    world.step();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), gameplay->startTimeScale);
    // Adds 10 where the first action adds 1, so the final 1 shows that the first ran once and this
    // one did not; both would give 11.
    gameplay->SlowMotion([&done] { done += 10; });
    world.run(2.0);
    EXPECT_FALSE(gameplay->Slowing());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    // The physics step has to return along with the time scale. Both are static state and would
    // otherwise carry over into whatever runs next.
    EXPECT_FLOAT_EQ(platform::Time::fixedStep(), platform::Time::kDefaultFixedStep);
    EXPECT_EQ(done, 1) << "the second call is refused and its action dropped";
    // Unlike Slowing, this stays true after time is back to normal and marks the level's one slow
    // motion as spent.
    EXPECT_TRUE(gameplay->MotionSlowed());
}

}  // namespace
