#pragma once
// What the babies' weapons fire. The weapon writes the damage type of the attack on it; whether a kind
// of projectile honours it is that kind's business.

#include "level/DamageInfo.h"
#include "platform/object/Component.h"

namespace Kivo {

class BabyProjectile : public platform::Behaviour {
public:
    Kivo::DamageType DamageType() const { return damageType; }
    void SetDamageType(Kivo::DamageType value) { damageType = value; }

private:
    Kivo::DamageType damageType = Kivo::DamageType::Normal;
};

}  // namespace Kivo
