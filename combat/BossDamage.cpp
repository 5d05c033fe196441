/*
 * Takes a boss from an incoming hit to its stagger or death. TakeDamage filters the hit, lowers
 * the health and picks the next state; a survivor loses a piece of armour on the way. Die then
 * swaps the boss for its corpse, switches its parts off and ends in BurstAndCount, which pays the
 * coins, counts the kill and, for a real boss, schedules the win. The stored damageInfo links the
 * two halves: the last accepted hit decides how the corpse flies.
 */
#include <algorithm>

#include "combat/ArcView.h"
#include "combat/Boomerang.h"
#include "combat/Boss.h"
#include "core/ColorFade.h"
#include "core/Profile.h"
#include "core/SoundManager.h"
#include "core/Utils.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/CollectCoinEffect.h"
#include "level/DeadBody.h"
#include "level/FxController.h"
#include "level/Gameplay.h"
#include "level/HealthBar.h"
#include "level/Level.h"
#include "platform/anim/Animator.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

constexpr float kHitSoundDelay = 0.05f;
constexpr float kArmorPush = 2.0f;
constexpr float kKickThrow = 6.32f;
constexpr float kThrow = 4.32f;
constexpr int kCorpseLayer = 23;

Baby* leader() {
    const BabyGroup* squad = BabyGroup::Instance.get();
    return squad ? squad->LeaderBaby() : nullptr;
}

}  // namespace

// Returns the health left, unchanged when the hit is ignored. Bullet and CannonDamage read a
// result of 0 or less as a kill.
int Boss::TakeDamage(DamageInfo info) {
    if ((state != State::Idle && state != State::Attack) || !damageable) return health;
    // Until this is set again, further hits return at the check above, so one blow cannot count
    // several times.
    damageable = false;
    if (collider && !collider->enabled()) return health;
    damageInfo = info;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. Health
    // 1 with damage 3 ends at 0, not -2.
    health = std::clamp(health - info.Damage, 0, std::max(MaxHealth, 0));
    // Captures nothing from the boss, so the sound plays even if the boss is gone by then.
    platform::tween::delayedCall(kHitSoundDelay, [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayHitSFX();
    });
    if (healthBar)
        healthBar->SetAmount(MaxHealth > 0 ? static_cast<float>(health) / static_cast<float>(MaxHealth)
                                           : 0.0f);
    // Raised before the state changes, so listeners see the new health together with the old
    // state.
    OnTakeDamage.raise(this);
    if (health < 1) {
        ChangeState(State::Dead);
        if (isBoss)
            if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->SlowMotion({});
    } else {
        ThrowArmor();
        ChangeState(State::Hit);
    }
    ShowBoomerang(false);
    return health;
}

void Boss::ThrowArmor() {
    // A boss without armour shows no damage, but still staggers.
    if (armors.empty()) return;
    // Health is already lowered here and picks the piece from the end of the list. With three
    // pieces, health 3, 2 and 1 release indices 2, 1 and 0; any higher health is clamped to index
    // 2.
    const int last = static_cast<int>(armors.size()) - 1;
    platform::RigidBody* piece = armors[static_cast<std::size_t>(std::clamp(health - 1, 0, last))].get();
    if (!piece) return;
    // A kinematic body ignores forces, so this must come before the push.
    piece->setKinematic(false);
    // Off the boss's hierarchy, the piece stays visible when Die deactivates the boss's object.
    if (Gameplay* gameplay = Gameplay::Instance.get())
        piece->transform().setParent(&gameplay->transform(), true);
    if (attacker)
        piece->addForce((transform().position() - attacker->position()).normalized() * kArmorPush,
                        platform::ForceMode::Impulse);
}

void Boss::Die() {
    Gameplay* gameplay = Gameplay::Instance.get();
    if (isBoss && gameplay) gameplay->SetWinLevel(true);
    ShowHealthBar(false);
    if (colorFade) colorFade->Hide();
    if (deadGo) {
        const float factor = damageInfo.DamageType == DamageType::Kick ? kKickThrow : kThrow;
        // Adding up to the hit direction lifts the corpse as well as pushing it. A kick along (1,
        // 0, 0) gives (6.32, 6.32, 0), any other kind of damage (4.32, 4.32, 0).
        deadGo->Hit(transform().parent(), (damageInfo.Direction + platform::Vec3::up()) * factor);
        Utils::SetLayerRecursively(deadGo->object(), kCorpseLayer);
    }
    const platform::Vec3 at = transform().position();
    object().setActive(false);
    if (FxController* fx = FxController::Instance.get()) fx->ShowSuperBossDeadFx(at);
    if (animator) animator->setEnabled(false);
    EnableCollider(false);
    ShowCone(false);
    setEnabled(false);
    BurstAndCount();
    if (gameplay)
        if (Kivo::Level* level = gameplay->Level()) level->RemoveEnemy(&transform());
}

// The coins need both the effect and a leader to fly to, but the kill is counted without them. An
// ordinary enemy counts as one and stops there; a boss counts as RedmanValue and goes on to the
// win.
void Boss::BurstAndCount() {
    Gameplay* gameplay = Gameplay::Instance.get();
    CollectCoinEffect* coins = CollectCoinEffect::Instance.get();
    Baby* first = leader();
    const platform::Vec3 at = transform().position();
    if (!isBoss) {
        if (coins && first) coins->Collect(at, &first->transform(), false, false);
        if (gameplay) gameplay->KillRedmans(1);
        return;
    }
    if (coins && first) coins->CollectCoin(at, &first->transform(), true, false);
    if (!gameplay) return;
    gameplay->KillRedmans(RedmanValue);
    platform::Ref<Gameplay> driver(gameplay);
    // Linked to the level driver and not to the boss, which Die has already switched off, so the
    // win still arrives.
    platform::tween::delayedCall(DELAY_WIN_DURATION, [driver] {
        Gameplay* won = driver.get();
        if (!won) return;
        // The level is raised before Win and OnDead, so whatever they run reads the new level from
        // the profile.
        if (Profile* profile = Profile::Instance()) profile->SetLevel(profile->Level() + 1);
        won->Win();
        OnDead.raise();
    }).link(driver);
}

}  // namespace Kivo
