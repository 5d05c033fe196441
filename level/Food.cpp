/*
 * Runs an endless scale tween from start and swaps it for a smaller, quicker one when the food is
 * eaten; the handle in pulse lets the second replace the first.
 */
#include "level/Food.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {
namespace {

constexpr float kPulseScale = 0.8f;
constexpr float kRestingSeconds = 1.0f;
constexpr float kEatenScale = 0.6f;
constexpr float kEatenSeconds = 0.2f;

}  // namespace

void Food::onStart() {
    Pulse(kRestingSeconds);
}

void Food::BeEat() {
    // The loop has no end of its own, so left running it would fight the new tween over the scale.
    // After this the scale swings between 0.6 and 0.8, 0.2 s each way.
    pulse.kill();
    transform().setLocalScale(platform::Vec3::one() * kEatenScale);
    Pulse(kEatenSeconds);
}

void Food::Pulse(float seconds) {
    pulse = platform::tween::scaleTo(platform::Ref<platform::Transform>(&transform()), kPulseScale, seconds)
                .setLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Food, "Food") {
    type.operation("BeEat", &Kivo::Food::BeEat);
}
