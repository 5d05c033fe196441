#pragma once
// The mower's blade: anything damageable it touches that is not a baby is thrown up and away with 100
// damage.

#include "platform/object/Component.h"

namespace platform {
class Collider;
}

namespace Kivo {

class GrassMachineCollision : public platform::Behaviour {
public:
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace Kivo
