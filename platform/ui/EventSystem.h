#pragma once
// The pointer's relation to the UI. Pointer events are worked out in the frame's UI-event step, before
// the per-frame hooks, so game code reading this in its per-frame hook sees this frame's touches.

#include "platform/math/Vec2.h"
#include "platform/object/Object.h"

namespace platform::ui {

class EventSystem {
public:
    // Over an active raycast-target graphic whose canvas groups all block raycasts (interactable or
    // not), as of this frame's UI-event step. -1 is the pointer (the mouse, or the finger driving it);
    // any other value is a finger id, false when that finger is not on the screen.
    static bool isPointerOverUI(int fingerId = -1);
    // The object of the topmost graphic that takes the pointer at that screen point right now; null if none.
    static Object* raycast(Vec2 screenPoint);
    // Pixels a pointer must travel from where it went down before a drag begins (10 by default).
    static float dragThreshold();
    static void setDragThreshold(float pixels);
};

}  // namespace platform::ui
