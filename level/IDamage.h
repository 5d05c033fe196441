#pragma once
// Anything a hit can reach: babies, guards, gunmen, bosses, suicide runners. A damage source finds it on
// the object of the collider it touched and calls TakeDamage. Enemies with a corpse also give IDeadGo.

#include "level/DamageInfo.h"

namespace platform {
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class IDamage {
public:
    virtual ~IDamage() = default;

    virtual int GetHealth() = 0;
    // The health left after the hit; an ignored hit returns the health unchanged.
    virtual int TakeDamage(DamageInfo info) = 0;
    // The one attacking this one, if any.
    virtual platform::Transform* Attacker() = 0;
    virtual void SetAttacker(platform::Transform* attacker) = 0;
    // In its attack state.
    virtual bool Attacking() = 0;
};

// An enemy that leaves a ragdoll corpse: the melee weapons attach their death effects to it.
class IDeadGo {
public:
    virtual ~IDeadGo() = default;

    // The object of the corpse's root part.
    virtual platform::Object* DeadGo() = 0;
};

}  // namespace Kivo
