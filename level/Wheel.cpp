/*
 * Turns the wheel a little each frame from the mower's current speed, and leaves it still while
 * the mower is missing or not running.
 */
#include "level/Wheel.h"

#include <numbers>

#include "level/GrassMachine.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Quat.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

namespace Kivo {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void Wheel::onFrame() {
    const GrassMachine* mower = grassMachine.get();
    // A radius of zero or less stops here, which keeps the division below from dividing by zero.
    if (!mower || !mower->Actived || radius <= 0.0f) return;
    // At speed 2 and radius 0.2 the circumference is about 1.26, which gives 1.59, or some 91
    // degrees a second.
    radianVelocity = mower->Velocity / (radius * 2.0f * std::numbers::pi_v<float>);
    // Read as radians a second: a steady spin that follows the mower's speed, slower on a bigger wheel.
    const float degrees = radianVelocity * kDegreesPerRadian * platform::Time::frameTime();
    platform::Transform& node = wheelTransform ? *wheelTransform : transform();
    // The turn is multiplied on the right, so it goes about the wheel's own left axis, whatever
    // way the wheel already points.
    node.setLocalRotation(node.localRotation() * platform::Quat::angleAxis(degrees, platform::Vec3::left()));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Wheel, "Wheel") {
    type.field("radius", &Kivo::Wheel::radius);
    type.field("grassMachine", &Kivo::Wheel::grassMachine);
    type.field("radianVelocity", &Kivo::Wheel::radianVelocity);
    type.field("wheelTransform", &Kivo::Wheel::wheelTransform);
}
