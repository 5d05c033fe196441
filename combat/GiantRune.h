#pragma once
// The giant power: the leader grows and kicks. Only the flag the guards and the squad read is here; the
// rune's pick-up and timing come with the other powers.

#include "combat/Rune.h"

namespace Kivo {

class GiantRune : public Rune {
public:
    // A giant leader is running: guards take it for a threat to flee from, not a baby to strike.
    static inline bool IsActive = false;
};

}  // namespace Kivo
