/*
 * Chooses between the two close buttons by whether the revive is free, and hides the advertisement
 * revive when it is.
 */
#include "screens/UILoseC.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"

namespace Kivo {
namespace {

constexpr float kCloseDelay = 2.0f;

}  // namespace

void UILoseC::PopInButtons() {
    PopIn(closeButtonBottom.get(), kCloseDelay);
    PopIn(closeButtonRight.get(), kCloseDelay);
}

void UILoseC::SetLayout() {
    // The base layout runs first, so that the three settings below have the last word.
    UILose::SetLayout();
    if (closeButtonBottom) closeButtonBottom->setActive(!freeRevive());
    if (closeButtonRight) closeButtonRight->setActive(freeRevive());
    if (adsReviveButton) adsReviveButton->object().setActive(!freeRevive());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::UILoseC, "UILoseC") {
    type.inherits<Kivo::UILose>();
    type.field("closeButtonBottom", &Kivo::UILoseC::closeButtonBottom);
    type.field("closeButtonRight", &Kivo::UILoseC::closeButtonRight);
}
