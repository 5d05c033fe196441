#pragma once
// Spins one of a mower's wheels while the mower drives, at the rate its speed gives a wheel of this size.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Transform;
}

namespace Kivo {

class GrassMachine;

class Wheel : public platform::Behaviour {
public:
    void onFrame() override;

    // Editor-set.
    float radius = 0.2f;
    platform::Ref<GrassMachine> grassMachine;
    platform::Ref<platform::Transform> wheelTransform;  // the wheel picture; this object when unset

    float radianVelocity = 0.0f;  // the mower's speed over the wheel's circumference
};

}  // namespace Kivo
