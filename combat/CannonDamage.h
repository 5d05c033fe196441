#pragma once
// The damage piece that blasts and enemy shells are made of: a trigger that deals one point of its kind
// to the first damageable it touches, may cut the grass where it touches anything, and by default goes
// out after that first hit. What it kills is reported under the suffix its shooter gave it.

#include <string>

#include "level/DamageInfo.h"
#include "platform/object/Component.h"

namespace platform {
class Collider;
class Object;
}  // namespace platform

namespace Kivo {

class IDamage;

// The damageable component on the object, if it carries one.
IDamage* DamageableOn(const platform::Object& object);
// "level_{level}_{suffix}": every enemy shot and blast that leaves its target at 0 health reports so.
void LogKillEvent(const std::string& suffix);

class CannonDamage : public platform::Behaviour {
public:
    void onTriggerEnter(platform::Collider& other) override;

    const std::string& KillEvent() const { return killEvent; }
    void SetKillEvent(std::string value) { killEvent = std::move(value); }

    // Editor-set.
    Kivo::DamageType damageType = Kivo::DamageType::Normal;
    bool deActiveWhenCollision = true;
    bool clearGrass = false;
    float radius = 1.0f;

private:
    std::string killEvent;
};

}  // namespace Kivo
