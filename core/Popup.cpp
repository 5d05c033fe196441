/*
 * Hands each animation request either to the popup's own animation or, when that reference is
 * empty, to SceneBase; never to both, so an animation that is set replaces the base behaviour
 * entirely.
 */
#include "core/Popup.h"

#include "core/PopupAnimation.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

namespace Kivo {

void Popup::AnimateIn() {
    if (PopupAnimation* running = animation.get()) {
        running->AnimateIn();
    } else {
        SceneBase::AnimateIn();
    }
}

void Popup::AnimateOut() {
    if (PopupAnimation* running = animation.get()) {
        running->AnimateOut();
    } else {
        SceneBase::AnimateOut();
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Popup, "Popup") {
    type.inherits<Kivo::SceneBase>();
    type.field("animation", &Kivo::Popup::animation);
}
