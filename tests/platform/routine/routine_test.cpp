/*
 * Pins down when routines start, resume, stop and are freed. Test bodies write short notes with
 * frame numbers into a journal, and the expected text then fixes both the order and the frame of
 * each event. A frame runs onFrame, tweens, routines, onLateFrame and end-of-frame waits, in that
 * order. A routine belongs to the behaviour that started it and runs inside startRoutine up to its
 * first wait. Finishing, being stopped and throwing are three different ends: only the first makes
 * the handle report finished and wakes a routine waiting on it.
 */
#include "platform/routine/Routine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using test::Journal;
using Lines = std::vector<std::string>;
using MakeWait = std::function<decltype(wait::nextFrame())()>;

// Frames of a quarter second: every time in these tests is exact in binary.
constexpr double kFrame = 0.25;

// Frame numbers start at 1 with the first step, so a note made during set-up ends in 0.
std::string frameNote(const std::string& what) {
    return what + std::to_string(Time::frameCount());
}

// Notes its onFrame ("f<frame>") and onLateFrame ("l<frame>"), so a routine's notes show the phase it
// resumed in: between the two for Routines, after the late one for EndOfFrame.
class Host : public Behaviour {
public:
    explicit Host(Journal& journal) : journal(journal) {}
    void onFrame() override {
        journal.add(frameNote("f"));
        // The action is taken out before it is called, so it runs once, and one that sets
        // onNextFrame again is not wiped afterwards. It runs behind the "f" note and before the
        // routines.
        if (auto action = std::exchange(onNextFrame, nullptr)) action();
    }
    void onLateFrame() override { journal.add(frameNote("l")); }

    Journal& journal;
    std::function<void()> onNextFrame;
};

// A quiet owner for the stop rules.
class Owner : public Behaviour {};

// Ticks once per frame for as long as it runs.
Routine ticker(int& ticks) {
    // Has no end of its own, so just a stop or the teardown gets rid of it. The wait comes before
    // the count: starting counts nothing, and the first stepped frame gives the first tick.
    for (;;) {
        co_await wait::nextFrame();
        ++ticks;
    }
}

// Notes when a routine's frame is freed.
struct FreedNote {
    Journal& journal;
    std::string text;
    // As a local in a routine, this runs on a normal end, on an exception and when a suspended
    // routine is destroyed. The journal must therefore outlive the routine.
    ~FreedNote() { journal.add(text); }
};

// Puts one space between notes and none at the ends, to match the trace strings of the table.
std::string joined(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

class RoutineTest : public test::EngineTest {};

// ---- when each wait resumes ----

enum class Origin { SetUp, OnFrame, RoutinesPhase, EndOfFramePhase };

// Gets into the wanted phase with a first wait and then takes the wait under test, which is made
// there, so its time counts from that point. SetUp and OnFrame need no first wait, because the
// body runs inside startRoutine and so begins wherever that is called.
Routine waitFrom(Origin origin, MakeWait makeWait, Journal& journal) {
    if (origin == Origin::RoutinesPhase) co_await wait::nextFrame();
    if (origin == Origin::EndOfFramePhase) co_await wait::endOfFrame();
    co_await makeWait();
    journal.add(frameNote("r"));
}

TEST(RoutineTables, EachWaitResumesInItsPhase) {
    struct Case {
        const char* what;
        Origin origin;
        MakeWait makeWait;
        const char* trace;  // three frames; r<frame> is the resumption
        float timeScale = 1.0f;
    };
    // A frame lasts 0.25 s. From set-up, 0.5 s is reached in frame 2, while 0.51 s has to wait for
    // frame 3 at 0.75 s. At time scale 0.5 a frame adds just 0.125 game seconds, so a 0.25 s wait
    // takes two frames, but one in real seconds. A wait that begins in the phase it waits for
    // moves on to the next frame.
    const Case cases[] = {
        {"next frame from set-up", Origin::SetUp, [] { return wait::nextFrame(); }, "f1 r1 l1 f2 l2 f3 l3"},
        {"next frame from onFrame", Origin::OnFrame, [] { return wait::nextFrame(); },
         "f1 l1 f2 r2 l2 f3 l3"},
        {"next frame from a routine step", Origin::RoutinesPhase, [] { return wait::nextFrame(); },
         "f1 l1 f2 r2 l2 f3 l3"},
        {"next frame from the end of a frame", Origin::EndOfFramePhase, [] { return wait::nextFrame(); },
         "f1 l1 f2 r2 l2 f3 l3"},
        {"0 s from set-up", Origin::SetUp, [] { return wait::seconds(0.0f); }, "f1 r1 l1 f2 l2 f3 l3"},
        {"0 s from onFrame: the same frame", Origin::OnFrame, [] { return wait::seconds(0.0f); },
         "f1 r1 l1 f2 l2 f3 l3"},
        {"0 s from a routine step: the next phase", Origin::RoutinesPhase, [] { return wait::seconds(0.0f); },
         "f1 l1 f2 r2 l2 f3 l3"},
        {"negative seconds count as 0", Origin::SetUp, [] { return wait::seconds(-3.0f); },
         "f1 r1 l1 f2 l2 f3 l3"},
        {"0.5 s: the first phase at game time 0.5", Origin::SetUp, [] { return wait::seconds(0.5f); },
         "f1 l1 f2 r2 l2 f3 l3"},
        {"0.51 s: one frame more", Origin::SetUp, [] { return wait::seconds(0.51f); },
         "f1 l1 f2 l2 f3 r3 l3"},
        {"0.25 s from onFrame counts from that frame", Origin::OnFrame, [] { return wait::seconds(0.25f); },
         "f1 l1 f2 r2 l2 f3 l3"},
        {"game seconds follow the time scale", Origin::SetUp, [] { return wait::seconds(0.25f); },
         "f1 l1 f2 r2 l2 f3 l3", 0.5f},
        {"real seconds ignore the time scale", Origin::SetUp, [] { return wait::realSeconds(0.25f); },
         "f1 r1 l1 f2 l2 f3 l3", 0.5f},
        {"end of frame from set-up", Origin::SetUp, [] { return wait::endOfFrame(); },
         "f1 l1 r1 f2 l2 f3 l3"},
        {"end of frame from onFrame", Origin::OnFrame, [] { return wait::endOfFrame(); },
         "f1 l1 r1 f2 l2 f3 l3"},
        {"end of frame from a routine step", Origin::RoutinesPhase, [] { return wait::endOfFrame(); },
         "f1 l1 r1 f2 l2 f3 l3"},
        {"end of frame from the end of a frame: the next one", Origin::EndOfFramePhase,
         [] { return wait::endOfFrame(); }, "f1 l1 f2 l2 r2 f3 l3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the world, so it is still there while the world takes its objects and
        // routines down.
        Journal trace;
        // A new world for each row makes the frame count start over, which the numbers in the
        // traces depend on.
        test::TestWorld world;
        Time::setTimeScale(c.timeScale);
        Host* host = Object::create("host")->addComponent<Host>(trace);
        auto start = [&] { host->startRoutine(waitFrom(c.origin, c.makeWait, trace)); };
        if (c.origin == Origin::OnFrame) {
            // Left for the host to call from its first onFrame, so the routine starts in the
            // middle of frame 1 and not at time zero.
            host->onNextFrame = start;
        } else {
            start();
        }
        for (int frame = 0; frame < 3; ++frame) world.step(kFrame);
        EXPECT_EQ(joined(trace.take()), c.trace);
    }
}

// At 60 frames a second the summed frame times land a hair off round seconds; a wait, a tween, a delayed
// call and a timed destroy made at one moment must still end on one frame, the one the seconds name.
TEST(RoutineTables, TimedWaitsEndOnTheSameFrameAsTweensAndTimedDestroys) {
    for (const float seconds : {0.1f, 1.0f, 3.0f}) {
        SCOPED_TRACE(seconds);
        test::TestWorld world;
        // 0.1 s gives frame 6, 1 s frame 60 and 3 s frame 180. Rounding keeps a tiny float error
        // from cutting off a whole frame.
        const int expected = static_cast<int>(std::lround(seconds * 60.0f));
        int resumed = 0, tweened = 0, called = 0, freed = 0;
        Owner* host = Object::create("host")->addComponent<Owner>();
        host->startRoutine([&]() -> Routine {
            co_await wait::seconds(seconds);
            resumed = Time::frameCount();
        });
        tween::virtualFloat(0.0f, 1.0f, seconds, [](float) {}).onComplete([&] {
            tweened = Time::frameCount();
        });
        tween::delayedCall(
            seconds, [&] { called = Time::frameCount(); }, false);
        const Ref<Object> doomed = Object::create("doomed");
        destroy(doomed.get(), seconds);
        // Two frames more than needed, so something that ends late shows its real frame instead of
        // 0.
        for (int frame = 0; frame < expected + 2; ++frame) {
            world.step();
            // The reference turns false when the object is gone. The second condition keeps the
            // first frame in which that was seen.
            if (!doomed && freed == 0) freed = Time::frameCount();
        }
        EXPECT_EQ(tweened, expected);
        EXPECT_EQ(called, expected);
        EXPECT_EQ(resumed, expected);
        EXPECT_EQ(freed, expected);
    }
}

TEST_F(RoutineTest, ARoutineRunsToItsFirstWaitInsideTheStart) {
    Owner* owner = Object::create("o")->addComponent<Owner>();
    RoutineHandle waiting = owner->startRoutine([&]() -> Routine {
        journal.add("before");
        co_await wait::nextFrame();
        journal.add("after");
    });
    EXPECT_EQ(journal.take(), (Lines{"before"}));
    EXPECT_TRUE(waiting.isRunning());

    RoutineHandle instant = owner->startRoutine([&]() -> Routine {
        journal.add("whole");
        // Makes the lambda a coroutine; it needs one of the co_ keywords even though it has
        // nothing to wait for.
        co_return;
    });
    EXPECT_EQ(journal.take(), (Lines{"whole"}));
    // With no wait in its body the routine is over before startRoutine returns.
    EXPECT_TRUE(instant.isFinished());
    EXPECT_FALSE(instant.isRunning());

    world.step(kFrame);
    EXPECT_EQ(journal.take(), (Lines{"after"}));
    EXPECT_TRUE(waiting.isFinished());
}

// Starts a routine from onCreate, as a screen's show sequence does.
class StartsOnCreate : public Behaviour {
public:
    explicit StartsOnCreate(Journal& journal) : journal(journal) {}
    void onCreate() override {
        // Capturing this is fine because the routine cannot outlive the behaviour that runs it.
        startRoutine([this]() -> Routine {
            journal.add("first step");
            co_await wait::nextFrame();
            journal.add("second step");
        });
        journal.add("onCreate returns");
    }
    Journal& journal;
};

TEST_F(RoutineTest, ARoutineStartedInOnCreateTakesItsFirstStepThere) {
    Object* o = Object::create("o");
    // Switched off before the component is added, which holds onCreate back until setActive(true)
    // and lets the test see its notes apart.
    o->setActive(false);
    o->addComponent<StartsOnCreate>(journal);
    EXPECT_TRUE(journal.take().empty());
    o->setActive(true);
    EXPECT_EQ(journal.take(), (Lines{"first step", "onCreate returns"}));
}

TEST_F(RoutineTest, SeveralRoutinesRunAtOnceOnOneBehaviour) {
    Owner* owner = Object::create("o")->addComponent<Owner>();
    auto barrage = [&](std::string name, float every) {
        // name and every are captured by value since barrage returns long before the routine ends.
        // The journal is bound by reference to the fixture's own.
        owner->startRoutine([&journal = journal, name, every]() -> Routine {
            for (int shot = 0; shot < 2; ++shot) {
                co_await wait::seconds(every);
                journal.add(name + std::to_string(shot));
            }
        });
    };
    barrage("a", 0.25f);
    barrage("b", 0.5f);
    for (int frame = 0; frame < 4; ++frame) world.step(kFrame);
    // a fires at 0.25 and 0.5 s, b at 0.5 and 1 s. Both are due in frame 2, where a goes first
    // because it was started first.
    EXPECT_EQ(journal.take(), (Lines{"a0", "a1", "b0", "b1"}));
}

// ---- waiting for tweens and other routines ----

struct FakeTween {
    // Held through a shared pointer so that copies of the tween see the same flag when the test
    // switches it off.
    std::shared_ptr<bool> active = std::make_shared<bool>(true);
    bool isActive() const { return *active; }
};

TEST_F(RoutineTest, ATweenWaitEndsInTheRoutinesPhaseAfterTheTweenStops) {
    FakeTween tween;
    // The tween runner's phase comes just before the routines', so the waiter resumes in the same frame.
    world.engine().addSystem(FramePhase::Tweens, "fake tween", [&] {
        // Switched off in the tween phase of frame 2, so the waiter must note frame 2 and not 3.
        if (Time::frameCount() == 2) *tween.active = false;
    });
    Owner* owner = Object::create("o")->addComponent<Owner>();
    owner->startRoutine([&]() -> Routine {
        co_await wait::tween(tween);
        journal.add(frameNote("tween over "));
        co_await wait::tween(tween);  // already over: no wait at all
        journal.add(frameNote("again "));
    });
    for (int frame = 0; frame < 3; ++frame) world.step(kFrame);
    EXPECT_EQ(journal.take(), (Lines{"tween over 2", "again 2"}));
}

TEST_F(RoutineTest, ARoutineWaitEndsWhenTheOtherFinishes) {
    Owner* owner = Object::create("o")->addComponent<Owner>();
    RoutineHandle bar = owner->startRoutine([&]() -> Routine {
        co_await wait::seconds(0.5f);
        journal.add(frameNote("bar done "));
    });
    // Started after the bar, but waiting for it: woken in the same Routines phase it ends in.
    owner->startRoutine([&, bar]() -> Routine {
        co_await wait::routine(bar);
        journal.add(frameNote("show "));
        co_await wait::routine(bar);  // already finished: goes straight on
        journal.add(frameNote("again "));
    });
    for (int frame = 0; frame < 3; ++frame) world.step(kFrame);
    EXPECT_EQ(journal.take(), (Lines{"bar done 2", "show 2", "again 2"}));
}

TEST_F(RoutineTest, AWaiterOnAStoppedRoutineStaysSuspendedUntilItsOwnerStopsIt) {
    Owner* owner = Object::create("o")->addComponent<Owner>();
    Owner* other = Object::create("other")->addComponent<Owner>();
    int ticks = 0;
    RoutineHandle target = other->startRoutine(ticker(ticks));
    RoutineHandle waiter = owner->startRoutine([&, target]() -> Routine {
        co_await wait::routine(target);
        journal.add("woken");
    });
    world.step(kFrame);
    // The target is stopped, not finished, and that does not wake the waiter. It would stay
    // suspended for good if its own owner did not stop it below.
    other->stopRoutine(target);
    for (int frame = 0; frame < 5; ++frame) world.step(kFrame);
    EXPECT_TRUE(journal.take().empty());
    EXPECT_TRUE(waiter.isRunning());

    owner->stopAllRoutines();
    EXPECT_FALSE(waiter.isRunning());
    // Stopped from outside, so it is neither running nor finished.
    EXPECT_FALSE(waiter.isFinished());
}

TEST_F(RoutineTest, WaitingOnARefusedStartWaitsOneFrame) {
    log::Capture capture;
    Object* sleeping = Object::create("sleeping");
    sleeping->setActive(false);
    Owner* refused = sleeping->addComponent<Owner>();
    Owner* owner = Object::create("o")->addComponent<Owner>();
    owner->startRoutine([&]() -> Routine {
        // The start is refused because the object is inactive. Waiting on the handle that gives
        // must not hang: it costs one frame, hence "on 1".
        co_await wait::routine(refused->startRoutine([]() -> Routine { co_return; }));
        journal.add(frameNote("on "));
    });
    world.step(kFrame);
    EXPECT_EQ(journal.take(), (Lines{"on 1"}));
}

// ---- stopping ----

TEST(RoutineTables, StopRules) {
    struct Scene {
        Object* parent;
        Object* object;
        Owner* owner;
        Owner* bystander;
        RoutineHandle routine;
    };
    struct Case {
        const char* what;
        const char* name;  // the routine is started under this name, or unnamed
        // Gets the scene by reference and does the one thing whose effect on the routine is
        // tested.
        std::function<void(Scene&)> act;
        int ticksAfter;  // over the two frames after the act
    };
    // The owner's object decides: switching it or an ancestor off, or destroying either, ends the
    // routine, while disabling the behaviour does not. A name reaches just the routines started
    // under it, and a handle works only through the behaviour that started the routine.
    const Case cases[] = {
        {"stopRoutine(handle)", nullptr, [](Scene& s) { s.owner->stopRoutine(s.routine); }, 0},
        {"stopAllRoutines", nullptr, [](Scene& s) { s.owner->stopAllRoutines(); }, 0},
        {"stopRoutine(name)", "IE_Spawn", [](Scene& s) { s.owner->stopRoutine("IE_Spawn"); }, 0},
        {"stopRoutine of another name", "IE_Spawn", [](Scene& s) { s.owner->stopRoutine("IE_Other"); }, 2},
        {"stopRoutine(name) of an unnamed routine", nullptr,
         [](Scene& s) { s.owner->stopRoutine("IE_Delay"); }, 2},
        {"another behaviour's stopRoutine(handle)", nullptr,
         [](Scene& s) { s.bystander->stopRoutine(s.routine); }, 2},
        {"own object deactivated", nullptr, [](Scene& s) { s.object->setActive(false); }, 0},
        {"deactivated and reactivated at once", nullptr,
         [](Scene& s) {
             // No frame passes between the two calls. Deactivation stops the routine on the spot,
             // so switching back on finds nothing to resume.
             s.object->setActive(false);
             s.object->setActive(true);
         },
         0},
        {"ancestor deactivated", nullptr, [](Scene& s) { s.parent->setActive(false); }, 0},
        {"behaviour disabled", nullptr, [](Scene& s) { s.owner->setEnabled(false); }, 2},
        {"behaviour destroyed", nullptr, [](Scene& s) { destroy(s.owner); }, 0},
        {"object destroyed", nullptr, [](Scene& s) { destroy(s.object); }, 0},
        {"ancestor destroyed", nullptr, [](Scene& s) { destroy(s.parent); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld world;
        Scene s;
        s.parent = Object::create("parent");
        s.object = Object::create("object", s.parent);
        s.owner = s.object->addComponent<Owner>();
        s.bystander = Object::create("bystander")->addComponent<Owner>();
        int ticks = 0;
        s.routine =
            c.name ? s.owner->startRoutine(c.name, ticker(ticks)) : s.owner->startRoutine(ticker(ticks));
        world.step(kFrame);
        // Shows that the routine was really running, as a result of 0 would mean nothing
        // otherwise.
        ASSERT_EQ(ticks, 1);

        log::Capture capture;
        c.act(s);
        world.step(kFrame);
        world.step(kFrame);
        // Takes off the tick from before the act. The two frames since then give 2 if the routine
        // lives and 0 if it was stopped.
        EXPECT_EQ(ticks - 1, c.ticksAfter);
        EXPECT_EQ(s.routine.isRunning(), c.ticksAfter > 0);
        // The row's text decides here: the one that begins with "another" must log a warning and
        // the rest must not, so keep that in mind when rewording rows.
        EXPECT_EQ(capture.count(LogSeverity::Warning, "only its own routines"),
                  std::string(c.what).starts_with("another") ? 1 : 0);
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndRunsNothing) {
    log::Capture capture;
    Object* o = Object::create("sleeper");
    Owner* owner = o->addComponent<Owner>();
    o->setActive(false);
    bool ran = false;
    RoutineHandle h = owner->startRoutine([&]() -> Routine {
        // Would run inside startRoutine itself, so no step is needed to show that the body was
        // skipped.
        ran = true;
        co_return;
    });
    EXPECT_FALSE(h);
    EXPECT_FALSE(ran);
    EXPECT_EQ(capture.count(LogSeverity::Error, "'sleeper' is not on an active object"), 1);
}

TEST_F(RoutineTest, StoppingFreesTheRoutineFrameAtOnce) {
    Object* o = Object::create("o");
    Owner* owner = o->addComponent<Owner>();
    owner->startRoutine([&]() -> Routine {
        // Lives in the routine's frame, so its note marks the moment that frame is freed.
        FreedNote note{journal, "freed"};
        co_await wait::seconds(10.0f);
    });
    world.step(kFrame);
    // No step follows: the frame has to be freed inside setActive, long before the 10 s are over.
    o->setActive(false);
    EXPECT_EQ(journal.take(), (Lines{"freed"}));
}

TEST_F(RoutineTest, ARoutineStoppedWhileItRunsGoesOnToItsNextWaitThenEnds) {
    Object* o = Object::create("o");
    Owner* owner = o->addComponent<Owner>();
    RoutineHandle h = owner->startRoutine([&]() -> Routine {
        FreedNote note{journal, "freed"};
        co_await wait::nextFrame();
        // The routine switches off its own object. Its frame cannot be freed under the running
        // code, so the step goes on to the next co_await and the routine ends there.
        o->setActive(false);
        journal.add("still in the step");
        co_await wait::nextFrame();
        journal.add("never");
    });
    world.step(kFrame);
    EXPECT_EQ(journal.take(), (Lines{"still in the step", "freed"}));
    EXPECT_FALSE(h.isRunning());
    // Reactivating must not bring it back, so "never" stays out of the journal.
    o->setActive(true);
    world.step(kFrame);
    EXPECT_TRUE(journal.take().empty());
}

TEST_F(RoutineTest, ARoutineOnAnotherObjectOutlivesItsCaller) {
    Object* weapon = Object::create("weapon");
    Owner* level = Object::create("level")->addComponent<Owner>();
    Owner* caller = weapon->addComponent<Owner>();
    int ticks = 0;
    // The melee hit runs on the level driver, so destroying the weapon does not cancel it.
    RoutineHandle hit = level->startRoutine(ticker(ticks));
    destroy(caller);
    destroy(weapon);
    world.step(kFrame);
    world.step(kFrame);
    // One tick for each step: what counts is the behaviour that runs the routine, not the object
    // that asked for it.
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(hit.isRunning());
}

// ---- failures and nesting ----

TEST_F(RoutineTest, AThrowingStepEndsOnlyThatRoutineAndIsLogged) {
    log::Capture capture;
    Owner* owner = Object::create("o")->addComponent<Owner>();
    int ticks = 0;
    owner->startRoutine(ticker(ticks));
    RoutineHandle failing = owner->startRoutine("IE_Boom", [&]() -> Routine {
        co_await wait::nextFrame();
        throw std::runtime_error("no target");
    });
    RoutineHandle failsAtOnce = owner->startRoutine([]() -> Routine {
        // Thrown during the start, yet the exception must not come out of startRoutine. The
        // co_return behind it is not reached and just makes the lambda a coroutine.
        throw std::runtime_error("bad start");
        co_return;
    });
    EXPECT_FALSE(failsAtOnce.isRunning());
    world.step(kFrame);
    world.step(kFrame);
    // The ticker on the same behaviour goes on through both failures.
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(failing.isRunning());
    // A routine that threw counts as neither running nor finished.
    EXPECT_FALSE(failing.isFinished());
    // The log line is matched in two pieces, the routine's name here and the object's name with
    // the error text below.
    EXPECT_EQ(capture.count(LogSeverity::Exception, "routine 'IE_Boom' of"), 1);
    EXPECT_EQ(capture.count(LogSeverity::Exception, "on 'o' threw: no target"), 1);
    EXPECT_EQ(capture.count(LogSeverity::Exception, "threw: bad start"), 1);
}

// The body awaited by the nesting tests. It notes a frame on both sides of its wait, or throws
// after it, and the local on top reports when its frame goes.
Routine inner(Journal& journal, bool fail) {
    FreedNote note{journal, "inner freed"};
    journal.add(frameNote("inner "));
    co_await wait::nextFrame();
    if (fail) throw std::runtime_error("inner failed");
    journal.add(frameNote("inner "));
}

TEST_F(RoutineTest, ANestedBodyRunsInsideItsRoutine) {
    Owner* owner = Object::create("o")->addComponent<Owner>();
    RoutineHandle h = owner->startRoutine([&]() -> Routine {
        co_await inner(journal, false);
        journal.add(frameNote("outer "));
        try {
            // The exception leaves the inner body here, after that body's locals are gone, so
            // "inner freed" comes before the caught text.
            co_await inner(journal, true);
        } catch (const std::runtime_error& e) {
            journal.add(e.what());
        }
        co_await wait::nextFrame();
        journal.add(frameNote("outer "));
    });
    for (int frame = 0; frame < 4; ++frame) world.step(kFrame);
    // Awaiting a body costs no frame: it starts at once, in frame 0, and the outer one goes on in
    // frame 1, the frame it ended in. The second body also starts in frame 1 and throws in frame
    // 2, and one more wait leads to frame 3.
    EXPECT_EQ(journal.take(), (Lines{"inner 0", "inner 1", "inner freed", "outer 1", "inner 1", "inner freed",
                                     "inner failed", "outer 3"}));
    EXPECT_TRUE(h.isFinished());
}

TEST_F(RoutineTest, StoppingARoutineFreesTheNestedBodyItWaitsIn) {
    Object* o = Object::create("o");
    Owner* owner = o->addComponent<Owner>();
    owner->startRoutine([&]() -> Routine {
        FreedNote note{journal, "outer freed"};
        co_await inner(journal, false);
    });
    // Throws away the "inner 0" note made during the start, so that only the freeing is left to
    // compare.
    journal.take();
    destroy(o);
    world.step(kFrame);
    // The inner body goes first and the outer one after it, as with nested scopes.
    EXPECT_EQ(journal.take(), (Lines{"inner freed", "outer freed"}));
}

TEST_F(RoutineTest, ALambdaKeepsItsCapturesForTheRoutinesLife) {
    Owner* owner = Object::create("o")->addComponent<Owner>();
    {
        std::string word = "captured";
        // The body reads word from the lambda object, which was a temporary. It works because
        // startRoutine keeps that object as long as the routine, and the copy in it outlives the
        // block's string.
        owner->startRoutine([&journal = journal, word]() -> Routine {
            co_await wait::nextFrame();
            journal.add(word);
        });
    }
    world.step(kFrame);
    EXPECT_EQ(journal.take(), (Lines{"captured"}));
}

TEST(RoutineTeardown, ShutdownFreesSuspendedRoutines) {
    // Stands outside the world's block because the note is written while the world is being
    // destroyed.
    Journal journal;
    {
        test::TestWorld world;
        Owner* owner = Object::create("o")->addComponent<Owner>();
        owner->startRoutine([&]() -> Routine {
            FreedNote note{journal, "freed"};
            co_await wait::seconds(100.0f);
        });
        world.step(kFrame);
    }
    EXPECT_EQ(journal.take(), (Lines{"freed"}));
}

TEST(RoutineWithoutEngine, StartingWithoutAnEngineLogs) {
    // No engine: a behaviour made by hand cannot be on an active object either.
    log::Capture capture;
    // Made directly and not through addComponent, so it has no object. The start must be refused
    // with an error and an empty handle, not crash.
    Owner owner;
    EXPECT_FALSE(owner.startRoutine([]() -> Routine { co_return; }));
    EXPECT_EQ(capture.count(LogSeverity::Error, "startRoutine"), 1);
}

}  // namespace
}  // namespace platform
