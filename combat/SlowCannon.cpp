/*
 * Registers the type with Cannon's fields and none of its own.
 */
#include "combat/SlowCannon.h"

#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::SlowCannon, "SlowCannon") {
    type.inherits<Kivo::Cannon>();
}
