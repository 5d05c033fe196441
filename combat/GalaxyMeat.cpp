/*
 * Sets the body's velocity and spin once, in onStart, and leaves the motion to physics; without a
 * body it does nothing.
 */
#include "combat/GalaxyMeat.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/physics/RigidBody.h"

namespace Kivo {

void GalaxyMeat::onStart() {
    if (!rib) return;
    rib->setVelocity(velocity);
    // Each component is drawn separately, so both the axis and the speed of the tumble vary.
    rib->setAngularVelocity({platform::Random::range(-1.0f, 1.0f), platform::Random::range(-1.0f, 1.0f),
                             platform::Random::range(-1.0f, 1.0f)});
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GalaxyMeat, "GalaxyMeat") {
    type.field("velocity", &Kivo::GalaxyMeat::velocity);
    type.field("rib", &Kivo::GalaxyMeat::rib);
}
