#pragma once
// What the player pressed, as of this frame. The frame's input step takes one snapshot; every reading
// after it (UI events, hooks, tweens) sees the same touches, edges and keys until the next frame.
//
// Devices feed raw events at any time between frames (`feed...`); the snapshot applies them in order,
// at most one edge per button, key or finger per frame. An event that would be a second edge in the
// same frame (a release right after its press) waits for the next frame, with everything fed after it,
// so a quick tap is seen as pressed in one frame and released in the next, never lost.
//
// Device mapping: the mouse is touch 0 (finger id 0: Began on press, Moved or Stationary while held,
// Ended on release) and pointer 0. On touch screens the first finger down drives pointer 0 until it
// lifts. The back key is Escape.

#include <memory>
#include <span>

#include "platform/input/KeyCode.h"
#include "platform/math/Vec2.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    // Pixels from the bottom left of the screen.
    Vec2 position;
    // Since the previous frame.
    Vec2 deltaPosition;
};

// A device or script the snapshot polls first each frame; it feeds what happened since the last poll.
// Registered while it lives; outliving the engine is safe.
class InputSource {
public:
    InputSource();
    virtual ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    virtual void poll() = 0;

private:
    std::weak_ptr<void> registry_;
};

class Input {
public:
    // Left, right, middle.
    static constexpr int kPointerButtons = 3;

    // ---- this frame's snapshot (all false or empty without an engine) ----
    static int touchCount();
    // In the order the fingers went down. Out of range: a warning and a touch with finger id -1.
    static Touch touch(int index);
    static std::span<const Touch> touches();

    // Pressed this frame, released this frame, held now. Buttons outside 0..2 log a warning and read false.
    static bool pointerDown(int button);
    static bool pointerUp(int button);
    static bool pointerHeld(int button);
    // Pixels from the bottom left; where the pointer last was.
    static Vec2 pointerPosition();

    // The back key (Escape) went down this frame.
    static bool backPressed();
    static bool keyDown(KeyCode key);
    static bool keyUp(KeyCode key);
    static bool keyHeld(KeyCode key);

    // ---- raw events, applied at the next snapshot ----
    // Bad values (a non-finite position, a button or finger out of range, a finger that is not down)
    // log a warning and are dropped.
    static void feedPointerPosition(Vec2 position);
    static void feedPointerButton(int button, bool down);
    // Began, Moved (Stationary counts as a move to that position), Ended or Canceled.
    static void feedTouch(int fingerId, TouchPhase phase, Vec2 position);
    static void feedKey(KeyCode key, bool down);
    // The system back action: Escape pressed, and released one frame later.
    static void feedBack();

private:
    friend class InputSource;
};

}  // namespace platform
