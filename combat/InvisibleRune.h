#pragma once
// The invisibility power. Only the flag the guards, the squad and the babies read and its speeds are here;
// the rune's pick-up and timing come with the other powers.

#include "combat/Rune.h"

namespace Kivo {

class InvisibleRune : public Rune {
public:
    // The squad cannot be seen: guards notice neither babies nor corpses, and a released squad stands
    // instead of hiding.
    static inline bool IsActive = false;
    static constexpr float RUN_SPEED = 1.3f;
    static constexpr float SWIM_SPEED = 1.3f;
};

}  // namespace Kivo
