/*
 * Compares the button's state with the last one applied, once per late frame, and touches scale or
 * colour only when it changes.
 */
#include "screens/PressFeedback.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace Kivo {

void PressFeedback::onCreate() {
    if (const auto* image = object().getComponent<platform::ui::Image>()) baseColor = image->color();
}

void PressFeedback::onLateFrame() {
    const auto* control = object().getComponent<platform::ui::Selectable>();
    if (!control) return;
    // A button that stops taking input while held counts as released, so it gets its size back.
    const bool down = control->isPressed() && control->isInteractable();
    if (down && !pressed) {
        // Read at the press rather than at creation, so a scale set in between is the one
        // restored.
        releasedScale = transform().localScale();
        transform().setLocalScale(releasedScale * kPressedScale);
    } else if (!down && pressed) {
        transform().setLocalScale(releasedScale);
    }
    pressed = down;
    const bool off = !control->isInteractable();
    if (off == dimmed) return;
    dimmed = off;
    if (auto* image = object().getComponent<platform::ui::Image>()) {
        platform::Color tint = baseColor;
        // Worked from the base colour, so dimming again never darkens further; alpha is kept.
        if (off) tint = {baseColor.r * kDimmed, baseColor.g * kDimmed, baseColor.b * kDimmed, baseColor.a};
        image->setColor(tint);
    }
}

// A button hidden mid-press comes back at its own size.
void PressFeedback::onDisable() {
    if (pressed) transform().setLocalScale(releasedScale);
    pressed = false;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::PressFeedback, "PressFeedback") {}
