#pragma once
// A piece of space debris that drifts at a set velocity and tumbles at a random spin from its first frame.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class RigidBody;
}

namespace Kivo {

class GalaxyMeat : public platform::Behaviour {
public:
    void onStart() override;

    // Editor-set.
    platform::Vec3 velocity;
    platform::Ref<platform::RigidBody> rib;
};

}  // namespace Kivo
