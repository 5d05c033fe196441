#pragma once
// The joystick that stays where the editor put it.

#include "level/Joystick.h"

namespace Kivo {

class FixedJoystick : public Joystick {};

}  // namespace Kivo
