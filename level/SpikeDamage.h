#pragma once
// The spikes' points: whatever damageable touches them dies, through any armour.

#include "platform/object/Component.h"

namespace platform {
class Collider;
}

namespace Kivo {

class SpikeDamage : public platform::Behaviour {
public:
    static constexpr int Damage = 10000;

    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace Kivo
