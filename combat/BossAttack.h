#pragma once
// The boss's attack strategies, one component per kind on the boss: the fan of bullets, the thrown bomb,
// nothing, and the boomerang throw. The boss hands each attack to the one its kind names.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {
class Object;
class RigidBody;
class Transform;
}  // namespace platform

namespace Kivo {

class Baby;
class Boomerang;
class Boss;

class BossAttack : public platform::Behaviour {
public:
    virtual void DoAttack(Boss* boss, Baby* baby);
};

// The fan of bullets across the boss's cone.
class BossAttack01 : public BossAttack {
public:
    void DoAttack(Boss* boss, Baby* baby) override;
};

// A bomb thrown from the hand, up at `angle`, as far as the baby stands (the cone's radius at most).
class BossAttack02 : public BossAttack {
public:
    // The throw leaves the hand this long after the attack starts (real time).
    static constexpr float ThrowDelay = 0.43333334f;

    void DoAttack(Boss* boss, Baby* baby) override;
    void onDestroy() override;
    // The impulse a bomb thrown at a baby `distance` away gets, on the ground plane and up.
    static platform::Vec3 ThrowImpulse(platform::Vec3 forward, float distance, float power, float angle);

    // Editor-set.
    platform::Ref<platform::Object> boombTemplate;
    platform::Ref<platform::Transform> spawnPos;
    float power = 2.8f;
    float angle = 45.0f;

private:
    void Throw(Boss& boss, platform::Ref<Baby> baby);

    platform::TweenHandle tween;
};

// The animation alone.
class BossAttack03 : public BossAttack {
public:
    void DoAttack(Boss* boss, Baby* baby) override;
};

// The boomerang thrown flat toward the baby; it comes back to the hand by itself.
class BoomerangeAttack : public BossAttack {
public:
    void onCreate() override;
    void DoAttack(Boss* boss, Baby* baby) override;

    // Editor-set.
    platform::Ref<Boomerang> bumerang;
    platform::Ref<platform::Transform> bossHand;
};

}  // namespace Kivo
