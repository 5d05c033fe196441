#pragma once
// The invisibility rune. For now only its flag, read by the squad and the babies: while it is set a
// released squad stands instead of hiding. Its pick-up and timing are still to come.

#include "platform/object/Component.h"

namespace Kivo {

class InvisibleRune : public platform::Behaviour {
public:
    static inline bool IsActive = false;
    static constexpr float RUN_SPEED = 1.3f;
    static constexpr float SWIM_SPEED = 1.3f;
};

}  // namespace Kivo
