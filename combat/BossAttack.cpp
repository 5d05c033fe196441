/*
 * Each attack is started through DoAttack, and the kinds differ in when they act. The bullet fan
 * and the boomerang launch inside the call, while the bomb waits on a tween and is built only when
 * that tween fires. The bomb attack keeps that tween as its one piece of state, so a new attack or
 * the component's destruction can cancel a throw still pending. The type registrations at the end
 * expose the editor-set fields by name.
 */
#include "combat/BossAttack.h"

#include <algorithm>
#include <cmath>

#include "combat/Boomerang.h"
#include "combat/Boss.h"
#include "level/Baby.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Ground.h"
#include "platform/math/Quat.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody.h"

namespace Kivo {

void BossAttack::DoAttack(Boss* /*boss*/, Baby* /*baby*/) {}

void BossAttack01::DoAttack(Boss* boss, Baby* /*baby*/) {
    if (boss) boss->Shoot();
}

void BossAttack02::DoAttack(Boss* boss, Baby* baby) {
    // Killed before the null check, so at most one throw is pending and even a call without a boss
    // cancels the earlier one.
    tween.kill();
    if (!boss) return;
    platform::Ref<BossAttack02> self(this);
    platform::Ref<Boss> thrower(boss);
    platform::Ref<Baby> aimed(baby);
    // The delay outlives this call, so the lambda holds Refs and looks the attack and the boss up
    // again when it fires; if either is gone, nothing is thrown.
    tween = platform::tween::delayedCall(ThrowDelay, [self, thrower, aimed] {
                if (BossAttack02* attack = self.get())
                    if (Boss* from = thrower.get()) attack->Throw(*from, aimed);
            }).link(platform::Ref<platform::RefTarget>(this));
}

void BossAttack02::onDestroy() {
    tween.kill();
}

void BossAttack02::Throw(Boss& boss, platform::Ref<Baby> baby) {
    if (!boombTemplate || !spawnPos) return;
    Gameplay* gameplay = Gameplay::Instance.get();
    platform::Object* bomb =
        platform::instantiate(boombTemplate, spawnPos->position(), boombTemplate->transform().rotation(),
                              gameplay ? &gameplay->object() : nullptr);
    if (!bomb) return;
    // Measured at release, not when the attack began, so a baby that moved during the delay is
    // still ranged correctly. With no baby the distance is 0, which makes the impulse zero and
    // lets the bomb simply drop.
    const float distance =
        baby ? std::clamp(platform::landDistance(spawnPos->position(), baby->transform().position()), 0.0f,
                          boss.AttackRange())
             : 0.0f;
    if (auto* body = bomb->getComponent<platform::RigidBody>())
        body->addForce(ThrowImpulse(boss.transform().forward(), distance, power, angle),
                       platform::ForceMode::Impulse);
}

// The forward direction must not be vertical, or its cross product with up has no length to
// normalize.
platform::Vec3 BossAttack02::ThrowImpulse(platform::Vec3 forward, float distance, float power, float angle) {
    // Turning about forward x up by `angle` lifts the forward direction by that angle.
    const platform::Vec3 axis = platform::Vec3::cross(forward, platform::Vec3::up()).normalized();
    const platform::Vec3 direction = platform::Quat::angleAxis(angle, axis) * forward;
    // A projectile's range grows with the square of its speed, so the impulse grows with the root
    // of the distance. At distance 4 and power 2.8 it is 2 * 2.8 = 5.6, which at 45 degrees splits
    // into about 3.96 forward and 3.96 up.
    return direction * (std::sqrt(distance) * power);
}

void BossAttack03::DoAttack(Boss* /*boss*/, Baby* /*baby*/) {}

void BoomerangeAttack::onCreate() {
    // Gives the boomerang its hand before DoAttack can ask it to fly.
    if (bumerang) bumerang->Init(bossHand.get());
}

void BoomerangeAttack::DoAttack(Boss* boss, Baby* baby) {
    if (!boss || !baby || !bumerang) return;
    bumerang->Shoot(platform::flatDirection(boss->transform().position(), baby->transform().position()));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::BossAttack, "BossAttack") {}

MEADOWRAID_TYPE(Kivo::BossAttack01, "BossAttack01") {
    type.inherits<Kivo::BossAttack>();
}

MEADOWRAID_TYPE(Kivo::BossAttack02, "BossAttack02") {
    type.inherits<Kivo::BossAttack>();
    type.field("boombTemplate", &Kivo::BossAttack02::boombTemplate);
    type.field("spawnPos", &Kivo::BossAttack02::spawnPos);
    type.field("power", &Kivo::BossAttack02::power);
    type.field("angle", &Kivo::BossAttack02::angle);
}

MEADOWRAID_TYPE(Kivo::BossAttack03, "BossAttack03") {
    type.inherits<Kivo::BossAttack>();
}

MEADOWRAID_TYPE(Kivo::BoomerangeAttack, "BoomerangeAttack") {
    type.inherits<Kivo::BossAttack>();
    type.field("bumerang", &Kivo::BoomerangeAttack::bumerang);
    type.field("bossHand", &Kivo::BoomerangeAttack::bossHand);
}
