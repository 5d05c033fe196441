// Pooled versus destroyed screens: a kept-alive screen waits inactive in the pool and comes back without
// its creation hook; any other is destroyed on close and made anew by its next opening. Single, preload
// and reload go through the same two roads.

#include "platform/scene/Search.h"
#include "tests/core/navigator/NavigatorTest.h"

namespace navigator_test {
namespace {

using Kivo::SceneOpenType;
using Strings = std::vector<std::string>;

class PoolTest : public NavigatorTest {
protected:
    // Home and Shop2 keep the default and are pooled when closed; Gameplay and Reward are
    // destroyed. The tests mix the two kinds to see both outcomes.
    PoolTest() {
        AddScene(SceneID::Home);
        AddScene(SceneID::Shop2);
        AddScene(SceneID::Gameplay, {.aliveAfterClose = false});
        AddScene(SceneID::Reward, {.aliveAfterClose = false});
    }
};

TEST_F(PoolTest, AClosedKeptAliveScreenComesBackFromThePoolWithoutItsCreationHook) {
    Navigator().OpenScene(SceneID::Home, 1);
    // The close is sent without waiting for the opening; the requests are queued and carried out
    // in turn.
    Navigator().CloseScene(SceneID::Home);
    Settle();
    // A pooled screen still counts as loaded, so it can be found by its id while closed.
    Kivo::SceneBase* home = Screen(SceneID::Home);
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->object().activeSelf());
    EXPECT_EQ(NodeOf(*home), "pool");
    // Taking the journal also empties it, so the next comparison sees just the second opening.
    journal.take();

    Navigator().OpenScene(SceneID::Home, 2);
    Settle();
    // There is no "Home.create", and the 2 shows that Init runs again with the new data.
    EXPECT_EQ(journal.take(), (Strings{"Home.init:2", "Home.in"}));
    EXPECT_EQ(Screen(SceneID::Home), home);
    EXPECT_EQ(NodeOf(*home), "scenes");
}

TEST_F(PoolTest, AScreenNotKeptAliveIsDestroyedOnCloseAndMadeAnewNextTime) {
    Navigator().OpenScene(SceneID::Reward);
    Navigator().CloseScene(SceneID::Reward);
    Settle();
    EXPECT_EQ(Navigator().GetLoadedScene(SceneID::Reward), nullptr);
    // Searching by name as well makes sure the object is gone and not merely forgotten by the
    // navigator.
    EXPECT_EQ(platform::findByName("Reward"), nullptr);
    journal.take();

    Navigator().OpenScene(SceneID::Reward);
    Settle();
    EXPECT_EQ(journal.take(), (Strings{"Reward.create", "Reward.init:-", "Reward.in"}));
}

TEST_F(PoolTest, SinglePutsTheOthersAwayWithoutAnimationOnlyOnceTheNewSceneHasArrived) {
    Navigator().OpenScene(SceneID::Home);
    Navigator().OpenScene(SceneID::Gameplay);
    Settle();
    journal.take();

    Navigator().OpenScene(SceneID::Shop2, {}, SceneOpenType::Single);
    // The first frame starts the load and the second brings the screen in, so the old scenes must
    // still be visible between the two.
    Frames(1);
    EXPECT_EQ(VisibleSceneNames(), (Strings{"Home", "Gameplay"})) << "still loading: nothing put away yet";
    Frames(1);
    EXPECT_EQ(journal.take(), (Strings{"Shop2.create", "Shop2.init:-", "Shop2.in"})) << "no one animates out";
    EXPECT_EQ(VisibleSceneNames(), Strings{"Shop2"});
    // Being put away by Single follows the same rule as a close: Home is pooled, Gameplay
    // destroyed.
    EXPECT_EQ(NodeOf(*Screen(SceneID::Home)), "pool");
    EXPECT_EQ(Navigator().GetLoadedScene(SceneID::Gameplay), nullptr);

    Navigator().OpenScene(SceneID::Home);
    Settle();
    // Opening Home again without a "create" confirms that it came from the pool.
    EXPECT_EQ(journal.take(), (Strings{"Home.init:-", "Home.in"}));
}

TEST_F(PoolTest, APreloadedScreenWaitsInThePoolUntilItIsOpened) {
    Navigator().PreloadScene(SceneID::Shop2);
    Settle();
    EXPECT_EQ(journal.take(), Strings{"Shop2.create"}) << "no Init, no AnimateIn";
    Kivo::SceneBase* shop = Screen(SceneID::Shop2);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->id, SceneID::Shop2);
    EXPECT_EQ(NodeOf(*shop), "pool");
    EXPECT_FALSE(shop->object().activeSelf());
    EXPECT_TRUE(VisibleSceneNames().empty());

    Navigator().OpenScene(SceneID::Shop2, 4);
    Settle();
    EXPECT_EQ(journal.take(), (Strings{"Shop2.init:4", "Shop2.in"}));
    // The opening used the preloaded object and did not load a second one.
    EXPECT_EQ(Screen(SceneID::Shop2), shop);
}

TEST_F(PoolTest, ReloadingTheGameplayScreenLoadsAFreshOneInTheSamePlace) {
    Navigator().OpenScene(SceneID::Home);
    Navigator().OpenScene(SceneID::Gameplay, 1);
    // Shop2 is opened on top so that Gameplay is in the middle, where a reload that merely
    // appended the new screen would show up as a changed order.
    Navigator().OpenScene(SceneID::Shop2);
    Settle();
    Kivo::SceneBase* old = Screen(SceneID::Gameplay);
    // The raw pointer dangles once the screen is destroyed, and a new screen could even get the
    // same address; the Ref turns empty and so can be tested.
    platform::Ref<Kivo::SceneBase> oldRef(old);
    journal.take();

    Navigator().ReloadScene(SceneID::Gameplay, 2);
    Settle();
    // There is no "Gameplay.out": a reload replaces the screen without animating the old one away.
    EXPECT_EQ(journal.take(), (Strings{"Gameplay.create", "Gameplay.init:2", "Gameplay.in"}));
    EXPECT_FALSE(oldRef) << "the old screen was destroyed";
    EXPECT_NE(Screen(SceneID::Gameplay), nullptr);
    EXPECT_EQ(VisibleSceneNames(), (Strings{"Home", "Gameplay", "Shop2"}));
}

TEST_F(PoolTest, ReloadingAllScenesPutsThemAwayAndOpensThemAgainInOrder) {
    Navigator().OpenScene(SceneID::Home);
    Navigator().OpenScene(SceneID::Gameplay);
    Settle();
    journal.take();

    Navigator().ReloadScenes();
    // One frame puts both scenes away and leaves two openings in the queue, one for Home and one
    // for Gameplay.
    Frames(1);
    EXPECT_TRUE(VisibleSceneNames().empty());
    EXPECT_EQ(Navigator().QueuedActions(), 2);
    Settle();
    // Home returns from the pool without "create", while Gameplay was destroyed and has to be made
    // again; neither gets its earlier data back because none was given.
    EXPECT_EQ(journal.take(),
              (Strings{"Home.init:-", "Home.in", "Gameplay.create", "Gameplay.init:-", "Gameplay.in"}));
    EXPECT_EQ(VisibleSceneNames(), (Strings{"Home", "Gameplay"}));
}

TEST_F(PoolTest, ClosingAllScenesPutsEachAwayAtOnce) {
    Navigator().OpenScene(SceneID::Home);
    Navigator().OpenScene(SceneID::Gameplay);
    Settle();
    journal.take();

    Navigator().CloseScenes();
    Settle();
    EXPECT_TRUE(journal.take().empty()) << "no animation";
    EXPECT_TRUE(VisibleSceneNames().empty());
    // Closing everything at once still respects the difference between pooled and destroyed
    // screens.
    EXPECT_EQ(NodeOf(*Screen(SceneID::Home)), "pool");
    EXPECT_EQ(Navigator().GetLoadedScene(SceneID::Gameplay), nullptr);
}

}  // namespace
}  // namespace navigator_test
