#pragma once
// What the squad's speed rune has set for the rest of the level: a captive that joins later takes the
// same bonus. The rune's pick-up, its blink and its end are still to come; the level driver resets these
// at its creation.

namespace Kivo {

class SpeedupRune {
public:
    enum class SpeedUpType { Shoes, Skiing, None };

    static inline SpeedUpType Type = SpeedUpType::None;
    static inline float BonusSpeed = 0;

    static void Reset() {
        Type = SpeedUpType::None;
        BonusSpeed = 0;
    }
};

}  // namespace Kivo
