#pragma once
// A rune lying in the level; the level counts those not yet picked up. The pick-up and the power-ups
// are still to come.

#include "platform/object/Component.h"

namespace Kivo {

class Rune : public platform::Behaviour {};

}  // namespace Kivo
