#pragma once
// The slow cannon: a cannon whose template fires slowing shells; it behaves as any cannon.

#include "combat/Cannon.h"

namespace Kivo {

class SlowCannon : public Cannon {};

}  // namespace Kivo
