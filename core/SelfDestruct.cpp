/*
 * Schedules the removal of its own object once, at start.
 */
#include "core/SelfDestruct.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

namespace Kivo {

void SelfDestruct::onStart() {
    // The delay is read only here, so changing the field later has no effect.
    if (selfdestruct_in != 0.0f) platform::destroy(&object(), selfdestruct_in);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SelfDestruct, "SelfDestruct") {
    type.field("selfdestruct_in", &Kivo::SelfDestruct::selfdestruct_in);
}
