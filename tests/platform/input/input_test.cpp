/*
 * Exercises Input, the engine's per-frame view of pointer, touches and keys, by feeding events and
 * reading them back after a world step. Events come straight through the feed calls or from a
 * ScriptedInput, whose chained calls fill one frame until nextFrame() opens another. The order is
 * feed, step, read, because a fed event shows up only once a step has taken it in. Bad events and
 * bad readings are recognised by the warnings they log.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using test::EngineTest;

// The touch with that finger id this frame, or null.
const Touch* finger(int id) {
    for (const Touch& t : Input::touches()) {
        if (t.fingerId == id) return &t;
    }
    return nullptr;
}

TEST_F(EngineTest, TheMouseIsPointerZeroAndTouchZero) {
    ScriptedInput input;
    // Five frames: press, nothing, move, release, nothing. The last nextFrame() adds the empty
    // one, in which the ended touch must be gone.
    input.press({100, 200}).nextFrame().nextFrame().moveTo({130, 240}).nextFrame().release().nextFrame();

    world.step();
    EXPECT_TRUE(Input::pointerDown(0));
    EXPECT_TRUE(Input::pointerHeld(0));
    EXPECT_EQ(Input::pointerPosition(), Vec2(100, 200));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).fingerId, 0);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);

    world.step();  // held still
    EXPECT_FALSE(Input::pointerDown(0));
    EXPECT_TRUE(Input::pointerHeld(0));
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);

    world.step();
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
    // (130, 240) less (100, 200), the position in the frame before.
    EXPECT_EQ(Input::touch(0).deltaPosition, Vec2(30, 40));

    world.step();
    EXPECT_TRUE(Input::pointerUp(0));
    EXPECT_FALSE(Input::pointerHeld(0));
    // A lifted touch is still listed in the frame it ends in, and leaves with the next.
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);

    world.step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::pointerUp(0));
    EXPECT_TRUE(input.finished());
}

TEST_F(EngineTest, APressAndReleaseFedTogetherAreSeenInConsecutiveFrames) {
    // All four events are queued before a single step. That step takes the press but leaves the
    // release for the next one, so each gets a frame of its own. What was fed after the release
    // waits too, which keeps the events in order.
    Input::feedPointerPosition({5, 5});
    Input::feedPointerButton(0, true);
    Input::feedPointerButton(0, false);
    Input::feedKey(KeyCode::U, true);  // fed after the release: waits with it
    world.step();
    EXPECT_TRUE(Input::pointerDown(0));
    EXPECT_FALSE(Input::pointerUp(0));
    EXPECT_FALSE(Input::keyDown(KeyCode::U));
    world.step();
    EXPECT_TRUE(Input::pointerUp(0));
    EXPECT_TRUE(Input::keyDown(KeyCode::U));
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
}

TEST_F(EngineTest, EdgesHoldForTheWholeFrame) {
    struct Reader : Behaviour {
        std::vector<bool> seen;
        void onFrame() override { seen.push_back(Input::keyDown(KeyCode::N)); }
        void onLateFrame() override { seen.push_back(Input::keyDown(KeyCode::N)); }
    };
    auto* reader = Object::create("reader")->addComponent<Reader>();
    world.step();  // started
    reader->seen.clear();
    ScriptedInput input;
    input.keyTap(KeyCode::N);
    world.step();
    world.step();
    // Each step adds two readings, one from onFrame and one from onLateFrame. The tap goes down in
    // the first step, where both see the edge, and up in the second, where neither does.
    EXPECT_EQ(reader->seen, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(Input::keyUp(KeyCode::N));
}

TEST_F(EngineTest, TheFirstFingerDrivesThePointerUntilItLifts) {
    ScriptedInput input;
    input.touchBegin(3, {10, 10}).nextFrame();
    input.touchBegin(7, {50, 50}).touchMove(3, {20, 10}).nextFrame();
    input.touchEnd(3, {20, 12}).nextFrame();
    input.touchMove(7, {60, 50});

    world.step();
    EXPECT_TRUE(Input::pointerDown(0));
    EXPECT_EQ(Input::pointerPosition(), Vec2(10, 10));
    world.step();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(finger(7)->phase, TouchPhase::Began);
    EXPECT_EQ(finger(3)->phase, TouchPhase::Moved);
    EXPECT_EQ(Input::pointerPosition(), Vec2(20, 10));
    world.step();
    EXPECT_TRUE(Input::pointerUp(0));
    EXPECT_EQ(finger(3)->phase, TouchPhase::Ended);
    world.step();  // finger 7 moves, but it never drove the pointer
    EXPECT_FALSE(Input::pointerHeld(0));
    EXPECT_FALSE(Input::pointerDown(0));
    // Still where finger 3 lifted, not finger 7's (60, 50): a finger that was already down does
    // not take the pointer over.
    EXPECT_EQ(Input::pointerPosition(), Vec2(20, 12));
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(EngineTest, KeysAndTheBackKey) {
    ScriptedInput input;
    // back() acts as a tap of Escape: its press shows in the first frame and its release in the
    // second, while Space stays down until the third.
    input.keyPress(KeyCode::Space).back().nextFrame().nextFrame().keyRelease(KeyCode::Space);
    world.step();
    EXPECT_TRUE(Input::keyDown(KeyCode::Space));
    EXPECT_TRUE(Input::backPressed());
    world.step();
    EXPECT_FALSE(Input::keyDown(KeyCode::Space));
    EXPECT_TRUE(Input::keyHeld(KeyCode::Space));
    EXPECT_FALSE(Input::backPressed());
    EXPECT_TRUE(Input::keyUp(KeyCode::Escape));
    world.step();
    EXPECT_TRUE(Input::keyUp(KeyCode::Space));
    EXPECT_FALSE(Input::keyHeld(KeyCode::Space));
}

TEST_F(EngineTest, BadInputIsDroppedWithAWarning) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void()> feed;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"negative finger",
         [] {
             Input::feedTouch(-1, TouchPhase::Began, {1, 1});
         },
         "negative"},
        {"non-finite touch",
         [&] {
             Input::feedTouch(2, TouchPhase::Began, {kNaN, 1});
         },
         "not finite"},
        {"non-finite pointer",
         [&] {
             Input::feedPointerPosition({1, kNaN});
         },
         "not finite"},
        {"missing button", [] { Input::feedPointerButton(5, true); }, "does not exist"},
        {"move of a finger not down",
         [] {
             Input::feedTouch(4, TouchPhase::Moved, {1, 1});
         },
         "not down"},
        {"lift of a finger not down",
         [] {
             Input::feedTouch(4, TouchPhase::Ended, {1, 1});
         },
         "not down"},
        {"no key", [] { Input::feedKey(KeyCode::None, true); }, "not a key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so earlier warnings are not counted. It spans the step
        // too, so a warning from either the feed or the step is caught.
        log::Capture capture;
        c.feed();
        world.step();
        EXPECT_EQ(capture.count(LogSeverity::Warning, c.logged), 1);
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_FALSE(Input::pointerHeld(0));
    }
}

TEST_F(EngineTest, AFingerThatBeginsTwiceKeepsItsFirstTouch) {
    log::Capture capture;
    Input::feedTouch(1, TouchPhase::Began, {1, 1});
    world.step();
    Input::feedTouch(1, TouchPhase::Began, {9, 9});
    world.step();
    EXPECT_EQ(capture.count(LogSeverity::Warning, "already down"), 1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).position, Vec2(1, 1));
    // The second Began is dropped whole: the finger neither jumps to (9, 9) nor begins again.
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);
}

TEST_F(EngineTest, ReadingsOutOfRangeWarnAndReadNothing) {
    log::Capture capture;
    // No finger is down, so index 0 is already out of range and gives a touch whose finger id is
    // -1. Buttons 3 and -1 do not exist. Each of the three readings logs one warning.
    EXPECT_EQ(Input::touch(0).fingerId, -1);
    EXPECT_FALSE(Input::pointerDown(3));
    EXPECT_FALSE(Input::pointerHeld(-1));
    EXPECT_EQ(capture.count(LogSeverity::Warning), 3);
}

TEST(InputWithoutEngine, ReadsNothingAndDropsWhatIsFed) {
    // There is no fixture here, hence no engine. The warning is counted before the readings, which
    // are checked only for their empty answers.
    log::Capture capture;
    Input::feedKey(KeyCode::A, true);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "no engine"), 1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::keyDown(KeyCode::A));
    EXPECT_EQ(Input::pointerPosition(), Vec2::zero());
}

TEST(ScriptedInputLifetime, ASourceMayOutliveItsEngineAndAGoneSourceIsNotPolled) {
    auto late = std::make_unique<ScriptedInput>();
    {
        test::TestWorld world;
        auto input = std::make_unique<ScriptedInput>();
        input->keyPress(KeyCode::A);
        // Gone with its key press still unplayed; the step below must not reach into it.
        input.reset();
        world.step();
        EXPECT_FALSE(Input::keyHeld(KeyCode::A));
        late = std::make_unique<ScriptedInput>();
        late->keyPress(KeyCode::B).nextFrame(2).keyRelease(KeyCode::B);
        // The press, an empty frame and the release make 3, and the step below takes one off.
        EXPECT_EQ(late->pendingFrames(), 3);
        world.step();
        EXPECT_TRUE(Input::keyDown(KeyCode::B));
        EXPECT_EQ(late->pendingFrames(), 2);
    }
    late.reset();  // its engine is gone: nothing to unregister from
}

TEST_F(EngineTest, AWaitingStepHoldsTheRestOfTheScriptButNotWhatCameBeforeIt) {
    ScriptedInput input;
    std::vector<std::string> calls;
    bool ready = false;
    // Two frames: A, the wait, B and the call share the first, and C has the second. While the
    // condition says no, A has already been fed, the rest of its frame is held back, and both
    // frames count as pending.
    input.keyPress(KeyCode::A)
        .waitUntil([&] {
            calls.push_back("asked");
            return ready;
        })
        .keyPress(KeyCode::B)
        .call([&] { calls.push_back("after"); })
        .nextFrame()
        .keyPress(KeyCode::C);
    world.step();
    world.step();
    EXPECT_TRUE(Input::keyHeld(KeyCode::A));
    EXPECT_FALSE(Input::keyHeld(KeyCode::B));
    EXPECT_EQ(calls, (std::vector<std::string>{"asked", "asked"}));
    EXPECT_EQ(input.pendingFrames(), 2);

    ready = true;
    // The condition is asked once more, and B and the call follow in the same frame. C is behind a
    // nextFrame() and comes a step later.
    world.step();  // the rest of the held frame
    EXPECT_TRUE(Input::keyDown(KeyCode::B));
    EXPECT_FALSE(Input::keyHeld(KeyCode::C));
    EXPECT_EQ(calls, (std::vector<std::string>{"asked", "asked", "asked", "after"}));
    world.step();
    EXPECT_TRUE(Input::keyDown(KeyCode::C));
    EXPECT_TRUE(input.finished());
}

TEST(KeyCodeNames, RoundTrip) {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        auto key = static_cast<KeyCode>(i);
        // Passes only if each code has a name of its own: two codes sharing one could not both
        // come back.
        EXPECT_EQ(keyCodeFromName(keyCodeName(key)), key);
    }
    EXPECT_EQ(keyCodeName(KeyCode::LeftShift), "LeftShift");
    EXPECT_FALSE(keyCodeFromName("space").has_value());
}

}  // namespace
}  // namespace platform
