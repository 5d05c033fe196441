#pragma once
// The speed rune: every squad baby runs and swims 30 % faster in shoes or on skis; a second before the
// end the footwear blinks. What it set stays readable for the rest of the level, so a captive that joins
// meanwhile gets the same bonus; the level driver resets it at its creation. Its end resets every baby to
// its start speeds, even while a second speed rune still runs.

#include "combat/Rune.h"
#include "platform/assets/EnumNames.h"

namespace Kivo {

class SpeedupRune : public Rune {
public:
    enum class SpeedUpType { Shoes = 0, Skiing = 1, None = 2 };

    static inline SpeedUpType Type = SpeedUpType::None;
    static inline float BonusSpeed = 0;

    static void Reset() {
        Type = SpeedUpType::None;
        BonusSpeed = 0;
    }

    void Active(Kivo::Baby* baby) override;
    void Deactive(Kivo::Baby* baby) override;

    // Editor-set.
    int fadeLoop = 5;
    float fadeDuration = 0.2f;
    float fadeAlpha = 0.2f;
    SpeedUpType type = SpeedUpType::None;
    float bonusSpeed = 0.3f;

private:
    void BlinkShoes() const;
};

MEADOWRAID_ENUM(SpeedupRune::SpeedUpType, {"Shoes", SpeedupRune::SpeedUpType::Shoes},
                {"Skiing", SpeedupRune::SpeedUpType::Skiing}, {"None", SpeedupRune::SpeedUpType::None})

}  // namespace Kivo
