/*
 * Tracks whether a control is held: a press counts only while it takes input, but a release or a
 * disable clears it regardless.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace platform::ui {

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::interactableAt(object());
}

void Selectable::onPointerDown(PointerEventData& /*event*/) {
    if (isInteractable()) pressed_ = true;
}

void Selectable::onPointerUp(PointerEventData& /*event*/) {
    pressed_ = false;
}

void Selectable::onDisable() {
    pressed_ = false;
}

}  // namespace platform::ui
