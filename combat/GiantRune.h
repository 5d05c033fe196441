#pragma once
// The giant rune. For now only its flag, read by the squad and the babies: while it is set only the giant
// leader walks and kicks. Its pick-up and timing are still to come.

#include "platform/object/Component.h"

namespace Kivo {

class GiantRune : public platform::Behaviour {
public:
    static inline bool IsActive = false;
    static constexpr float GIANT_SCALE = 1.8f;
    static constexpr float RUN_SPEED = 1.5f;
    static constexpr float SWIM_SPEED = 1.3f;
};

}  // namespace Kivo
