/*
 * Raises onClick for a pointer click only while the control is interactable.
 */
#include "platform/ui/Button.h"

namespace platform::ui {

void Button::onPointerClick(PointerEventData& /*event*/) {
    if (isInteractable()) onClick.raise();
}

}  // namespace platform::ui
