#pragma once
// Pointer events on UI objects. A behaviour takes an event by deriving from its handler; the event goes
// to every enabled handler on the object it is sent to. Each touch (the mouse is touch 0) is one pointer:
//   press:   the object under the pointer, or its nearest ancestor, that handles pointer-down gets it;
//            when none does, the nearest click handler takes the press (it gets the click later);
//   drag:    the nearest drag handler is told a drag may start; once the pointer has moved the drag
//            threshold from where it went down, it gets begin-drag, then drag on every move. A press
//            taken by another object is let go then (pointer-up, no click), so a button inside a scroll
//            view does not click when the view is dragged;
//   release: pointer-up to the object that took the press, then a click when the pointer is released
//            over that same object; end-drag to the dragged one. A cancelled touch never clicks.
// A handler that throws is logged; the other pointers and the frame go on.

#include "platform/math/Vec2.h"
#include "platform/object/Object.h"

namespace platform::ui {

struct PointerEventData {
    // The finger id (the mouse is finger 0).
    int pointerId = 0;
    // Screen pixels from the bottom left.
    Vec2 position;
    // Since the last event of this pointer.
    Vec2 delta;
    Vec2 pressPosition;
    bool dragging = false;
    // A potential-drag handler clears it to drag from the first move (sliders do).
    bool useDragThreshold = true;
    // The object under the pointer (the topmost raycast target), the one that took the press, the one
    // being dragged.
    Ref<Object> currentRaycast;
    Ref<Object> pointerPress;
    Ref<Object> pointerDrag;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& event) = 0;
};

class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& event) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& event) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& event) = 0;
};

}  // namespace platform::ui
