#pragma once
// The speed rune. For now the kinds of speed-up a baby can wear, and what the rune has set for the rest of
// the level: a captive that joins later takes the same bonus. The rune's pick-up, its blink and its end
// are still to come; the level driver resets these at its creation.

#include "platform/object/Component.h"

namespace Kivo {

class SpeedupRune : public platform::Behaviour {
public:
    enum class SpeedUpType { Shoes = 0, Skiing = 1, None = 2 };

    static inline SpeedUpType Type = SpeedUpType::None;
    static inline float BonusSpeed = 0;

    static void Reset() {
        Type = SpeedUpType::None;
        BonusSpeed = 0;
    }
};

}  // namespace Kivo
