/*
 * Filters trigger contacts by layer and switches on the crane's animator; each matching entry does
 * so again, and without a crane nothing happens.
 */
#include "level/Propeller.h"

#include "level/Crane.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"

namespace Kivo {

void Propeller::onTriggerEnter(platform::Collider& other) {
    if (other.object().layer() != SquadLayer) return;
    if (Crane* lift = crane.get()) lift->EnableAnimator(true);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Propeller, "Propeller") {
    type.field("crane", &Kivo::Propeller::crane);
}
