#pragma once
// The giant power: the leader grows and kicks. Only the flag the guards, the squad and the babies read and
// the giant's sizes are here; the rune's pick-up and timing come with the other powers.

#include "combat/Rune.h"

namespace Kivo {

class GiantRune : public Rune {
public:
    // A giant leader is running: only it walks and kicks, and guards take it for a threat to flee from,
    // not a baby to strike.
    static inline bool IsActive = false;
    static constexpr float GIANT_SCALE = 1.8f;
    static constexpr float RUN_SPEED = 1.5f;
    static constexpr float SWIM_SPEED = 1.3f;
};

}  // namespace Kivo
