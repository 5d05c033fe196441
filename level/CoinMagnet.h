#pragma once
// The pull that brings a touched key or field coin to the baby that touched it: the part moves toward the
// target at (4.5 - distance) units per second, so one that falls further behind than 4.5 drifts away.

#include "platform/math/Vec3.h"

namespace platform {
class Transform;
}

namespace Kivo {

class CoinMagnet {
public:
    static constexpr float PullRange = 4.5f;

    // Moves the part one step of `dt` seconds toward the target; true when this step would reach or pass
    // it, in which case the part is left where it is and the pickup counts as collected.
    static bool Step(platform::Transform& part, platform::Vec3 target, float dt);
};

}  // namespace Kivo
