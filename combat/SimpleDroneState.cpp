/*
 * Registers the marker type by name, with no fields.
 */
#include "combat/SimpleDroneState.h"

#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::SimpleDroneState, "SimpleDroneState") {}
