/*
 * Registers the type with its base, adding no fields of its own.
 */
#include "level/FixedJoystick.h"

#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::FixedJoystick, "FixedJoystick") {
    type.inherits<Kivo::Joystick>();
}
