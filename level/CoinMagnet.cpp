#include "level/CoinMagnet.h"

#include "platform/object/Transform.h"

namespace Kivo {
namespace {

// A part already at its target has no direction to be pulled in.
constexpr float kArrived = 1e-6f;

}  // namespace

bool CoinMagnet::Step(platform::Transform& part, platform::Vec3 target, float dt) {
    const platform::Vec3 offset = target - part.position();
    const float length = offset.magnitude();
    if (length < kArrived) return true;
    const platform::Vec3 step = (offset * (PullRange / length) - offset) * dt;
    if (step.magnitude() > length) return true;
    part.setPosition(part.position() + step);
    return false;
}

}  // namespace Kivo
