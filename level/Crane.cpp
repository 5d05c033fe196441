/*
 * Switches one animator on or off through an operation registered by name, and does nothing when
 * none is set.
 */
#include "level/Crane.h"

#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

namespace Kivo {

void Crane::EnableAnimator(bool active) {
    if (anim) anim->setEnabled(active);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Crane, "Crane") {
    type.field("anim", &Kivo::Crane::anim);
    type.operation("EnableAnimator", &Kivo::Crane::EnableAnimator);
}
