/*
 * Checks when scene loads and unloads take effect, where objects end up and what the searches see,
 * by driving the engine one frame at a time. A test registers a builder under a name, asks
 * SceneLoader for a load or unload, and calls world.step() to let the request happen, so the
 * assertions on either side of a step pin down its frame. Hook order goes through a shared journal
 * whose take() hands over the lines gathered since the last call. Expected errors are counted by a
 * log capture, which has to exist before the call that logs them.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Search.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using test::EngineTest;
using test::Journal;
using test::Recorder;
using test::TestWorld;
using Lines = std::vector<std::string>;

struct Marker : Behaviour {};

// Remembers what findFirst<Self> gave inside its own creation hook.
struct FindsItself : Behaviour {
    // Stays null when the search misses, so a miss can be told from a hit on another instance.
    FindsItself* found = nullptr;
    void onCreate() override { found = findFirst<FindsItself>(); }
};

class SceneTest : public EngineTest {
protected:
    // Registers a scene of one root with a Recorder labelled after the scene.
    void registerRecorded(const std::string& name) {
        // The builder runs later, when a load is carried out, so the name is captured by value; a
        // captured reference could dangle by then.
        SceneLoader::registerScene(name, [this, name](SceneRef) { addRecorded(journal, name); });
    }
};

TEST_F(SceneTest, AnAdditiveLoadCompletesInTheNextFrameBeforeItsStartHooks) {
    registerRecorded("Level");
    SceneLoader::subscribeSceneLoaded([this](SceneRef scene, const std::string& name) {
        journal.add("loaded " + name + " " + scene.name());
    });

    // Asking only queues the load: nothing is done until the step below.
    SceneLoadOp op = SceneLoader::loadAdditiveAsync("Level");
    EXPECT_FALSE(op.done());
    world.step(0.01);
    EXPECT_TRUE(op.done());
    EXPECT_FALSE(op.failed());
    EXPECT_EQ(journal.take(), (Lines{"Level.create", "Level.enable", "loaded Level Level", "Level.start",
                                     "Level.frame", "Level.late"}));
    EXPECT_EQ(op.scene(), SceneLoader::sceneByName("Level"));
    EXPECT_TRUE(op.scene().isLoaded());
    // The two are the world's first scene and Level. The persistent scene exists as well but is
    // not counted.
    EXPECT_EQ(SceneLoader::sceneCount(), 2);
    EXPECT_EQ(SceneLoader::sceneAt(0), world.firstScene());
    EXPECT_EQ(SceneLoader::sceneAt(1), op.scene());
}

// The second request is made from inside the step that completes the first load. It must wait for
// the next step, so a chain of such requests advances one scene per frame.
TEST_F(SceneTest, ALoadRequestedDuringTheLoadStepWaitsAFrame) {
    registerRecorded("Second");
    SceneLoader::registerScene("First", [](SceneRef) {});
    SceneLoadOp second;
    SceneLoader::subscribeSceneLoaded([&](SceneRef, const std::string& name) {
        // The name check matters because the subscriber also hears about Second, and would
        // otherwise request it again.
        if (name == "First") second = SceneLoader::loadAdditiveAsync("Second");
    });
    SceneLoader::loadAdditiveAsync("First");
    world.step();
    EXPECT_FALSE(second.done());
    world.step();
    EXPECT_TRUE(second.done());
}

TEST_F(SceneTest, AnUnknownSceneFailsInTheNextFrameWithoutANotification) {
    log::Capture capture;
    int notified = 0;
    SceneLoader::subscribeSceneLoaded([&](SceneRef, const std::string&) { ++notified; });
    SceneLoadOp op = SceneLoader::loadAdditiveAsync("InvalidScene");
    // A failure keeps the timing of a success, so a caller can wait for done() in both cases and
    // then ask failed().
    EXPECT_FALSE(op.done());
    world.step();
    EXPECT_TRUE(op.done());
    EXPECT_TRUE(op.failed());
    EXPECT_FALSE(op.scene().isValid());
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(capture.count(LogSeverity::Error, "InvalidScene"), 1);
}

TEST_F(SceneTest, AThrowingBuilderFailsTheLoadAndLeavesNothingBehind) {
    log::Capture capture;
    SceneLoader::registerScene("Broken", [](SceneRef) {
        // Created before the throw, so that the failed load has something to clean up.
        Object::create("half built");
        throw std::runtime_error("bad content");
    });
    SceneLoadOp op = SceneLoader::loadAdditiveAsync("Broken");
    world.step();
    EXPECT_TRUE(op.failed());
    EXPECT_EQ(capture.count(LogSeverity::Error, "bad content"), 1);
    // The leftovers are looked for one frame after the failure; the test makes no promise about
    // the failing frame itself.
    world.step();
    EXPECT_EQ(findByName("half built"), nullptr);
    EXPECT_EQ(SceneLoader::sceneCount(), 1);
}

TEST_F(SceneTest, UnloadDestroysTheRootsAtTheNextFlushAndCompletesLater) {
    registerRecorded("Screen");
    SceneLoadOp load = SceneLoader::loadAdditiveAsync("Screen");
    world.step(0.01);
    SceneRef screen = load.scene();
    Object* adopted = Object::create("adopted");
    adopted->moveToScene(screen);
    // A Ref turns false once its object is destroyed, so it can be tested after the unload, where
    // a raw pointer would dangle.
    Ref<Object> screenRoot = findByName("Screen")->ref();
    // Drops the lines of the load, leaving only those of the unload for the comparison below.
    journal.take();

    SceneLoadOp unload = SceneLoader::unloadAsync(screen);
    // What is destroyed is settled at the flush, not at the request: this object was in the scene
    // when the unload was asked for, and survives because it left in time.
    adopted->moveToScene(world.firstScene());  // moved out before the flush
    EXPECT_FALSE(unload.done());
    world.step(0.01);
    EXPECT_FALSE(screenRoot);
    EXPECT_TRUE(adopted->ref());
    // This frame holds a physics step, and the flush after it takes the scene.
    EXPECT_EQ(journal.take(), (Lines{"Screen.physics", "Screen.disable", "Screen.destroy"}));
    EXPECT_FALSE(unload.done()) << "completes in a later frame";
    world.step(0.01);
    EXPECT_TRUE(unload.done());
    EXPECT_FALSE(unload.failed());
    // The two questions differ: the handle of an unloaded scene stays valid but is no longer
    // loaded, while the handle from a failed load is not even valid.
    EXPECT_FALSE(screen.isLoaded());
    EXPECT_TRUE(screen.isValid());
    EXPECT_EQ(SceneLoader::sceneCount(), 1);
}

TEST_F(SceneTest, TheFirstAndThePersistentSceneAreNeverUnloaded) {
    log::Capture capture;
    // Refusals are immediate. Each operation has failed without a step, unlike the load of an
    // unknown scene, and each logs one error, which gives the count of three.
    EXPECT_TRUE(SceneLoader::unloadAsync(world.firstScene()).failed());
    EXPECT_TRUE(SceneLoader::unloadAsync(SceneLoader::persistentScene()).failed());
    EXPECT_TRUE(SceneLoader::unloadAsync(SceneRef()).failed());
    EXPECT_EQ(capture.count(LogSeverity::Error), 3);
    EXPECT_TRUE(world.firstScene().isLoaded());
}

TEST_F(SceneTest, PersistentObjectsSurviveTheUnloadOfTheirScene) {
    SceneLoader::registerScene("Level", [](SceneRef) {
        Object::create("manager");
        Object* root = Object::create("root");
        Object::create("child", root);
    });
    SceneLoadOp load = SceneLoader::loadAdditiveAsync("Level");
    world.step();
    log::Capture capture;
    Object* manager = findByName("manager");
    manager->markPersistent();
    // The call is refused with a warning, so the child stays under its root and is destroyed with
    // it below.
    findByName("child")->markPersistent();  // roots only
    EXPECT_EQ(capture.count(LogSeverity::Warning, "root objects only"), 1);
    EXPECT_TRUE(manager->scene().isPersistent());

    SceneLoader::unloadAsync(load.scene());
    // Two steps cover both the flush that destroys the roots and the later frame in which an
    // unload completes.
    world.step();
    world.step();
    EXPECT_EQ(findByName("manager"), manager);
    EXPECT_EQ(findByName("root"), nullptr);
    EXPECT_EQ(findByName("child"), nullptr);
}

TEST(Scenes, ObjectsWithoutAParentGoIntoTheSceneBeingBuiltElseTheFirstScene) {
    // Declared before the world because the registered builder holds a reference to it, and locals
    // are destroyed in reverse order.
    Object* built = nullptr;
    TestWorld world;
    SceneLoader::registerScene("Level", [&](SceneRef) { built = Object::create("built"); });
    SceneLoadOp op = SceneLoader::loadAdditiveAsync("Level");
    world.step();
    EXPECT_EQ(built->scene(), op.scene());
    // No scene is being built any more, so a parentless object falls back to the first scene,
    // while a child below still follows its parent.
    EXPECT_EQ(Object::create("later")->scene(), world.firstScene());
    EXPECT_EQ(Object::create("child", built)->scene(), op.scene());
}

TEST(Scenes, TheFirstSceneRaisesTheLoadedNotificationBeforeItsStartHooks) {
    Journal journal;
    auto engine = std::make_unique<Engine>();
    SceneLoader::subscribeSceneLoaded(
        [&](SceneRef, const std::string& name) { journal.add("loaded " + name); });
    SceneLoader::registerScene("GameManager", [&](SceneRef) { addRecorded(journal, "gm"); });
    // Loads at once, without a frame: create, enable and the notification are in the journal
    // already, and no start line is, since no step has run.
    SceneRef first = SceneLoader::loadFirst("GameManager");
    EXPECT_EQ(journal.take(), (Lines{"gm.create", "gm.enable", "loaded GameManager"}));
    EXPECT_EQ(SceneLoader::firstScene(), first);

    log::Capture capture;
    EXPECT_FALSE(SceneLoader::loadFirst("GameManager").isValid());
    EXPECT_EQ(capture.count(LogSeverity::Error, "already"), 1);
    // Ends the engine while the capture still exists; left to scope exit, the capture, declared
    // later, would go first.
    engine.reset();
}

TEST_F(SceneTest, FindFirstVisitsThePersistentSceneThenScenesInLoadOrderInPreOrder) {
    SceneLoader::registerScene("Level", [](SceneRef) { Object::create("level")->addComponent<Marker>(); });
    Object* a = Object::create("a");
    // Pre-order means a1, a child of a, is visited before the next root b, although both hold a
    // Marker.
    Object* a1 = Object::create("a1", a);
    Object* b = Object::create("b");
    auto* inA1 = a1->addComponent<Marker>();
    auto* inB = b->addComponent<Marker>();
    SceneLoader::loadAdditiveAsync("Level");
    world.step();
    Marker* inLevel = findByName("level")->getComponent<Marker>();
    EXPECT_EQ(findFirst<Marker>(), inA1);
    EXPECT_EQ(findAll<Marker>(), (std::vector<Marker*>{inA1, inB, inLevel}));

    inA1->setEnabled(false);
    EXPECT_EQ(findFirst<Marker>(), inA1) << "a disabled component counts";
    // Deactivating the parent is enough to hide a1, which was never deactivated itself.
    a->setActive(false);
    EXPECT_EQ(findFirst<Marker>(), inB) << "an inactive object does not";

    Object* persistent = Object::create("persistent");
    auto* inPersistent = persistent->addComponent<Marker>();
    // Created last yet found first, because marking it moves it to the persistent scene, which is
    // searched before the others.
    persistent->markPersistent();
    EXPECT_EQ(findFirst<Marker>(), inPersistent);
}

TEST_F(SceneTest, AComponentFindsItselfFromItsOwnCreationHook) {
    auto* first = Object::create("one")->addComponent<FindsItself>();
    EXPECT_EQ(first->found, first);
    auto* second = Object::create("two")->addComponent<FindsItself>();
    // The second one finds the earlier instance, so the hook gets the first match in search order
    // and not simply its own object.
    EXPECT_EQ(second->found, first);
}

TEST_F(SceneTest, TagAndNameSearchesSeeActiveObjectsOnly) {
    Object* g1 = Object::create("guard");
    Object* g2 = Object::create("guard");
    Object* sleeping = Object::create("sleeping");
    // All three get the tag, so the sleeping one can be left out only for being inactive.
    for (Object* o : {g1, g2, sleeping}) o->setTag("Enemy");
    sleeping->setActive(false);
    EXPECT_EQ(findWithTag("Enemy"), (std::vector<Object*>{g1, g2}));
    EXPECT_EQ(findFirstWithTag("Enemy"), g1);
    EXPECT_TRUE(g1->compareTag("Enemy"));
    EXPECT_EQ(findByName("guard"), g1);
    EXPECT_EQ(findByName("sleeping"), nullptr);
    EXPECT_TRUE(findWithTag("Nobody").empty());
}

}  // namespace
}  // namespace platform
