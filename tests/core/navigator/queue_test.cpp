// One request at a time: requests only queue, each waits for the one before to report, and requests
// that find nothing to do end so the queue goes on. A scene that fails to load, or holds no screen, is
// dropped with an error naming it.

#include "platform/object/Object.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Search.h"
#include "tests/core/navigator/NavigatorTest.h"

namespace navigator_test {
namespace {

using platform::LogSeverity;
using Strings = std::vector<std::string>;

// Adds nothing to the base fixture, because the tests differ in which scenes they register and
// with what options.
class QueueTest : public NavigatorTest {};

// Follows one request through its stages: queued with no side effect, started in the first frame,
// finished in the second. Other tests here count frames on the strength of this, using two for a
// complete open.
TEST_F(QueueTest, ARequestOnlyQueuesAndTheScreenArrivesFromItsOwnScene) {
    AddScene(SceneID::Home);
    Navigator().OpenScene(SceneID::Home, 7);
    EXPECT_EQ(Navigator().QueuedActions(), 1);
    EXPECT_TRUE(journal.lines().empty());

    Frames(1);  // the request starts and asks for the scene
    EXPECT_NE(Navigator().CurrentAction(), nullptr);
    EXPECT_TRUE(journal.lines().empty());
    Frames(1);  // the scene has loaded: the screen is taken in, shown and reports at once
    EXPECT_EQ(journal.take(), (Strings{"Home.create", "Home.init:7", "Home.in"}));
    EXPECT_TRUE(Idle());

    Kivo::SceneBase* home = Screen(SceneID::Home);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->object().name(), "Home");
    EXPECT_EQ(home->id, SceneID::Home);
    // An open screen hangs under the navigator's "scenes" node and not in the scene it was loaded
    // from, which is why it outlives that scene.
    EXPECT_EQ(NodeOf(*home), "scenes");
    EXPECT_EQ(VisibleSceneNames(), Strings{"Home"});
    // Unloading the source scene finishes after the request has ended, so going idle is not enough
    // and further frames are needed.
    Frames(2);
    EXPECT_FALSE(platform::SceneLoader::sceneByName("Home").isLoaded()) << "the emptied scene is unloaded";
    EXPECT_EQ(platform::findByName("HomeLeftover"), nullptr);
    EXPECT_NE(Screen(SceneID::Home), nullptr) << "the screen itself moved out before the unload";
}

TEST_F(QueueTest, TheSecondRequestStartsOnlyAfterTheFirstScreenHasAnimatedIn) {
    // With its reports held, Home's request stays current until FinishIn, however many frames
    // pass.
    AddScene(SceneID::Home, {.holdsReports = true});
    AddScene(SceneID::Shop2);
    Navigator().OpenScene(SceneID::Home);
    Navigator().OpenScene(SceneID::Shop2);
    Frames(30);
    EXPECT_EQ(journal.take(), (Strings{"Home.create", "Home.init:-", "Home.in"}));
    // The running request is not part of this count: Home is current, and the 1 is Shop2.
    EXPECT_EQ(Navigator().QueuedActions(), 1);

    // The report ends the current request inside this call, but the next one is not started from
    // there. That takes a frame, and Shop2's scene arrives in the one after, hence the two frames
    // below.
    SceneOf(SceneID::Home)->FinishIn();
    EXPECT_EQ(Navigator().CurrentAction(), nullptr);
    EXPECT_TRUE(journal.lines().empty()) << "the next request waits for the next frame";
    Frames(2);
    EXPECT_EQ(journal.take(), (Strings{"Shop2.create", "Shop2.init:-", "Shop2.in"}));
    EXPECT_EQ(VisibleSceneNames(), (Strings{"Home", "Shop2"}));
}

TEST_F(QueueTest, OpeningAVisibleScreenEndsAtOnceAndItsDataIsLost) {
    AddScene(SceneID::Home);
    AddScene(SceneID::Shop2);
    Navigator().OpenScene(SceneID::Home, 1);
    Settle();
    journal.take();

    // The 2 must never show up as "Home.init:2"; handing new data to an open screen is what
    // ReloadScene is for.
    Navigator().OpenScene(SceneID::Home, 2);
    Navigator().OpenScene(SceneID::Shop2);
    Frames(1);
    EXPECT_TRUE(journal.lines().empty());
    EXPECT_EQ(Navigator().CurrentAction(), nullptr) << "ended in the frame it started";
    // A frame starts at most one request, even when that request ends at once. Of the two queued,
    // Home's is used up here and Shop2's is left.
    EXPECT_EQ(Navigator().QueuedActions(), 1);
    Frames(1);
    EXPECT_NE(Navigator().CurrentAction(), nullptr) << "the next one starts in the following frame";
    Settle();
    EXPECT_EQ(journal.take(), (Strings{"Shop2.create", "Shop2.init:-", "Shop2.in"}));
}

// Puts the five requests that find nothing ahead of three that have work. If one of the five
// failed to end, Home would never be created and the journal would stay empty.
TEST_F(QueueTest, RequestsWithNothingToDoEndSoLaterOnesStillRun) {
    AddScene(SceneID::Home);
    AddScene(SceneID::Shop2);
    Navigator().CloseScene();                // nothing visible
    Navigator().CloseScene(SceneID::Home);   // not open
    Navigator().ReloadScene(SceneID::Home);  // not open
    Navigator().ClosePopup();                // no popup
    Navigator().ClosePopups();
    Navigator().OpenScene(SceneID::Home, 1);
    Navigator().ReloadScene(SceneID::Home, 2);  // open and kept alive: Init again, nothing else
    Navigator().OpenScene(SceneID::Shop2);
    Settle();
    // The reload adds "Home.init:2" between the two opens and no "out", "in" or second "create",
    // so a kept-alive screen stays in place while it takes new data.
    EXPECT_EQ(journal.take(), (Strings{"Home.create", "Home.init:1", "Home.in", "Home.init:2", "Shop2.create",
                                       "Shop2.init:-", "Shop2.in"}));
    EXPECT_EQ(VisibleSceneNames(), (Strings{"Home", "Shop2"}));
}

TEST_F(QueueTest, ClosingWithoutAnIdClosesTheTopScene) {
    AddScene(SceneID::Home);
    AddScene(SceneID::Shop2);
    Navigator().OpenScene(SceneID::Home);
    Navigator().OpenScene(SceneID::Shop2);
    Settle();
    journal.take();

    // With Home opened first and Shop2 second, the top scene is the one opened last.
    Navigator().CloseScene();
    Settle();
    EXPECT_EQ(journal.take(), Strings{"Shop2.out"});
    EXPECT_EQ(VisibleSceneNames(), Strings{"Home"});
    EXPECT_EQ(NodeOf(*Screen(SceneID::Shop2)), "pool");
}

// Home is opened and closed first so that it exists in the pool, a different case from a scene
// that was never loaded. Settings is visible, but as a popup.
TEST_F(QueueTest, ClosingAScreenThatIsNotVisibleDoesNotAnimateIt) {
    AddScene(SceneID::Home);
    AddPopup(SceneID::Settings);
    Navigator().OpenScene(SceneID::Home);
    Navigator().CloseScene(SceneID::Home);
    Navigator().OpenPopup(SceneID::Settings);
    Settle();
    journal.take();

    Navigator().CloseScene(SceneID::Home);      // pooled
    Navigator().CloseScene(SceneID::Settings);  // a popup closes nothing this way
    Settle();
    // Neither close may write an "out" line: the pooled screen stays where it is, and CloseScene
    // does not reach into the popup list even when given a popup's id.
    EXPECT_TRUE(journal.take().empty());
    EXPECT_EQ(VisiblePopupNames(), Strings{"Settings"});
}

TEST_F(QueueTest, AMissingSceneIsDroppedWithItsNameAndTheQueueGoesOn) {
    AddScene(SceneID::Home);
    // The first scene and END have no scene of their own; Reward has no scene registered at all.
    Navigator().OpenScene(SceneID::GameManager);
    Navigator().OpenScene(SceneID::END);
    Navigator().OpenScene(SceneID::Reward);
    Navigator().OpenScene(SceneID::Home);
    Settle();
    // GameManager and END both translate to the name "InvalidScene", so their two failures share
    // one message and are counted together. Reward has a real name and is counted apart.
    EXPECT_EQ(log.count(LogSeverity::Error, "SceneManager: scene 'InvalidScene' failed to load"), 2);
    EXPECT_EQ(log.count(LogSeverity::Error, "SceneManager: scene 'Reward' failed to load"), 1);
    EXPECT_EQ(journal.take(), (Strings{"Home.create", "Home.init:-", "Home.in"}));
}

// Here the load itself succeeds and the failure comes when no screen is found in the scene, so
// there is a loaded scene to clean up, unlike with a missing one.
TEST_F(QueueTest, ASceneWithoutAScreenIsDroppedAndUnloaded) {
    AddSceneWithoutScreen(SceneID::Reward);
    AddScene(SceneID::Home);
    Navigator().OpenScene(SceneID::Reward);
    Navigator().OpenScene(SceneID::Home);
    Settle();
    EXPECT_EQ(log.count(LogSeverity::Error, "SceneManager: scene 'Reward' holds no screen"), 1);
    EXPECT_EQ(journal.take(), (Strings{"Home.create", "Home.init:-", "Home.in"}));
    Frames(2);
    EXPECT_FALSE(platform::SceneLoader::sceneByName("Reward").isLoaded());
    EXPECT_EQ(platform::findByName("RewardRoot"), nullptr);
    // The dropped request must leave no entry behind, or a later open could take it for a loaded
    // screen.
    EXPECT_EQ(Navigator().GetLoadedScene(SceneID::Reward), nullptr);
}

TEST_F(QueueTest, AfterADroppedRequestTheNextOneStartsOnTheNextFrame) {
    AddSceneWithoutScreen(SceneID::Shop2);
    AddScene(SceneID::Home);
    // Reward has no scene at all and fails to load; Shop2 loads but holds no screen.
    for (const SceneID dropped : {SceneID::Reward, SceneID::Shop2}) {
        SCOPED_TRACE(Kivo::SceneNames::GetSceneName(dropped));
        Navigator().OpenScene(dropped);
        Navigator().CloseScene(SceneID::Home);
        Frames(1);  // the first request asks for its scene
        Frames(1);  // which fails or comes empty: the request is dropped
        EXPECT_EQ(Navigator().CurrentAction(), nullptr);
        EXPECT_EQ(Navigator().QueuedActions(), 1) << "the next one waits for the next frame";
        Frames(1);
        EXPECT_TRUE(Idle()) << "and ends in it, with nothing to close";
    }
    // The text matched is shared by both error messages, so the two passes give one match each.
    EXPECT_EQ(log.count(LogSeverity::Error, "the request is dropped"), 2);
}

TEST_F(QueueTest, AScreenOnAnInactiveObjectBelowTheRootIsFoundAndShown) {
    // The scene is registered by hand to get a layout in which the screen sits one level below the
    // root, on an object switched off beforehand. A search limited to roots or to active objects
    // would miss it.
    platform::SceneLoader::registerScene("Reward", [this](platform::SceneRef) {
        platform::Object* root = platform::Object::create("RewardRoot");
        platform::Object* panel = platform::Object::create("Panel", root);
        panel->setActive(false);
        panel->addComponent<RecordedScene>(journal, "Reward", false);
    });
    Navigator().OpenScene(SceneID::Reward, 3);
    Settle();
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
    EXPECT_EQ(journal.take(), (Strings{"Reward.create", "Reward.init:3", "Reward.in"}));
    Kivo::SceneBase* reward = Screen(SceneID::Reward);
    ASSERT_NE(reward, nullptr);
    // Checks the whole parent chain, since switching on the panel alone would not show it under an
    // inactive parent.
    EXPECT_TRUE(reward->object().activeInHierarchy()) << "an open screen is active";
    EXPECT_EQ(VisibleSceneNames(), Strings{"Reward"});
    EXPECT_EQ(NodeOf(*reward), "scenes");

    // An open screen must be recognised by its place in the visible list. This one began inactive,
    // as a pooled screen is, so mixing the two up would give a second "init:4" and "in".
    Navigator().OpenScene(SceneID::Reward, 4);
    Settle();
    EXPECT_TRUE(journal.take().empty()) << "already open, not taken for a pooled one";
    EXPECT_EQ(VisibleSceneNames(), Strings{"Reward"});
}

// Crosses the two calls: a popup id goes to OpenScene and a scene id to OpenPopup. The kind is
// known only once the screen has loaded, so both are created, but neither gets Init or an
// animation.
TEST_F(QueueTest, AScreenOfTheWrongKindIsPutAwayAndTheRequestDropped) {
    AddPopup(SceneID::LosePopup);
    AddScene(SceneID::Home);
    Navigator().OpenScene(SceneID::LosePopup);
    Navigator().OpenPopup(SceneID::Home);
    Settle();
    EXPECT_EQ(log.count(LogSeverity::Error, "'LosePopup' is not a scene"), 1);
    EXPECT_EQ(log.count(LogSeverity::Error, "'Home' is not a popup"), 1);
    EXPECT_EQ(journal.take(), (Strings{"LosePopup.create", "Home.create"}));
    EXPECT_TRUE(VisibleSceneNames().empty());
    EXPECT_TRUE(VisiblePopupNames().empty());
    // The mismatched screen goes to the pool and is not destroyed, so it is still loaded under its
    // id.
    EXPECT_EQ(NodeOf(*Screen(SceneID::LosePopup)), "pool");
    // OpenPopup raised the shield before Home turned out to be no popup, so time is needed for it
    // to fade out again.
    Frames(30);
    EXPECT_FALSE(ShieldActive()) << "the shield shown for the popup goes again";
}

}  // namespace
}  // namespace navigator_test
