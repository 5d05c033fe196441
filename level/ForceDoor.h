#pragma once
// A hinged door that a pushed block swings open: the first block to hit it gives it one push.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collision;
class RigidBody;
}  // namespace platform

namespace Kivo {

class ForceDoor : public platform::Behaviour {
public:
    void onCreate() override;
    void onCollisionEnter(const platform::Collision& collision) override;
    // Once: an impulse at the push point.
    void Force();

    // Editor-set.
    platform::Vec3 forceDirection{};
    platform::Vec3 localForcePosition{};
    float forceAmount = 0.3f;
    float delay = 0.5f;  // not used

    bool triggered = false;
    platform::Ref<platform::RigidBody> rib;
};

}  // namespace Kivo
