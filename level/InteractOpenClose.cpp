/*
 * Keeps a door's openness between frames, feeds it through StepOpenness and hands the result to
 * the animator's "Blend" value. The centre of the search is taken once at creation and put at
 * height 0, so it does not follow a door that moves later.
 */
#include "level/InteractOpenClose.h"

#include "level/AutoDoor2.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"

namespace Kivo {

void InteractOpenClose::onCreate() {
    const platform::Vec3 position = transform().position();
    center = {position.x, 0, position.z};
}

void InteractOpenClose::onFrame() {
    openness = StepOpenness(openness, center, interactRadius, interactLayer, openSpeed, hitColliders);
    if (animator) animator->setFloat("Blend", openness);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::InteractOpenClose, "InteractOpenClose") {
    type.field("animator", &Kivo::InteractOpenClose::animator);
    type.field("interactLayer", &Kivo::InteractOpenClose::interactLayer);
    type.field("openSpeed", &Kivo::InteractOpenClose::openSpeed);
    type.field("interactRadius", &Kivo::InteractOpenClose::interactRadius);
}
