/*
 * Registers the projectiles' common base type, which adds no fields.
 */
#include "combat/BabyProjectile.h"

#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::BabyProjectile, "BabyProjectile") {}
