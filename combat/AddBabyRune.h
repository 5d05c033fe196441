#pragma once
// The rune of two more babies: they appear just behind the leader, to its left and right, and join the
// squad for the rest of the level.

#include "combat/Rune.h"

namespace Kivo {

class AddBabyRune : public Rune {
public:
    // Behind and to each side of the leader, along the world axes.
    static constexpr float Offset = 0.2f;

    // Nothing without a leader or a baby template.
    void Active(Kivo::Baby* baby) override;
    void Deactive(Kivo::Baby* /*baby*/) override {}
};

}  // namespace Kivo
