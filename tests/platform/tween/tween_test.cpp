/*
 * Checks the life of a tween from its making to its end: start values, delays, easing, loops,
 * pausing and killing, and how handles, callbacks and log messages report them. Tweens read their
 * start through a getter, advance as the world steps and write through a setter, mostly on the
 * fixture's value. Recorded callbacks go to the journal, and take() empties it, so the order of
 * steps and takes decides what a check sees. The last two tests do without the fixture because
 * they decide themselves whether and how long an engine exists.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Wait.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "tests/platform/math/MathPrint.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;

// Frames of a quarter second keep every sum exact.
constexpr double kQuarter = 0.25;

class TweenTest : public test::EngineTest {
protected:
    // Both the start the tweens read and the place they write, so setting it between runs sets the
    // next tween's start.
    float value = 0.0f;

    // A linear float tween of `value`, targetless unless told.
    TweenHandle floatTween(float end, float duration, const Ref<RefTarget>& target = {}) {
        return tween::to<float>([this] { return value; }, [this](float v) { value = v; }, end, duration,
                                target)
            .setEase(Ease::Linear);
    }
    // Records every callback of h into the journal as "name.callback".
    void record(TweenHandle& h, const std::string& name) {
        h.onStart([this, name] { journal.add(name + ".start"); })
            .onStepComplete([this, name] { journal.add(name + ".step"); })
            .onComplete([this, name] { journal.add(name + ".complete"); })
            .onKill([this, name] { journal.add(name + ".kill"); });
    }
    std::vector<float> valuesOverQuarters(int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            world.step(kQuarter);
            seen.push_back(value);
        }
        return seen;
    }
};

TEST_F(TweenTest, RunsInTheTweenPhaseAndCompletesOnTarget) {
    TweenHandle h = floatTween(10.0f, 1.0f);
    // A tween without loops still counts as one pass, so its step is heard before its completion.
    record(h, "t");
    EXPECT_TRUE(h.isActive());
    EXPECT_EQ(value, 0.0f);  // nothing runs where it was made
    EXPECT_EQ(valuesOverQuarters(3), (std::vector<float>{2.5f, 5.0f, 7.5f}));
    EXPECT_TRUE(h.isActive());
    world.step(kQuarter);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(h.isActive());
    EXPECT_FALSE(h.isPlaying());
    // Completion kills it, which its onKill hears after onComplete.
    EXPECT_EQ(journal.take(), (Lines{"t.start", "t.step", "t.complete", "t.kill"}));
    world.step(kQuarter);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEasesCanBeNamed) {
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, and 0.75 * 8 = 6; linear would give 4.
    tween::to<float>([this] { return value; }, [this](float v) { value = v; }, 8.0f, 1.0f);
    world.run(0.5, kQuarter);
    EXPECT_FLOAT_EQ(value, 6.0f);

    log::Capture capture;
    float inQuad = 0.0f;
    float linear = 0.0f;
    tween::virtualFloat(0.0f, 8.0f, 1.0f, [&](float v) { inQuad = v; }).setEase("InQuad");
    // A name that is not known keeps the ease set before it, here linear, and does not fall back
    // to the default, which would give 6.
    tween::virtualFloat(0.0f, 8.0f, 1.0f, [&](float v) { linear = v; })
        .setEase(Ease::Linear)
        .setEase("NoSuchEase");  // stays linear
    world.run(0.5, kQuarter);
    EXPECT_FLOAT_EQ(inQuad, 2.0f);
    EXPECT_FLOAT_EQ(linear, 4.0f);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "Unknown ease 'NoSuchEase'"), 1);
}

TEST_F(TweenTest, TheGenericTweenerTakesEveryValueType) {
    Vec2 v2;
    Vec4 v4;
    Color colour = Color::black();
    Quat turn;
    tween::to<Vec2>([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2(2, 4), 1.0f).setEase(Ease::Linear);
    tween::to<Vec4>([&] { return v4; }, [&](Vec4 v) { v4 = v; }, Vec4(4, 4, 4, 4), 1.0f)
        .setEase(Ease::Linear);
    tween::to<Color>([&] { return colour; }, [&](Color c) { colour = c; }, Color::white(), 1.0f)
        .setEase(Ease::Linear);
    tween::to<Quat>([&] { return turn; }, [&](Quat q) { turn = q; }, Quat::euler(0, 90, 0), 1.0f)
        .setEase(Ease::Linear);
    world.run(0.5, kQuarter);
    EXPECT_EQ(v2, Vec2(1, 2));
    EXPECT_EQ(v4, Vec4(2, 2, 2, 2));
    EXPECT_EQ(colour, Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_QUAT_NEAR(turn, Quat::euler(0, 45, 0), 0.01f);
}

TEST_F(TweenTest, DelayLeavesTheValueAloneAndTheStartIsReadLate) {
    // The tween runs on although its handle is dropped at once. With a delay of 0.5 its start is
    // read after two frames, so it finds 4: 4 + (10 - 4) * 0.5 = 7.
    floatTween(10.0f, 1.0f).setDelay(0.5f);
    world.step(kQuarter);
    value = 4.0f;  // moved by someone else during the delay
    world.step(kQuarter);
    EXPECT_EQ(value, 4.0f);
    world.run(0.5, kQuarter);
    EXPECT_FLOAT_EQ(value, 7.0f);  // half way from 4, not from 0

    // Time left over from the delay counts in the same frame.
    world.run(0.5, kQuarter);
    value = 0.0f;
    floatTween(10.0f, 1.0f).setDelay(0.125f);
    // The frame of 0.25 is half delay and half running: 0.125 of 1 s moves it to 1.25.
    world.step(kQuarter);
    EXPECT_FLOAT_EQ(value, 1.25f);
}

TEST_F(TweenTest, FromSetsAtOnceAndRelativeAddsToTheStart) {
    struct Case {
        const char* name;
        bool relative;
        bool from;
        bool fromRelative;
        float atOnce;
        float half;
        float end;
    };
    // From a value of 3 and a target of 10, relative makes the end 3 + 10 = 13. from swaps the
    // ends, so it runs from 10 to 3, and its own relative flag puts the start at 13.
    const Case cases[] = {
        {"to", false, false, false, 3.0f, 6.5f, 10.0f},
        {"relative", true, false, false, 3.0f, 8.0f, 13.0f},
        {"from", false, true, false, 10.0f, 6.5f, 3.0f},
        {"from relative", false, true, true, 13.0f, 8.0f, 3.0f},
    };
    for (const Case& c : cases) {
        value = 3.0f;
        TweenHandle h = floatTween(10.0f, 1.0f).setDelay(0.5f).setRelative(c.relative);
        if (c.from) h.from(c.fromRelative);
        EXPECT_FLOAT_EQ(value, c.atOnce) << c.name;
        world.run(0.5, kQuarter);
        EXPECT_FLOAT_EQ(value, c.atOnce) << c.name;  // a from tween keeps its start through the delay
        world.run(0.5, kQuarter);
        EXPECT_FLOAT_EQ(value, c.half) << c.name;
        world.run(0.5, kQuarter);
        EXPECT_FLOAT_EQ(value, c.end) << c.name;
    }
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float atOneAndAQuarter;
        float end;
    };
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, 2.5f, 10.0f},
        {"yoyo, odd count ends on the target", 3, LoopType::Yoyo, 7.5f, 10.0f},
        {"yoyo, even count ends on the start", 2, LoopType::Yoyo, 7.5f, 0.0f},
        {"incremental", 3, LoopType::Incremental, 12.5f, 30.0f},
    };
    for (const Case& c : cases) {
        value = 0.0f;
        int steps = 0;
        int completions = 0;
        floatTween(10.0f, 1.0f).setLoops(c.loops, c.type).onStepComplete([&] { ++steps; }).onComplete([&] {
            ++completions;
        });
        // A quarter into the second pass: restart is at 2.5 again, yoyo has come back to 7.5, and
        // incremental adds to the 10 of the first pass.
        world.run(1.25, kQuarter);
        EXPECT_FLOAT_EQ(value, c.atOneAndAQuarter) << c.name;
        // Goes past the end of the longest case, 3 loops, so a pass or completion too many would
        // be counted.
        world.run(3.0, kQuarter);
        EXPECT_FLOAT_EQ(value, c.end) << c.name;
        EXPECT_EQ(steps, c.loops) << c.name;
        EXPECT_EQ(completions, 1) << c.name;
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int steps = 0;
    TweenHandle h = floatTween(10.0f, 1.0f).setLoops(-1, LoopType::Yoyo).onStepComplete([&] { ++steps; });
    // Ten passes are done; the eleventh goes forward and is half way.
    world.run(10.5, kQuarter);
    EXPECT_TRUE(h.isActive());
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(steps, 10);

    log::Capture capture;
    h.setLoops(-1, "Bounce");  // unknown: the type stays Yoyo
    EXPECT_EQ(capture.count(LogSeverity::Warning, "Unknown loop type 'Bounce'"), 1);
    world.run(1.0, kQuarter);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, ZeroAndNegativeDurationsEndAtTheFirstUpdate) {
    // A negative duration counts as 0. Neither writes when made: the end value and the completion
    // come with the first update.
    for (float duration : {0.0f, -2.0f}) {
        value = 0.0f;
        int completions = 0;
        TweenHandle h = floatTween(10.0f, duration).onComplete([&] { ++completions; });
        EXPECT_EQ(value, 0.0f);
        world.step(kQuarter);
        EXPECT_EQ(value, 10.0f) << duration;
        EXPECT_EQ(completions, 1) << duration;
        EXPECT_FALSE(h.isActive()) << duration;
    }
}

TEST_F(TweenTest, KillEndsWithoutCompletionAndIsSafeAnywhere) {
    TweenHandle h = floatTween(10.0f, 1.0f);
    record(h, "t");
    world.step(kQuarter);
    // The value stays where it is: a kill neither jumps to the end nor rewinds, and onComplete is
    // not called.
    h.kill();
    h.kill();  // a second kill is a no-op
    EXPECT_FALSE(h.isActive());
    world.run(2.0, kQuarter);
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(journal.take(), (Lines{"t.start", "t.kill"}));

    // Killed from inside its own callbacks.
    TweenHandle self = floatTween(10.0f, 1.0f);
    record(self, "self");
    // The first update kills it, so the other three frames add no lines. The handle is captured by
    // reference and must outlive the run.
    self.onUpdate([&] { self.kill(); });
    world.run(1.0, kQuarter);
    EXPECT_EQ(journal.take(), (Lines{"self.start", "self.kill"}));

    TweenHandle late = floatTween(10.0f, 0.5f);
    // Completion already ends the tween, so the kill made inside onComplete must not bring a
    // second onKill.
    late.onComplete([&] {
        journal.add("late.complete");
        late.kill();
    });
    late.onKill([&] { journal.add("late.kill"); });
    world.run(1.0, kQuarter);
    EXPECT_EQ(journal.take(), (Lines{"late.complete", "late.kill"}));

    // A handle that was never assigned takes every call harmlessly.
    TweenHandle none;
    none.setEase(Ease::InBack).setLoops(3).onComplete([] {}).kill();
    none.restart();
    EXPECT_FALSE(none.isActive());
}

TEST_F(TweenTest, PausePlayAndRestart) {
    TweenHandle h = floatTween(10.0f, 1.0f);
    world.step(kQuarter);
    // Paused is still active: the handle stays valid and progress stops at 2.5 until play().
    h.pause();
    EXPECT_TRUE(h.isActive());
    EXPECT_FALSE(h.isPlaying());
    world.run(1.0, kQuarter);
    EXPECT_EQ(value, 2.5f);
    h.play();
    world.step(kQuarter);
    EXPECT_EQ(value, 5.0f);

    h.kill();

    // Restart rewinds at once, waits out the delay again and keeps the start it read, also from paused.
    value = 0.0f;
    // After 1 s it has spent 0.5 on the delay and 0.5 on the move, hence 5. After the restart the
    // same delay passes before a quarter gives 2.5.
    TweenHandle delayed = floatTween(10.0f, 1.0f).setDelay(0.5f);
    world.run(1.0, kQuarter);
    EXPECT_EQ(value, 5.0f);
    delayed.pause();
    delayed.restart();
    EXPECT_TRUE(delayed.isPlaying());
    EXPECT_EQ(value, 0.0f);
    world.run(0.5, kQuarter);
    EXPECT_EQ(value, 0.0f);
    world.step(kQuarter);
    EXPECT_EQ(value, 2.5f);
    delayed.kill();

    // Built paused: nothing happens until restart, which then runs it from its start.
    value = 0.0f;
    int starts = 0;
    TweenHandle spin = floatTween(360.0f, 1.0f).setLoops(-1).onStart([&] { ++starts; });
    // Paused before its first update, it has not started, so the restart brings the first and only
    // onStart, and a quarter of 360 is 90.
    spin.pause();
    world.run(1.0, kQuarter);
    EXPECT_EQ(value, 0.0f);
    spin.restart();
    world.step(kQuarter);
    EXPECT_EQ(value, 90.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, KillAllReachesOnlyTopLevelTweensOnThatTarget) {
    Object* a = Object::create("a");
    Object* b = Object::create("b");
    TweenHandle moveA = tween::moveX(&a->transform(), 4.0f, 1.0f);
    TweenHandle scaleA = tween::scaleTo(&a->transform(), 2.0f, 1.0f);
    TweenHandle onObject = floatTween(10.0f, 1.0f, a);  // the object, not its transform
    TweenHandle moveB = tween::moveX(&b->transform(), 4.0f, 1.0f);
    Sequence sweep = tween::sequence();
    // The sequence owns this tween once it is appended, so killAll on a's transform passes it by:
    // the count is 2 and z still reaches 4.
    sweep.append(tween::moveZ(&a->transform(), 4.0f, 1.0f));
    int kills = 0;
    moveA.onKill([&] { ++kills; });

    EXPECT_EQ(tween::killAll(&a->transform()), 2);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(moveA.isActive());
    EXPECT_FALSE(scaleA.isActive());
    EXPECT_TRUE(onObject.isActive());
    EXPECT_TRUE(moveB.isActive());
    EXPECT_TRUE(sweep.isActive());
    EXPECT_EQ(tween::killAll(Ref<RefTarget>()), 0);  // untargeted tweens are no one's

    world.run(1.0, kQuarter);
    EXPECT_EQ(a->transform().position(), Vec3(0, 0, 4));
    EXPECT_EQ(b->transform().position().x, 4.0f);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTargetOrOwner) {
    Object* target = Object::create("target");
    Object* owner = Object::create("owner");
    TweenHandle onTarget = tween::moveX(&target->transform(), 4.0f, 1.0f);
    TweenHandle linked = floatTween(10.0f, 1.0f).link(owner);
    TweenHandle call = tween::delayedCall(1.0f, [this] { journal.add("call ran"); }).link(owner);
    record(onTarget, "target");
    record(linked, "linked");
    world.step(kQuarter);
    // Drops the start lines of the first step, so that the empty journal at the end speaks for the
    // destroyed tweens alone.
    journal.take();

    destroy(target);
    destroy(owner);
    // Still alive until the destroy flush; then gone without a callback.
    EXPECT_TRUE(onTarget.isActive());
    world.step(kQuarter);
    EXPECT_FALSE(onTarget.isActive());
    EXPECT_FALSE(linked.isActive());
    EXPECT_FALSE(call.isActive());
    world.run(2.0, kQuarter);
    EXPECT_EQ(journal.take(), Lines{});
    EXPECT_FLOAT_EQ(value, 2.5f);  // the flush after the frame's first physics step took them
}

TEST_F(TweenTest, RoutinesWaitingOnATweenWakeWhenItEndsInAnyWay) {
    struct Waiter : Behaviour {};
    Object* target = Object::create("target");
    TweenHandle completes = floatTween(1.0f, 0.5f);
    TweenHandle killed = floatTween(1.0f, 5.0f).onComplete([this] { journal.add("killed completed"); });
    TweenHandle orphaned = tween::moveX(&target->transform(), 1.0f, 5.0f);
    auto* waiter = Object::create("waiter")->addComponent<Waiter>();
    for (auto [handle, name] :
         {std::pair{completes, "completed"}, {killed, "killed"}, {orphaned, "orphaned"}}) {
        waiter->startRoutine([this, handle, name = std::string(name)]() -> Routine {
            co_await wait::tween(handle);
            journal.add(name + " at " + std::to_string(Time::frameCount()));
        });
    }
    // After this step all three tweens still run. The kill, the destroy and the 0.5 s end then
    // fall before or in the second step, so the three waits wake in frame 2.
    world.step(kQuarter);
    killed.kill();
    destroy(target);
    world.step(kQuarter);
    EXPECT_EQ(journal.take(), (Lines{"completed at 2", "killed at 2", "orphaned at 2"}));
}

TEST_F(TweenTest, TweensOnInactiveTargetsKeepRunning) {
    Object* o = Object::create("pooled");
    o->setActive(false);
    tween::moveX(&o->transform(), 4.0f, 1.0f).setEase(Ease::Linear);
    world.run(0.5, kQuarter);
    EXPECT_EQ(o->transform().position().x, 2.0f);
}

TEST_F(TweenTest, BadTargetsAndMissingPartsGiveInactiveHandles) {
    log::Capture capture;
    Object* gone = Object::create("gone");
    Ref<Transform> stale = &gone->transform();
    destroy(gone);
    // destroy() takes effect at a flush within a step, so without this the reference would still
    // be live.
    world.step();

    EXPECT_FALSE(tween::move(stale, Vec3(1, 1, 1), 1.0f).setEase(Ease::Linear).isActive());
    EXPECT_FALSE(tween::move(nullptr, Vec3(1, 1, 1), 1.0f).isActive());
    EXPECT_FALSE(floatTween(1.0f, 1.0f, stale).isActive());
    EXPECT_FALSE(tween::to<float>(
                     nullptr, [](float) {}, 1.0f, 1.0f)
                     .isActive());
    EXPECT_EQ(capture.count(LogSeverity::Warning, "missing or destroyed transform"), 2);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "on a destroyed target is not made"), 1);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "getter and a setter"), 1);

    // NaN times count as 0, with a warning.
    floatTween(10.0f, std::nanf("")).setDelay(std::nanf(""));
    // The duration and the delay each give a warning, hence 2, and as both count as 0 the tween
    // ends in this one step.
    world.step();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "not a number counts as 0"), 2);
}

TEST_F(TweenTest, RealTimeRunsWhileGameTimeIsStopped) {
    float game = 0.0f;
    float real = 0.0f;
    tween::to<float>([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f).setEase(Ease::Linear);
    tween::to<float>([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        .setEase(Ease::Linear)
        .setRealTime();
    // run() counts real seconds. With game time stopped the real-time tween does half of its 1 s
    // while the other stays at 0.
    Time::setTimeScale(0.0f);
    world.run(0.5, kQuarter);
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 0.5f);

    // At half speed 0.5 s of real time is 0.25 s of game time, while the real-time tween completes
    // its full second.
    Time::setTimeScale(0.5f);
    world.run(0.5, kQuarter);
    EXPECT_EQ(game, 0.25f);
    EXPECT_EQ(real, 1.0f);
    // The scale is set through static calls and not on the world, so it is put back for the tests
    // after this one.
    Time::resetDefaults();
}

TEST_F(TweenTest, ATweenMadeDuringTheTweenPhaseWaitsForTheNextOne) {
    float other = 0.0f;
    // Both tweens have no duration, so an update in the same phase would finish the inner one at
    // once. Waiting a frame keeps callbacks that make tweens from extending the phase without end.
    floatTween(1.0f, 0.0f).onComplete([&] {
        tween::to<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.0f);
    });
    world.step();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(other, 0.0f);
    world.step();
    EXPECT_EQ(other, 1.0f);
}

TEST_F(TweenTest, AThrowingCallbackEndsOnlyItsTween) {
    log::Capture capture;
    float other = 0.0f;
    // The exception is caught and logged within the step, and its tween ends, while good moves in
    // the same frame.
    TweenHandle bad = floatTween(10.0f, 1.0f).onUpdate([] { throw std::runtime_error("fade broke"); });
    TweenHandle good = tween::to<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    world.step(kQuarter);
    EXPECT_EQ(capture.count(LogSeverity::Exception, "A tween callback threw: fade broke"), 1);
    EXPECT_FALSE(bad.isActive());
    EXPECT_TRUE(good.isActive());
    EXPECT_GT(other, 0.0f);
}

struct TweensOnDestroy : Behaviour {
    void onDestroy() override {
        tween::killAll(&transform());
        tween::delayedCall(1.0f, [] {});
    }
};

TEST(TweenTeardown, DestroyHooksMayKillAndMakeTweensWhileTheEngineGoes) {
    log::Capture capture;
    {
        // o is still alive at the closing brace, so its destroy hook runs as the world comes down.
        // The capture is declared outside so that it hears what is logged then.
        test::TestWorld world;
        Object* o = Object::create("o");
        o->addComponent<TweensOnDestroy>();
        tween::moveX(&o->transform(), 1.0f, 1.0f);
        world.step();
    }
    EXPECT_EQ(capture.count(LogSeverity::Error), 0);
    EXPECT_EQ(capture.count(LogSeverity::Exception), 0);
}

TEST(TweenWithoutEngine, NothingIsMade) {
    log::Capture capture;
    float value = 0.0f;
    EXPECT_FALSE(tween::to<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).isActive());
    EXPECT_FALSE(tween::delayedCall(0.0f, [] {}).isActive());
    // killAll without an engine is no error: there is nothing to kill, so it returns 0 and logs
    // nothing, while the two makers above log one error each.
    EXPECT_EQ(tween::killAll(Ref<RefTarget>()), 0);
    EXPECT_EQ(capture.count(LogSeverity::Error, "no engine runs"), 2);
    EXPECT_EQ(capture.count(LogSeverity::Error, "killAll"), 0);
}

}  // namespace
}  // namespace platform
