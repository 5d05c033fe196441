#pragma once
// The invisibility power. Only the flag the guards and the squad read is here; the rune's pick-up and
// timing come with the other powers.

#include "combat/Rune.h"

namespace Kivo {

class InvisibleRune : public Rune {
public:
    // The squad cannot be seen: guards notice neither babies nor corpses.
    static inline bool IsActive = false;
};

}  // namespace Kivo
