/*
 * Registers the marker by name, with no fields to load.
 */
#include "level/NavElement.h"

#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::NavElement, "NavElement") {}
