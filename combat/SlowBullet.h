#pragma once
// The slow cannon's shell: where it lands on the ground it leaves a slowing puddle that spreads out, and
// is gone.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Object;
class RigidBody;
}  // namespace platform

namespace Kivo {

class SlowBullet : public platform::Behaviour {
public:
    static constexpr float SpreadSeconds = 0.5f;

    void onTriggerEnter(platform::Collider& other) override;

    // Editor-set.
    platform::Ref<platform::RigidBody> rib;
    platform::Ref<platform::Object> slowAreaTemplate;

private:
    bool landed = false;
};

}  // namespace Kivo
