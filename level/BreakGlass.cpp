/*
 * Registers a marker without fields, so its presence alone counts.
 */
#include "level/BreakGlass.h"

#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::BreakGlass, "BreakGlass") {}
