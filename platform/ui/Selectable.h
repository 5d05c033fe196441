#pragma once
// The base of the controls (buttons, toggles, sliders, dropdowns). A control takes input while it is
// interactable, active and enabled, and no canvas group above it forbids interaction. A control that
// does not take input still takes the pointer: what lies behind it gets nothing.

#include "platform/object/Object.h"
#include "platform/ui/PointerEvents.h"

namespace platform::ui {

namespace detail {
struct UiTypes;
}

class Selectable : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Interactable, active and enabled, and allowed by the canvas groups above.
    bool isInteractable() const;
    // A pointer went down on it and has not been let go.
    bool isPressed() const { return pressed_; }

    void onPointerDown(PointerEventData& event) override;
    void onPointerUp(PointerEventData& event) override;
    void onDisable() override;

protected:
    Selectable() = default;

private:
    friend struct detail::UiTypes;

    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace platform::ui
