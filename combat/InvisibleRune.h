#pragma once
// The invisibility rune: the whole squad turns see-through and runs faster until the power ends.

#include "combat/Rune.h"

namespace Kivo {

class InvisibleRune : public Rune {
public:
    // The squad cannot be seen: guards notice neither babies nor corpses, and a released squad stands
    // instead of hiding.
    static inline bool IsActive = false;
    static constexpr float RUN_SPEED = 1.3f;
    static constexpr float SWIM_SPEED = 1.3f;

    // Only in a level that counted its babies.
    void Active(Kivo::Baby* baby) override;
    void Deactive(Kivo::Baby* baby) override;
};

}  // namespace Kivo
