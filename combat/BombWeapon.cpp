/*
 * Spends a bomb at each attack and throws it from a delayed call. Attack lowers the count and
 * leaves the pending throw in attackTween, which StopAttackDamage, a newer attack or destruction
 * cancels. The count and that handle together decide when Gameplay is asked to refresh the squad's
 * weapons.
 */
#include "combat/BombWeapon.h"

#include <string>

#include "combat/BabyProjectile.h"
#include "core/SoundManager.h"
#include "level/Baby.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {
namespace {

constexpr const char* kThrowSound = "fx05";

void RearmSquad() {
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->RefreshWeapon();
}

}  // namespace

void BombWeapon::onDestroy() {
    attackTween.kill();
}

// Only hides the throw flash; the bomb count is not refilled.
void BombWeapon::Reload() {
    if (platform::Object* flash = impactFx.get()) flash->setActive(false);
}

void BombWeapon::Attack(Baby* owner, platform::Object* enemy, DamageType damageType) {
    if (numberBullet == 0) return;
    --numberBullet;
    // A new attack replaces a throw still waiting, and the replaced bomb stays spent: from three
    // bombs, two attacks 0.1 s apart leave one and throw one.
    attackTween.kill();
    const platform::Ref<BombWeapon> self(this);
    const platform::Ref<Baby> thrower(owner);
    // Thrower and target are held as references because either may be gone when the delay ends;
    // DoShoot copes with a null target.
    const platform::Ref<platform::Object> target(enemy);
    attackTween = platform::tween::delayedCall(
        ThrowDelay,
        [self, thrower, target, damageType] {
            BombWeapon* weapon = self.get();
            if (!weapon) return;
            weapon->DoShoot(thrower.get(), target.get(), damageType);
            // Re-arming comes last, since it gives the thrower another weapon in place of this
            // one.
            if (weapon->numberBullet == 0) RearmSquad();
        },
        true);
    attackTween.link(self);
}

// A cancelled last throw would leave an empty weapon in the hand for good, so it re-arms the squad too.
void BombWeapon::StopAttackDamage() {
    platform::log::info("StopAttackDamage: " + std::to_string(platform::Time::time()));
    // Must be read before the kill clears it. An empty weapon with no throw pending has already
    // re-armed the squad, so it is not done twice.
    const bool throwPending = attackTween.isActive();
    attackTween.kill();
    if (throwPending && numberBullet == 0) RearmSquad();
}

void BombWeapon::DoShoot(Baby* /*owner*/, platform::Object* enemy, DamageType /*damageType*/) {
    if (platform::Object* flash = impactFx.get()) flash->setActive(true);
    Gameplay* gameplay = Gameplay::Instance.get();
    platform::Object* parent = gameplay ? &gameplay->object() : nullptr;
    const platform::Vec3 at = bulletSpawnPos ? bulletSpawnPos->position() : transform().position();
    if (BabyProjectile* bomb = platform::instantiate(bulletTemplate, at, platform::Quat::identity(), parent)) {
        bomb->object().setActive(true);
        // Without a target the bomb jumps on the spot, ending where it started.
        const platform::Vec3 to = enemy ? enemy->transform().position() : at;
        platform::tween::jump(platform::Ref<platform::Transform>(&bomb->transform()), to, power, 1, ThrowSeconds);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(kThrowSound, 1.0f);
    // Listeners hear of the new count at the throw, not when Attack lowered it.
    OnAmountChanged.raise(this);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::BombWeapon, "BombWeapon") {
    type.inherits<Kivo::Weapon>();
    type.field("bulletTemplate", &Kivo::BombWeapon::bulletTemplate);
    type.field("bulletSpawnPos", &Kivo::BombWeapon::bulletSpawnPos);
    type.field("impactFx", &Kivo::BombWeapon::impactFx);
    type.field("numberBullet", &Kivo::BombWeapon::numberBullet);
    type.field("power", &Kivo::BombWeapon::power);
}
