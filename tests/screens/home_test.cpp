// The home overlay as shipped: the chapter's dots, the boss pictures and the fanfare after a beaten boss.

#include "screens/Home.h"

#include <gtest/gtest.h>

#include <string>

#include "core/AssetManager.h"
#include "core/Profile.h"
#include "level/Gameplay.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/object/Transform.h"
#include "platform/ui/Image.h"
#include "tests/screens/ShippedScreensTest.h"

namespace {

using Kivo::Home;

// The tests put a level in the profile, show the overlay for it and read its dots, boss pictures
// and fanfare back from the live objects. One overlay is opened per test and then switched off and
// on for later levels, so anything left over from the level before would show up as a failure. The
// replay mark is shared static state that a show uses up, which makes the order of shows matter.
class HomeTest : public screens_test::ShippedScreensTest {
protected:
    // The mark is static and would otherwise leak from one test into the next, so it is cleared on
    // both sides of each test.
    HomeTest() { Kivo::Gameplay::ReplayClicked = false; }
    ~HomeTest() override { Kivo::Gameplay::ReplayClicked = false; }

    // The kept overlay shown again for the level.
    Home& ShowFor(int level) {
        // The level goes in first, because the overlay works out its content while it is being
        // shown.
        Kivo::Profile::Instance()->SetLevel(level);
        if (!home) {
            home = Open<Home>(Kivo::SceneID::Home);
        } else {
            // Activating an object that is already active is no new show, so it has to go off
            // first.
            home->object().setActive(false);
            home->object().setActive(true);
        }
        return *home;
    }
    // The index relies on the child order inside a dot: child 1 is the passed mark and child 2 the
    // current mark.
    static platform::Object* Child(const platform::Ref<platform::Object>& dot, int index) {
        return &dot->transform().child(index)->object();
    }
    // The result is a place in the whole list, hidden dots included. On level 5 just five dots
    // show, yet the boss dot is found at index 6.
    int CurrentDot() const {
        for (std::size_t i = 0; i < home->listStep.size(); ++i)
            if (home->listStep[i]->activeSelf() && Child(home->listStep[i], 2)->activeSelf())
                return static_cast<int>(i);
        return -1;
    }
    // A mark on a hidden dot doesn't count, since the player can't see it.
    int Count(int child) const {
        int n = 0;
        for (const auto& dot : home->listStep)
            n += dot->activeSelf() && Child(dot, child)->activeSelf() ? 1 : 0;
        return n;
    }
    int ShownDots() const {
        int n = 0;
        for (const auto& dot : home->listStep) n += dot->activeSelf() ? 1 : 0;
        return n;
    }
    // Sprites are compared by identity, and -1 stands for a picture that is not among the boss
    // avatars.
    static int Avatar(const platform::Ref<platform::ui::Image>& image) {
        const auto& avatars = Kivo::AssetManager::Instance()->BossAvatars();
        for (std::size_t i = 0; i < avatars.size(); ++i)
            if (avatars[i] == image->sprite()) return static_cast<int>(i);
        return -1;
    }

    Home* home = nullptr;
};

TEST_F(HomeTest, TheDotsMarkTheLevelInItsChapterAndTheBossPicturesFollowTheChapters) {
    struct Case {
        int level;
        bool progress;
        int current;  // the shown dot marked current, -1 for none
        int dots;     // shown, the boss dot included
        int passed;
        bool fanfare;
        int currentBoss;
        int nextBoss;
    };
    // The first chapter is levels 1 to 5, and later ones have seven levels: 6 to 12, 13 to 19, 20
    // to 26. The fanfare rows are the first levels after a boss, where the current picture is
    // still the beaten boss and the next one is the new chapter's. On level 20 that is 2 and then
    // 0, as the avatars start again after index 2; on level 27 it is 0 and 1.
    const Case cases[] = {
        {1, false, 0, 5, 0, false, 0, 1},  {2, true, 1, 5, 1, false, 0, 1},   {5, true, 6, 5, 4, false, 0, 1},
        {6, true, 0, 7, 0, true, 0, 1},    {12, true, -1, 7, 6, false, 1, 1}, {13, true, 0, 7, 0, true, 1, 2},
        {19, true, -1, 7, 6, false, 2, 2}, {20, true, 0, 7, 0, true, 2, 0},   {27, true, 0, 7, 0, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Home& shown = ShowFor(c.level);
        EXPECT_EQ(shown.progress->object().activeSelf(), c.progress);
        EXPECT_EQ(CurrentDot(), c.current);
        EXPECT_EQ(ShownDots(), c.dots);
        EXPECT_EQ(Count(1), c.passed);
        EXPECT_EQ(shown.Fanfare(), c.fanfare);
        EXPECT_EQ(Avatar(shown.currentBoss), c.currentBoss);
        EXPECT_EQ(Avatar(shown.nextBoss), c.nextBoss);
        EXPECT_EQ(shown.bossAvatarsShow[0]->sprite(), Kivo::AssetManager::Instance()->GetBossAvatar())
            << "the boss dot shows the chapter's boss";
    }
}

TEST_F(HomeTest, AReplayedFirstLevelAfterABossSkipsTheFanfareOnceAndItsWaitIsTheAnimationsLength) {
    Kivo::Gameplay::ReplayClicked = true;
    EXPECT_FALSE(ShowFor(6).Fanfare());
    EXPECT_FALSE(Kivo::Gameplay::ReplayClicked) << "the overlay takes the replay's mark";
    // The same level is shown a second time with the mark already used up, so now the fanfare
    // plays.
    Home& again = ShowFor(6);
    EXPECT_TRUE(again.Fanfare());
    EXPECT_TRUE(again.bossAvatarAnimator->enabled());
    ASSERT_NE(again.bossAvatarAnimation, nullptr);
    EXPECT_FLOAT_EQ(again.bossAvatarAnimation->length(), 2.0f);
    EXPECT_FALSE(ShowFor(7).bossAvatarAnimator->enabled()) << "the next level plays no change";
}

TEST_F(HomeTest, TheProgressSettlesAtItsTargetAfterTheShow) {
    Home& shown = ShowFor(3);
    // The movement is over within 0.6 seconds; the check allows half a unit, so it doesn't hang on
    // the last fraction of the easing.
    world.run(0.6);
    EXPECT_NEAR(shown.progress->position().y, shown.progressTarget->position().y, 0.5f);
}

}  // namespace
