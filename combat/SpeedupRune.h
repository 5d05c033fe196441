#pragma once
// The speed rune. For now only the kinds of speed-up a baby can wear; its pick-up and timing are still to
// come.

#include "platform/object/Component.h"

namespace Kivo {

class SpeedupRune : public platform::Behaviour {
public:
    enum class SpeedUpType { Shoes = 0, Skiing = 1, None = 2 };
};

}  // namespace Kivo
