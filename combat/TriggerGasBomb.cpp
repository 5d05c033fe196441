/*
 * Registers the marker type by name; it has no fields to bind.
 */
#include "combat/TriggerGasBomb.h"

#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::TriggerGasBomb, "TriggerGasBomb") {}
