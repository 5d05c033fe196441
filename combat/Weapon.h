#pragma once
// The weapon a baby holds: a template under the weapon's own name whose root carries one concrete Weapon.
// The baby drives it: it initialises it one frame after its own creation, asks CanAttack and the range
// before an attack, dashes first when the weapon is a melee one, calls Attack on entering its attack
// state, Reload on every other state change and Fall when it dies.

#include "level/DamageInfo.h"
#include "platform/event/Multicast.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
}

namespace Kivo {

class Baby;

class Weapon : public platform::Behaviour {
public:
    // A shot used up ammunition: the HUD badge shows what is left.
    static inline platform::Multicast<Weapon*> OnAmountChanged;
    // The layer of loose hats, weapons and debris, where a held model does not collide with the squad.
    static constexpr int LooseLayer = 27;

    virtual bool IsMelee() const { return false; }
    // Thrown and shot weapons play no finishing-blow animation.
    virtual bool IsRanged() const { return false; }
    // Ammunition left.
    virtual int M_Amount() const { return 0; }
    // The model is held, not loose: on the debris layer, its body carried and its collider off.
    void onCreate() override;
    virtual void Reload() = 0;
    // `enemy` is the target's scene object.
    virtual void Attack(Baby* owner, platform::Object* enemy, DamageType damageType) = 0;
    virtual void StopAttackDamage() {}
    virtual bool CanAttack(Baby* /*owner*/) { return true; }

    float AttackRate() const { return attackRate; }
    float AttackRange() const { return attackRange; }
    // The owner's target search runs at this weapon's rate.
    void Init(Baby* owner);
    // The owner died: the model drops from its hand and lies loose on the ground.
    void Fall();
    Baby* Owner() const { return baby.get(); }

    // Editor-set.
    bool showAmountUI = false;
    bool hasInvidualLasthit = false;  // kept with the template; nothing reads it
    float attackRate = 2.0f;
    float attackRange = 0.8f;
    platform::Ref<platform::Object> model;

protected:
    platform::Ref<Baby> baby;
};

}  // namespace Kivo
