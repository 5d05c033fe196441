/*
 * Registers the marker type by name; it has no fields.
 */
#include "combat/LandAnimal.h"

#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::LandAnimal, "LandAnimal") {}
