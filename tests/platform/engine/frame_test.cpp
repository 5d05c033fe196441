/*
 * Drives the engine frame by frame with a controlled clock and checks what happens in which order.
 * Recorder components, systems and callbacks write lines into a shared journal; take hands over
 * the lines so far and empties it, so a test can drop the setup noise before the step it studies.
 * A step's seconds feed the time values and the physics accumulator while the frame runs its
 * phases. The later tests cover how a frame ends in a quit and what an engine owns while it runs.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/MainThread.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using test::EngineTest;
using test::Journal;
using test::Recorder;
using test::TestWorld;
using Lines = std::vector<std::string>;

TEST_F(EngineTest, OneFrameRunsThePhasesInOrder) {
    for (int p = 0; p < kFramePhaseCount; ++p) {
        // A marker system per phase writes the phase's name. In the expected list it comes after
        // the engine's own work for that phase, so r.start stands before Start.
        auto phase = static_cast<FramePhase>(p);
        world.engine().addSystem(phase, framePhaseName(phase),
                                 [this, phase] { journal.add(framePhaseName(phase)); });
    }
    addRecorded(journal, "r");
    SceneLoader::registerScene("Level", [](SceneRef) {});
    SceneLoader::loadAdditiveAsync("Level");
    SceneLoader::subscribeSceneLoaded([this](SceneRef, const std::string&) { journal.add("sceneLoaded"); });
    MainThread::enqueue([this] { journal.add("queued"); });
    world.engine().postFocusChange(false);
    journal.take();

    world.step(0.04);  // two physics steps
    EXPECT_EQ(journal.take(), (Lines{"Input",       "r.blur",      "queued",          "MainThreadQueue",
                                     "sceneLoaded", "SceneLoads",  "r.start",         "Start",
                                     "r.physics",   "PhysicsStep", "PhysicsSimulate", "PhysicsContacts",  //
                                     "r.physics",   "PhysicsStep", "PhysicsSimulate", "PhysicsContacts",  //
                                     "UiEvents",    "r.frame",     "Frame",           "Tweens",
                                     "Routines",    "Navigation",  "Animation",       "r.late",
                                     "LateFrame",   "Render",      "EndOfFrame",      "Captures"}));
}

TEST_F(EngineTest, SystemsCanBeRemovedAndAThrowingSystemIsLogged) {
    log::Capture capture;
    int ran = 0;
    auto removed = world.engine().addSystem(FramePhase::Frame, "removed", [&] { ++ran; });
    world.engine().addSystem(FramePhase::Frame, "thrower", [] { throw std::runtime_error("system broke"); });
    // Adding 10 instead of 1 tells the two counters apart: 10 means the removed system stayed out
    // and this one still ran after the exception.
    world.engine().addSystem(FramePhase::Frame, "after", [&] { ran += 10; });
    world.engine().removeSystem(removed);
    world.step();
    EXPECT_EQ(ran, 10);
    EXPECT_EQ(capture.count(LogSeverity::Exception, "system 'thrower' (Frame) threw: system broke"), 1);
}

// ---- clock ----

// Records the frame time it sees in onPhysicsStep.
struct StepProbe : Behaviour {
    std::vector<float> seen;
    void onPhysicsStep() override { seen.push_back(Time::frameTime()); }
};

TEST_F(EngineTest, PhysicsStepsFollowTheAccumulatorAndSeeTheFixedStep) {
    auto* probe = Object::create("probe")->addComponent<StepProbe>();
    struct Case {
        double delta;
        std::size_t steps;
    };
    // 0.02 s fixed step; the accumulator gains at most 1/3 s a frame.
    const Case cases[] = {{0.01, 0}, {0.01, 1}, {0.05, 2}, {0.01, 1}, {1.0, 16}};
    // The accumulator carries over between cases: 0.01 is too little, 0.01 more makes 0.02 and one
    // step, 0.05 gives two and leaves 0.01, and 0.01 completes another. The 1.0 s frame adds only
    // 0.333, enough for 16 steps of 0.02 (0.32).
    for (const Case& c : cases) {
        probe->seen.clear();
        world.step(c.delta);
        EXPECT_EQ(probe->seen.size(), c.steps) << "delta " << c.delta;
        for (float t : probe->seen) EXPECT_FLOAT_EQ(t, 0.02f);
    }
    EXPECT_FLOAT_EQ(Time::frameTime(), 1.0f / 3.0f) << "a long frame counts 1/3 s";
    EXPECT_FLOAT_EQ(Time::unscaledFrameTime(), 1.0f);
}

TEST_F(EngineTest, TimeScaleZeroStopsGameTimeAndPhysicsButNotRealTime) {
    auto* probe = Object::create("probe")->addComponent<StepProbe>();
    world.run(0.2, 0.02);
    float gameTime = Time::time();
    float realTime = Time::realTime();
    Time::setTimeScale(0.0f);
    probe->seen.clear();
    // One more real second passes while the game clock stands; the physics accumulator gains
    // nothing, so no step is due.
    world.run(1.0, 0.02);
    EXPECT_TRUE(probe->seen.empty());
    EXPECT_FLOAT_EQ(Time::time(), gameTime);
    EXPECT_FLOAT_EQ(Time::frameTime(), 0.0f);
    EXPECT_NEAR(Time::realTime(), realTime + 1.0f, 1e-4f);

    log::Capture capture;
    Time::setTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "setTimeScale"), 1);
}

TEST_F(EngineTest, SmoothedFrameTimeIsAMovingAverageSeededWithTheFirstFrame) {
    world.step(0.1);
    EXPECT_FLOAT_EQ(Time::smoothedFrameTime(), 0.1f);
    world.step(0.2);
    // A fifth of the way towards the new frame: 0.1 + 0.2 * (0.2 - 0.1) = 0.12.
    EXPECT_FLOAT_EQ(Time::smoothedFrameTime(), 0.12f);
    Time::setTimeScale(0.5f);
    world.step(0.2);
    // The average follows scaled time: 0.2 s at half speed counts as 0.1, and 0.12 + 0.2 * (0.1 -
    // 0.12) = 0.116.
    EXPECT_FLOAT_EQ(Time::smoothedFrameTime(), 0.116f);
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(EngineTest, SlowMotionSettingsAndTheirReset) {
    Time::setTimeScale(0.3f);
    Time::setFixedStep(0.004f);
    EXPECT_FLOAT_EQ(Time::fixedStep(), 0.004f);
    log::Capture capture;
    // A zero step could never use up the accumulator, so it is refused and the old value stays.
    Time::setFixedStep(0.0f);
    EXPECT_FLOAT_EQ(Time::fixedStep(), 0.004f);
    Time::resetDefaults();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedStep(), 0.02f);
}

TEST_F(EngineTest, TestClockRunCoversTheSecondsWithWholeFrames) {
    EXPECT_EQ(world.run(1.0, 0.02), 50);
    // 0.05 / 0.02 is 2.5, rounded up to 3 whole frames, so 0.06 s pass and the total is 1.06.
    EXPECT_EQ(world.run(0.05, 0.02), 3);
    EXPECT_EQ(Time::frameCount(), 53);
    EXPECT_NEAR(Time::time(), 1.06f, 1e-4f);
}

TEST_F(EngineTest, ABadFrameDeltaCountsAsZero) {
    log::Capture capture;
    world.step(-1.0);
    // NaN compares false with every number, so a plain test for negative values would let it
    // through into the clock.
    world.step(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "counted as 0"), 2);
}

TEST_F(EngineTest, FocusAndPauseReachEveryBehaviourOfActiveObjects) {
    addRecorded(journal, "on");
    addRecorded(journal, "disabled")->setEnabled(false);
    addRecorded(journal, "inactive")->object().setActive(false);
    journal.take();
    world.engine().postPauseChange(true);
    world.engine().postPauseChange(false);
    world.step(0.01);
    Lines lines = journal.take();
    // Both changes are posted before one frame and arrive in order, not merged into the last. The
    // disabled component hears them because only the object's active state counts; the inactive
    // object would otherwise show up among these four lines. Later lines belong to the rest of the
    // frame.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
              (Lines{"on.pause", "disabled.pause", "on.resume", "disabled.resume"}));
}

// ---- quitting ----

// Writes down whether the application already counted as quitting.
struct QuitProbe : Behaviour {
    explicit QuitProbe(Journal& j) : journal(j) {}
    void onApplicationQuit() override {
        journal.add(std::string("quit, quitting=") + (Application::isQuitting() ? "yes" : "no"));
    }
    void onDestroy() override {
        journal.add(std::string("destroy, quitting=") + (Application::isQuitting() ? "yes" : "no"));
    }
    Journal& journal;
};

TEST_F(EngineTest, QuitTakesEffectAtTheEndOfTheFrameQuitHooksFirstThenTeardown) {
    Object::create("probe")->addComponent<QuitProbe>(journal);
    Recorder* inLevel = addRecorded(journal, "a");
    addRecorded(journal, "asleep")->object().setActive(false);
    Object* kept = Object::create("kept");
    kept->addComponent<Recorder>(journal, "kept");
    kept->markPersistent();
    world.step(0.01);
    journal.take();

    // b joins after the others have started, so its start falls in the quitting frame.
    inLevel->object().addComponent<Recorder>(journal, "b");
    Application::quit();
    // Drops the lines written by adding b; quit itself only leaves a request, and the engine stops
    // after the step below.
    journal.take();
    // With the 0.01 of the earlier step the accumulator reaches 0.015, short of 0.02, so no
    // physics lines mix in.
    world.step(0.005);
    EXPECT_FALSE(world.engine().isRunning());
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(journal.take(),
              (Lines{// the frame runs to its end
                     "b.start", "a.frame", "kept.frame", "b.frame", "a.late", "kept.late", "b.late",
                     // quit hooks on active objects, before isQuitting turns true
                     "quit, quitting=no", "a.quit", "kept.quit", "b.quit",
                     // teardown: the first scene (inactive objects included), then the persistent one
                     "destroy, quitting=yes", "a.disable", "a.destroy", "b.disable", "b.destroy",
                     "asleep.destroy", "kept.disable", "kept.destroy"}));
    world.step();
    EXPECT_TRUE(journal.take().empty()) << "no frames after the quit";
}

// A per-engine facility that counts its own lifetime.
struct Counter {
    explicit Counter(Engine&) { ++alive; }
    ~Counter() { --alive; }
    static inline int alive = 0;
    int value = 0;
};

TEST(Engine, FacilitiesAreMadeOnceAndFreedAtShutdown) {
    {
        TestWorld world;
        // The first call builds the facility; the second must return the same object, or the 7
        // would be lost.
        world.engine().facility<Counter>().value = 7;
        EXPECT_EQ(world.engine().facility<Counter>().value, 7);
        EXPECT_EQ(Counter::alive, 1);
        world.shutdown();
        EXPECT_EQ(Counter::alive, 0);
    }
    EXPECT_EQ(Engine::current(), nullptr);
}

TEST(Engine, OnlyOneEngineRunsAtATime) {
    TestWorld world;
    log::Capture capture;
    Engine second;
    EXPECT_FALSE(second.isRunning());
    EXPECT_EQ(Engine::current(), &world.engine());
    EXPECT_EQ(capture.count(LogSeverity::Error, "already running"), 1);
}

TEST(Engine, TheHeadlessRunnerStopsAtTheFrameLimitOrAtQuit) {
    {
        TestWorld world;
        EXPECT_EQ(HeadlessRunner::run(world.engine(), 5), 5);
        EXPECT_FALSE(world.engine().isRunning());
    }
    TestWorld world;
    world.engine().addSystem(FramePhase::Frame, "quitter", [] {
        if (Time::frameCount() == 3) Application::quit();
    });
    // -1 sets no frame limit, so only the quit in frame 3 ends the run; that frame is finished and
    // counted.
    EXPECT_EQ(HeadlessRunner::run(world.engine(), -1), 3);
}

TEST(Engine, ApplicationSettingsBelongToTheRunningEngine) {
    {
        TestWorld world;
        Application::setTargetFrameRate(60);
        EXPECT_EQ(Application::targetFrameRate(), 60);
        EXPECT_EQ(Application::platform(), AppPlatform::Desktop);
        EXPECT_FALSE(Application::version().empty());
    }
    // With no engine running the defaults answer, so 60 does not carry over.
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::isQuitting());
}

}  // namespace
}  // namespace platform
