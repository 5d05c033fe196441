/*
 * Turns an attack order into a delayed kick. Attack names the attacker, sends the owner's agent
 * towards the enemy and, if BeginSwing agrees, schedules Kick through attackTween. Kick looks
 * owner and target up again through their Refs, because either may be gone once the delay is over,
 * and closes the swing with EndSwing.
 */
#include "combat/DragonKickWeapon.h"

#include "level/Baby.h"
#include "level/IDamage.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace Kivo {

// The kick ignores the attack's damage type.
void DragonKickWeapon::Attack(Baby* owner, platform::Object* enemy, DamageType /*damageType*/) {
    if (!owner || !enemy || !enemy->getComponent<IDamage>()) return;
    enemy->getComponent<IDamage>()->SetAttacker(&owner->transform());
    if (owner->State() != Baby::BabyState::Dummy)
        if (platform::NavAgent* agent = owner->Agent(); agent && agent->isActiveAndEnabled() && agent->isOnNavMesh())
            agent->setDestination(enemy->transform().position());
    // Attacker and destination are already set here, so a refused swing still leaves both in
    // place.
    if (!BeginSwing(owner, enemy)) return;
    const platform::Ref<DragonKickWeapon> self(this);
    const platform::Ref<Baby> striker(owner);
    const platform::Ref<platform::Object> target(enemy);
    attackTween = platform::tween::delayedCall(KickDelay, [self, striker, target] {
        if (DragonKickWeapon* weapon = self.get()) weapon->Kick(striker, target);
    });
    attackTween.link(self);
}

void DragonKickWeapon::Kick(const platform::Ref<Baby>& owner, const platform::Ref<platform::Object>& target) {
    ShowHitEffects(target.get(), impactFxTemplate, enemyDeadFxTemplate);
    Baby* kicker = owner.get();
    IDamage* damageable = target ? target->getComponent<IDamage>() : nullptr;
    if (!kicker || !damageable) return;
    // Measured at the moment of the kick, not at Attack, so whatever the two moved during the
    // delay counts.
    const platform::Vec3 direction = (target->transform().position() - kicker->transform().position()).normalized();
    ShakeCamera(KickShake);
    HitFeedback();
    damageable->TakeDamage(DamageInfo(DamageType::Kick, direction, StrikeDamage));
    EndSwing();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::DragonKickWeapon, "DragonKickWeapon") {
    type.inherits<Kivo::StrikeWeapon>();
}
