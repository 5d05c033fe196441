#pragma once
// The giant's kick ("DragonKick"), held by the leader while the giant rune lasts: it walks at the target
// and kicks 0.1 s of real time later, always dealing Kick and always shaking the camera. The pending kick
// dies with the weapon, and a hit on a boss cancels it.

#include "combat/MeleeWeapon.h"

namespace Kivo {

class DragonKickWeapon : public StrikeWeapon {
public:
    static constexpr float KickDelay = 0.1f;
    static constexpr float KickShake = 0.1f;

    void Attack(Baby* owner, platform::Object* enemy, DamageType damageType) override;

private:
    void Kick(const platform::Ref<Baby>& owner, const platform::Ref<platform::Object>& target);
};

}  // namespace Kivo
