#pragma once
// A baby's target finder: every two seconds (the weapon's rate) it picks the nearest living enemy of the
// level within the weapon's range that no block hides, and offers it to the baby, which decides whether it
// really attacks. Searching pauses while the baby attacks.

#include <functional>

#include "platform/math/LayerMask.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class Baby;
class IDamage;

class BabyAttackCollider : public platform::Behaviour {
public:
    using EnemyCallback = std::function<void(IDamage*, platform::Object*)>;

    static constexpr int EnemyLayer = 13;
    static constexpr int BlockLayer = 17;
    // The search ray meets enemies and blocks; only a first hit on an enemy counts.
    static constexpr platform::LayerMask layers{0x22000u};

    void onFrame() override;

    void Init(EnemyCallback callback, Baby* owner);
    void SetAttackInterval(float interval) { checkAttackInterval = interval; }
    // The owner's weapon's range; 0 without a weapon.
    float AttackRange() const;
    // The owner died: no living enemy keeps it as its attacker.
    static void OnDead(platform::Transform* dead);

    // Searching is allowed.
    bool enable = true;
    float checkAttackTime = 0;

    // Editor-set; the weapon's Init overwrites it.
    float checkAttackInterval = 2.0f;

private:
    platform::Transform* NearestAttackable() const;
    bool Attackable(const platform::Transform& enemy) const;

    EnemyCallback onColliderEnemy;
    platform::Ref<Baby> baby;
};

}  // namespace Kivo
