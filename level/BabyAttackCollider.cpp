/*
 * Searches for something the owning baby can hit and passes it to the callback given in Init. Each
 * frame counts a timer down; once it has run out, the level's living enemies are filtered by range
 * and by a ray, and the nearest one left is offered. Init must run first, since without an owner
 * no enemy passes the filter. A separate static step takes a dead attacker off the living enemies.
 */
#include "level/BabyAttackCollider.h"

#include <utility>

#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "level/Baby.h"
#include "level/Gameplay.h"
#include "level/IDamage.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace Kivo {
namespace {

const Level* CurrentLevel() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    return gameplay ? gameplay->Level() : nullptr;
}

}  // namespace

void BabyAttackCollider::Init(EnemyCallback callback, Baby* owner) {
    onColliderEnemy = std::move(callback);
    baby = platform::Ref<Baby>(owner);
}

float BabyAttackCollider::AttackRange() const {
    const Baby* owner = baby.get();
    const Weapon* weapon = owner ? owner->HeldWeapon() : nullptr;
    return weapon ? weapon->AttackRange() : 0.0f;
}

// The next search comes a full interval after an offer, whether or not the baby took it.
void BabyAttackCollider::onFrame() {
    if (!enable) return;
    checkAttackTime -= platform::Time::frameTime();
    // The timer stays at or below zero until an offer is made, so while nothing is in reach, or
    // the baby is attacking, this check repeats on each frame and the first chance is taken at
    // once.
    if (checkAttackTime > 0) return;
    const Baby* owner = baby.get();
    if (owner && owner->State() == Baby::BabyState::Attack) return;
    platform::Transform* target = NearestAttackable();
    if (!target) return;
    checkAttackTime = checkAttackInterval;
    if (onColliderEnemy) onColliderEnemy(target->object().getComponent<IDamage>(), &target->object());
}

// On equal distances the one listed first.
platform::Transform* BabyAttackCollider::NearestAttackable() const {
    const Level* level = CurrentLevel();
    if (!level) return nullptr;
    const platform::Vec3 from = transform().position();
    platform::Transform* nearest = nullptr;
    // Read only after nearest is set, so the starting 0 can't beat a real distance.
    float best = 0;
    for (const platform::Ref<platform::Transform>& ref : level->LivingEnemies()) {
        platform::Transform* enemy = ref.get();
        if (!enemy || !Attackable(*enemy)) continue;
        const float distance = (enemy->position() - from).magnitude();
        if (!nearest || distance < best) {
            nearest = enemy;
            best = distance;
        }
    }
    return nearest;
}

bool BabyAttackCollider::Attackable(const platform::Transform& enemy) const {
    if (!baby) return false;
    const float range = AttackRange();
    const platform::Vec3 from = transform().position();
    const platform::Vec3 toEnemy = enemy.position() - from;
    // With no weapon the range is 0, so an enemy at any distance above 0 fails here before a ray
    // is cast.
    if (toEnemy.magnitude() > range) return false;
    platform::RaycastHit hit;
    // layers is bit 13 (0x2000) plus bit 17 (0x20000), so a block nearer than the enemy becomes
    // the first hit and hides it.
    if (!platform::Physics::raycast(from, toEnemy, hit, range, layers)) return false;
    return hit.collider && hit.collider->object().layer() == EnemyLayer;
}

void BabyAttackCollider::OnDead(platform::Transform* dead) {
    const Level* level = CurrentLevel();
    if (!level || !dead) return;
    for (const platform::Ref<platform::Transform>& ref : level->LivingEnemies()) {
        platform::Transform* enemy = ref.get();
        IDamage* damageable = enemy ? enemy->object().getComponent<IDamage>() : nullptr;
        if (damageable && damageable->Attacker() == dead) damageable->SetAttacker(nullptr);
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::BabyAttackCollider, "BabyAttackCollider") {
    type.field("checkAttackInterval", &Kivo::BabyAttackCollider::checkAttackInterval);
}
