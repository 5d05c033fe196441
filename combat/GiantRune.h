#pragma once
// The giant rune: the leader grows and kicks while the rest of the squad hides inside it; at the end
// they pop out around the leader again.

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
    static constexpr float KICK_FORCE = 2.0f;
    // The hidden babies reappear this close around the leader.
    static constexpr float ScatterRadius = 0.1f;

    // Nothing without a leader.
    void Active(Kivo::Baby* baby) override;
    // Nothing without a leader: the flag then stays set.
    void Deactive(Kivo::Baby* baby) override;
};

}  // namespace Kivo
