// The baby's attack: which offered targets it takes, the strike's entry with its animation and damage
// type, and the dash of a melee strike.
#include "combat/Boss.h"
#include "combat/GiantRune.h"
#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "core/Config.h"
#include "level/Baby.h"
#include "level/BabyAttackCollider.h"
#include "level/BabyGroup.h"
#include "level/Gameplay.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

platform::Vec3 Flat(platform::Vec3 v) {
    return {v.x, 0.0f, v.z};
}

// Out of hiding or out of water the strike is a stealthy one.
DamageType StrikeType(Baby::BabyState previous) {
    if (previous == Baby::BabyState::Dummy) return DamageType::Stealth;
    if (previous == Baby::BabyState::Swim) return DamageType::WaterStealth;
    return DamageType::Normal;
}

}  // namespace

Weapon* Baby::HeldWeapon() const {
    const Kivo::WeaponController* weapons = weaponController.get();
    return weapons ? weapons->Weapon() : nullptr;
}

void Baby::CollisionEnemy(IDamage* damageable, platform::Object* target) {
    // The checks run before anything is changed, so a refused target leaves the clock, Enemy and
    // the state as they were.
    if (driving || state == BabyState::Dead || !damageable || !target) return;
    if (const Boss* boss = target->getComponent<Boss>())
        if (boss->CurrentState() != Boss::State::Idle && !damageable->Attacking()) return;
    Weapon* weapon = HeldWeapon();
    if (!weapon || !weapon->CanAttack(this)) return;
    if (AttackBlocked(*target, weapon->AttackRange())) return;
    if (!AttackAnimationDone()) return;
    // Clock and target are set before the state change: EnterAttack reads Enemy, and with the old
    // time onFrame would end the strike at once.
    attackAnimationTime = 0;
    Enemy = platform::Ref<platform::Object>(target);
    ChangeState(BabyState::Attack, true);
}

bool Baby::AttackBlocked(const platform::Object& target, float range) const {
    const platform::Vec3 from = transform().position();
    // Flattened so that a height difference does not tilt the ray. The mask has just bit 30 set,
    // so other layers do not stop a strike.
    const platform::Vec3 toTarget = Flat(target.transform().position() - from);
    return platform::Physics::raycast(from, toTarget, range, platform::LayerMask{1u << AttackBlockerLayer});
}

// While the giant rune lasts only the giant leader strikes.
void Baby::EnterAttack(BabyState previous) {
    if (GiantRune::IsActive && !IsLeader()) return;
    ShowModel(true);
    FaceEnemy();
    if (AgentReady()) agent->setStopped(false);
    Weapon* weapon = HeldWeapon();
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Config* config = Config::Instance();
    const bool lastEnemy =
        gameplay && config && config->AttackAnimation() && gameplay->IsLastEnemy(Enemy.get(), 1);
    // Ranged weapons get no finishing blow. The flag also makes AttackAnimationDone wait 1.2 s
    // instead of 0.6 s, so it must be right for every strike, not only the last.
    isLastHit = lastEnemy && !(weapon && weapon->IsRanged());
    if (!isLastHit) {
        Trigger("Attack");
    } else {
        Trigger(platform::Random::range(1, 3) == 1 ? "LastHit1" : "LastHit2");
    }
    // No new targets are sought during the strike; AttackAnimFinish turns this on again.
    if (BabyAttackCollider* search = attackCollider.get()) search->enable = false;
    platform::Object* enemy = Enemy.get();
    if (!enemy || !weapon) return;
    if (weapon->IsMelee()) DashAttackMove(enemy);
    weapon->Attack(this, enemy, StrikeType(previous));
}

void Baby::FaceEnemy() {
    const platform::Object* enemy = Enemy.get();
    if (!enemy) return;
    const platform::Vec3 toEnemy = Flat(enemy->transform().position() - transform().position());
    // An enemy straight above or below leaves a zero vector, which has no direction, so the baby
    // keeps its facing.
    if (toEnemy.sqrMagnitude() > 0.0f) transform().setRotation(platform::Quat::lookRotation(toEnemy));
}

void Baby::DashAttackMove(platform::Object* enemy) {
    if (!enemy) return;
    AttackDirection = Flat(enemy->transform().position() - transform().position()).normalized();
    if (!AgentReady()) return;
    // The old setting is saved here and put back after DashSeconds. Keep that time below
    // ATTACK_ANIMATION_TIME, now 0.35 against 0.6: if a second dash began before the restore, it
    // would save None and the agent would stop avoiding others for good.
    const platform::NavAvoidance avoidance = agent->obstacleAvoidance();
    agent->setObstacleAvoidance(platform::NavAvoidance::None);
    agent->setDestination(enemy->transform().position());
    platform::tween::delayedCall(
        DashSeconds,
        [self = platform::Ref<Baby>(this), avoidance] {
            if (Baby* baby = self.get(); baby && baby->agent) baby->agent->setObstacleAvoidance(avoidance);
        },
        false)
        .link(platform::Ref<Baby>(this));
}

bool Baby::IsLeader() const {
    const BabyGroup* group = BabyGroup::Instance.get();
    // Without a group nobody is the leader, so during the giant rune EnterAttack then lets no baby
    // strike.
    return group && group->LeaderBaby() == this;
}

}  // namespace Kivo
