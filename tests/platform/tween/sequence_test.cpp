/*
 * Checks sequences, which play tweens, pauses and callbacks on one shared timeline, and delayed
 * calls, which run a callback later. The fixture supplies one moving object, linear tweens for it
 * and callbacks that write to a journal. A test builds a sequence before the first step, advances
 * the world mostly in quarter seconds, then compares positions and journal lines. Taking the
 * journal also empties it, so each check sees only what happened since the last one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "tests/platform/math/MathPrint.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;
using testing::FloatNear;
using testing::Pointwise;

// A quarter is exact in binary, so adding up steps brings no rounding error and many positions can
// be compared exactly.
constexpr double kQuarter = 0.25;

class SequenceTest : public test::EngineTest {
protected:
    Object* object = Object::create("mover");
    // Bound to the object created just above, so the two members must stay in this order.
    Transform& t = object->transform();

    // Linear easing makes the position follow directly from the elapsed time.
    TweenHandle linearX(float to, float duration) {
        return tween::moveX(&t, to, duration).setEase(Ease::Linear);
    }
    // The line is copied into the callback, but the journal is reached through the fixture, which
    // must outlive it.
    Callback note(std::string line) {
        return [this, line] { journal.add(line); };
    }
    // Moves the world on as well as reading it: n frames use up n quarter seconds, and each sample
    // is taken after its step.
    std::vector<float> xOverQuarters(int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            world.step(kQuarter);
            seen.push_back(t.position().x);
        }
        return seen;
    }
};

TEST_F(SequenceTest, AppendAndIntervalPlayInTurnReadingEachStartLate) {
    Sequence s = tween::sequence();
    // The second move reads its start when its turn comes, so it goes from 1 to 3 and its first
    // sample is 1.5. Had it read x = 0 when it was created, that sample would be 0.75.
    s.append(linearX(1.0f, 1.0f)).appendInterval(0.5f).append(linearX(3.0f, 1.0f));
    s.onComplete(note("done"));
    EXPECT_THAT(xOverQuarters(10),
                Pointwise(FloatNear(1e-5f), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 1.5f,
                                                                2.0f, 2.5f, 3.0f})));
    EXPECT_EQ(journal.take(), Lines{"done"});
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, InsertPlaysBesideWhatRunsThen) {
    Sequence s = tween::sequence();
    s.append(linearX(2.0f, 2.0f));
    // The y move runs from 0.5 s to 1.5 s, so at 1 s it is half done.
    s.insert(0.5f, tween::moveY(&t, 1.0f, 1.0f).setEase(Ease::Linear));
    world.run(1.0, kQuarter);
    EXPECT_EQ(t.position(), Vec3(1.0f, 0.5f, 0.0f));
    world.run(1.0, kQuarter);
    EXPECT_EQ(t.position(), Vec3(2.0f, 1.0f, 0.0f));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, CallbacksRunWhenThePlayHeadPassesThem) {
    Sequence s = tween::sequence();
    s.appendCallback(note("at 0"));
    s.append(linearX(1.0f, 1.0f).onComplete(note("first done")));
    s.appendCallback(note("at 1"));
    s.appendInterval(0.5f);
    s.appendCallback(note("at 1.5"));
    s.onComplete(note("sequence done"));
    world.step(kQuarter);
    EXPECT_EQ(journal.take(), Lines{"at 0"});
    // This takes the play head from 0.25 to 1. The nested tween's own completion is reported
    // before the callback placed at the same moment.
    world.run(0.75, kQuarter);
    EXPECT_EQ(journal.take(), (Lines{"first done", "at 1"}));
    world.step(kQuarter);
    EXPECT_EQ(journal.take(), Lines{});
    world.step(kQuarter);
    EXPECT_EQ(journal.take(), (Lines{"at 1.5", "sequence done"}));
}

TEST_F(SequenceTest, NestedDelaysEasesAndLoopsKeepTheirSlot) {
    // Each step waits its own 0.5 s inside the sequence, as a ticking hand does.
    Sequence s = tween::sequence();
    // A nested delay is part of the slot: 0.5 s of waiting and 0.5 s of moving, so these two steps
    // fill 2 s, or eight samples.
    s.append(linearX(1.0f, 0.5f).setDelay(0.5f));
    s.append(linearX(2.0f, 0.5f).setDelay(0.5f));
    s.append(tween::moveY(&t, 1.0f, 0.25f).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo));
    EXPECT_THAT(
        xOverQuarters(8),
        Pointwise(FloatNear(1e-5f), (std::vector<float>{0.0f, 0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 1.5f, 2.0f})));
    // The yoyo's first pass ends here with y at 1; the next step brings it back to 0.
    world.step(kQuarter);
    EXPECT_EQ(t.position().y, 1.0f);
    world.step(kQuarter);
    EXPECT_EQ(t.position().y, 0.0f);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, LoopsApplyToTheWholeSequence) {
    // Restart: everything rewinds and every callback runs again.
    Sequence restart = tween::sequence();
    restart.appendCallback(note("pass"));
    restart.append(linearX(1.0f, 1.0f));
    // The number is the total of passes, not of repeats, so "pass" is noted twice.
    restart.setLoops(2);
    // At the loop boundary the next pass has already begun.
    EXPECT_THAT(xOverQuarters(6),
                Pointwise(FloatNear(1e-5f), (std::vector<float>{0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f})));
    world.run(0.5, kQuarter);
    EXPECT_EQ(journal.take(), (Lines{"pass", "pass"}));
    EXPECT_FALSE(restart.isActive());

    // Yoyo for ever, as a guard's sweep: wait, turn, wait, then the same backwards.
    t.setPosition(Vec3::zero());
    Sequence sweep = tween::sequence();
    sweep.appendInterval(0.5f).append(linearX(1.0f, 1.0f)).appendInterval(0.5f);
    sweep.setLoops(-1, LoopType::Yoyo);
    // One pass lasts 2 s, so 16 samples show one pass forwards and one backwards. The closing wait
    // and the same wait played backwards meet at the turn, which holds x at 1 from 1.5 s to 2.5 s.
    EXPECT_THAT(
        xOverQuarters(16),
        Pointwise(FloatNear(1e-5f), (std::vector<float>{0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f,  //
                                                        1.0f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f})));
    // Another second is 0.5 s of waiting and half of the move.
    world.run(1.0, kQuarter);
    EXPECT_EQ(t.position().x, 0.5f);
    EXPECT_TRUE(sweep.isActive());
}

TEST_F(SequenceTest, TheSequenceIsControlledByItsHandleOnly) {
    log::Capture capture;
    TweenHandle nested = linearX(4.0f, 2.0f);
    Sequence s = tween::sequence();
    s.append(nested);
    s.onKill(note("sequence killed"));
    world.run(0.5, kQuarter);

    // Once appended, the tween's own handle cannot stop it; both calls are refused with a warning.
    nested.kill();
    nested.pause();
    EXPECT_EQ(capture.count(LogSeverity::Warning, "inside a sequence cannot"), 2);
    EXPECT_TRUE(nested.isActive());

    s.pause();
    EXPECT_FALSE(nested.isPlaying());
    // Paused time does not count: x moves 2 units a second, so it is 1 after the first half second
    // and still 1 here.
    world.run(1.0, kQuarter);
    EXPECT_EQ(t.position().x, 1.0f);
    s.play();
    world.run(0.5, kQuarter);
    EXPECT_EQ(t.position().x, 2.0f);

    // Killing leaves the target where it is, and the nested tween ends together with its sequence.
    s.kill();
    EXPECT_FALSE(nested.isActive());
    world.run(2.0, kQuarter);
    EXPECT_EQ(t.position().x, 2.0f);
    EXPECT_EQ(journal.take(), Lines{"sequence killed"});
}

TEST_F(SequenceTest, ASequenceRefusesWhatItCannotPlay) {
    log::Capture capture;
    TweenHandle started = linearX(1.0f, 1.0f);
    world.step(kQuarter);
    TweenHandle endless = linearX(2.0f, 1.0f).setLoops(-1);
    Sequence s = tween::sequence();
    s.append(started);  // already running
    s.append(endless);  // plays once
    s.append(endless);  // already in the sequence
    s.append(TweenHandle());
    // The two refusals are the running tween and the second append of the same one. The endless
    // tween is accepted, but cut down to one pass.
    EXPECT_EQ(capture.count(LogSeverity::Warning, "only a live tween that has not started"), 2);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "cannot loop for ever"), 1);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "tween that has ended"), 1);
    started.kill();

    // This step starts the sequence, after which its content is fixed.
    world.step(kQuarter);
    s.appendInterval(1.0f);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "once it has started"), 1);
    // The only content is one tween of 1 s. Had the late interval been added, the sequence would
    // last 2 s and still be active at 1.25 s.
    world.run(1.0, kQuarter);
    EXPECT_FALSE(s.isActive());
    EXPECT_FALSE(endless.isActive());
}

TEST_F(SequenceTest, RestartRewindsEverythingItHolds) {
    Sequence s = tween::sequence();
    s.append(linearX(1.0f, 1.0f)).append(tween::moveY(&t, 1.0f, 1.0f).setEase(Ease::Linear));
    world.run(1.5, kQuarter);
    EXPECT_EQ(t.position(), Vec3(1.0f, 0.5f, 0.0f));
    // The rewind takes effect at once, without waiting for a step, and undoes both moves.
    s.restart();
    EXPECT_EQ(t.position(), Vec3::zero());
    world.run(0.5, kQuarter);
    EXPECT_EQ(t.position(), Vec3(0.5f, 0.0f, 0.0f));
}

TEST_F(SequenceTest, ANestedTweenWhoseTargetIsGoneIsSkipped) {
    Object* other = Object::create("other");
    Sequence s = tween::sequence();
    s.append(tween::moveX(&other->transform(), 1.0f, 0.5f));
    s.append(linearX(1.0f, 0.5f));
    s.setLoops(2);  // the rewind between the loops leaves the gone one alone too
    world.step(kQuarter);
    destroy(other);
    // Two passes of 0.5 + 0.5 s make 2 s, which the first step and this run cover together.
    world.run(1.75, kQuarter);
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_FALSE(s.isActive());
}

// ---- delayed calls ----

TEST_F(SequenceTest, DelayedCallsRunInTheTweenPhaseInCreationOrder) {
    tween::delayedCall(0.5f, note("half"));
    tween::delayedCall(0.25f, note("quarter"));
    tween::delayedCall(0.0f, note("zero"));
    tween::delayedCall(-1.0f, note("negative"));
    EXPECT_EQ(journal.take(), Lines{});  // never inline
    world.step(kQuarter);
    // A delay of zero or less is due at the first update, together with the quarter second call.
    EXPECT_EQ(journal.take(), (Lines{"quarter", "zero", "negative"}));
    world.step(kQuarter);
    EXPECT_EQ(journal.take(), Lines{"half"});

    // Due together: creation order, not the order of their delays.
    tween::delayedCall(0.25f, note("long"));
    tween::delayedCall(0.125f, note("short"));
    world.step(kQuarter);
    EXPECT_EQ(journal.take(), (Lines{"long", "short"}));
}

// Asks for a zero delay from inside onFrame, once, in frame 2. The journal pointer is set by the
// test after the component is added and has to be in place by then.
struct CallsFromFrame : Behaviour {
    test::Journal* journal = nullptr;
    void onFrame() override {
        if (Time::frameCount() != 2) return;
        tween::delayedCall(0.0f,
                           [this] { journal->add("call in frame " + std::to_string(Time::frameCount())); });
    }
};

TEST_F(SequenceTest, AZeroDelayRunsAtTheNextTweenUpdate) {
    Object::create("caller")->addComponent<CallsFromFrame>()->journal = &journal;
    world.run(3.0 / 60.0);
    // The call runs in the frame that asked for it, so the tween update comes after onFrame.
    EXPECT_EQ(journal.take(), Lines{"call in frame 2"});
}

TEST_F(SequenceTest, DelayedCallsAreKilledByHandleAndRunOnRealTime) {
    TweenHandle killed = tween::delayedCall(0.25f, note("killed"));
    killed.kill();
    // Declared first because the callback reads it by reference and kills its own call while that
    // is still running.
    TweenHandle self;
    self = tween::delayedCall(0.25f, [&] {
        journal.add("self");
        self.kill();
    });
    // With false the call follows the time scale; by default it runs on real time.
    tween::delayedCall(0.25f, note("game time"), false);
    tween::delayedCall(0.25f, note("real time"));
    // With game time stopped, only the real time calls can come due in the next step.
    Time::setTimeScale(0.0f);
    world.step(kQuarter);
    EXPECT_EQ(journal.take(), (Lines{"self", "real time"}));
    EXPECT_FALSE(self.isActive());
    EXPECT_FALSE(killed.isActive());
    Time::setTimeScale(1.0f);
    world.step(kQuarter);
    EXPECT_EQ(journal.take(), Lines{"game time"});
}

}  // namespace
}  // namespace platform
