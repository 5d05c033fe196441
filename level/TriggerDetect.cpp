/*
 * Hands the object behind an entering collider to a single callback; with none set, the entry is
 * dropped.
 */
#include "level/TriggerDetect.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"

namespace Kivo {

void TriggerDetect::onTriggerEnter(platform::Collider& other) {
    if (EnterCallback) EnterCallback(&other.object());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::TriggerDetect, "TriggerDetect") {}
