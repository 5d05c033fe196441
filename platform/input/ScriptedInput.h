#pragma once
// Input written ahead, frame by frame, for tests and bot play. Calls add to the frame being scripted;
// nextFrame() starts the one after it. Each frame's input step delivers one scripted frame through the
// same raw-event path a device uses, so the one-edge-per-frame rule applies: a press and a release
// scripted for the same frame arrive in consecutive frames. A step scripted with waitUntil can hold the
// script where it stands until something on screen is ready (a button that has yet to appear).
//
//     ScriptedInput input;
//     input.press({540, 960}).nextFrame().moveTo({600, 960}).nextFrame().release();
//     world.run(...);  // three frames: pressed, dragged, released

#include <deque>
#include <functional>
#include <vector>

#include "platform/input/Input.h"

namespace platform {

class ScriptedInput final : public InputSource {
public:
    ScriptedInput() = default;

    // The mouse: it is touch 0 and pointer 0 (see Input).
    ScriptedInput& moveTo(Vec2 position);
    // Moves there first.
    ScriptedInput& press(Vec2 position, int button = 0);
    ScriptedInput& release(int button = 0);

    // A touch screen's fingers.
    ScriptedInput& touchBegin(int fingerId, Vec2 position);
    ScriptedInput& touchMove(int fingerId, Vec2 position);
    ScriptedInput& touchEnd(int fingerId, Vec2 position);
    ScriptedInput& touchCancel(int fingerId, Vec2 position);

    ScriptedInput& keyPress(KeyCode key);
    ScriptedInput& keyRelease(KeyCode key);
    // Pressed in this frame, released in the next.
    ScriptedInput& keyTap(KeyCode key);
    ScriptedInput& back();

    // Runs `step` at its place in the frame being scripted, between the input fed before and after it.
    ScriptedInput& call(std::function<void()> step);
    // Asks `ready` once a frame, from its place in the frame, until it answers true: until then nothing
    // scripted after it is delivered (what came before it in its frame already was).
    ScriptedInput& waitUntil(std::function<bool()> ready);

    // Ends the frame being scripted; `frames` > 1 leaves quiet frames in between.
    ScriptedInput& nextFrame(int frames = 1);

    // Scripted frames not yet delivered (the one being scripted counts once it holds anything).
    int pendingFrames() const;
    bool finished() const { return pendingFrames() == 0; }
    void clear() { frames_.clear(); }

    void poll() override;

private:
    // True when done; false holds it, and everything after it, for the next poll.
    using Step = std::function<bool()>;
    ScriptedInput& add(Step step);

    std::deque<std::vector<Step>> frames_;
};

}  // namespace platform
