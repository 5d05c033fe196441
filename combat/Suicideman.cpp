/*
 * Drives a runner that sweeps its view while Idle, runs to the spot where it saw a baby while
 * Moving, and blows up on arrival. The blast is dealt as damage to itself, so it dies by the same
 * route as from a hit: TakeDamage stores the hit in damageInfo, then ChangeState calls EnterDead,
 * which reads from it how to throw the body. That order matters. The sweep and its pauses belong
 * to Idle, and EnterMoving stops both before the run.
 */
#include "combat/Suicideman.h"

#include "combat/ArcView.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/DeadBody.h"
#include "level/FxController.h"
#include "level/Gameplay.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {
namespace {

constexpr float kArrived = 0.01f;
// Has to be at least the runner's health, since TakeDamage changes to Dead only at zero.
constexpr int kSelfBlast = 1000;
constexpr float kKickForce = 6.32f;
constexpr float kHitForce = 4.32f;
constexpr int kCorpseLayer = 23;

void show(const platform::Ref<platform::Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

// Zero without an arcView, which makes StartSweep turn the body through the whole RotateAngle.
float Suicideman::ViewAngle() const {
    return arcView ? arcView->Angle() : 0.0f;
}

float Suicideman::ViewRange() const {
    return arcView ? arcView->Radius() : 0.0f;
}

void Suicideman::onCreate() {
    StartSweep();
    if (warningArea) warningArea->object().setActive(false);
    show(bomb, false);
    CheckBombPlacement();
}

// The bomb shows at the spot only if the death moves it out of the body it hides.
void Suicideman::CheckBombPlacement() const {
    if (!bomb || !bomb->transform().isChildOf(transform())) return;
    // EnterDead moves deadFx out of the runner, so a bomb beneath it stays visible when the runner
    // is switched off.
    if (deadFx && bomb->transform().isChildOf(deadFx->transform())) return;
    platform::log::error("Suicideman \"" + object().name() +
                         "\": its bomb hides with the runner; put it under deadFx or outside the runner");
}

void Suicideman::StartSweep() {
    // RotateAngle is the area the view covers, not the body's turn. With 120 and a view of 60,
    // half is 30: the body turns from -30 to 30 degrees, and the edges of the view reach -60 and
    // 60.
    const float half = (RotateAngle - ViewAngle()) / 2.0f;
    const platform::Quat facing = transform().rotation();
    transform().setRotation(platform::Quat::euler(0.0f, -half, 0.0f) * facing);
    // Without a speed no tween is made, and the runner keeps facing the starting edge.
    if (!(rotateSpeed > 0.0f)) return;
    const platform::Ref<Suicideman> self(this);
    rotateTween =
        platform::tween::rotateTo(platform::Ref<platform::Transform>(&transform()),
                                  platform::Quat::euler(0.0f, half, 0.0f) * facing, RotateAngle / rotateSpeed)
            .setEase(platform::Ease::Linear)
            .setLoops(-1, platform::LoopType::Yoyo)
            .onStepComplete([self] {
                Suicideman* runner = self.get();
                // Runs at each end of the sweep. Outside Idle no new pause may start, as its end
                // would play the tween again during the run.
                if (!runner || runner->currentState != State::Idle) return;
                runner->rotateTween.pause();
                // EnterMoving stops the routine by this name, so the two strings must match.
                runner->startRoutine("IE_ActiveTween", runner->IE_ActiveTween());
            });
}

platform::Routine Suicideman::IE_ActiveTween() {
    co_await platform::wait::seconds(idleRotateDelayDuration);
    rotateTween.play();
}

void Suicideman::onDestroy() {
    rotateTween.kill();
}

void Suicideman::onFrame() {
    switch (currentState) {
        case State::Idle:
            LookForBaby();
            break;
        case State::Moving:
            if (agent && agent->remainingDistance() < kArrived) Explosion();
            break;
        case State::Dead:
            break;
    }
}

void Suicideman::LookForBaby() {
    if (!arcView) return;
    const platform::Object* seen = arcView->InSideByRay();
    if (!seen || !seen->compareTag("Baby")) return;
    // Only the position is kept. The runner heads for where the baby stood, even if it has moved
    // on.
    suicidePosition = seen->transform().position();
    arcView->setEnabled(false);
    ChangeState(State::Moving);
}

void Suicideman::ChangeState(State next) {
    if (currentState == next) return;
    // Stored before the entry actions run. Together with the test above, this makes EnterDead, and
    // so the kill count, happen once.
    currentState = next;
    switch (next) {
        case State::Idle:
            Trigger("Idle");
            break;
        case State::Moving:
            EnterMoving();
            break;
        case State::Dead:
            EnterDead();
            break;
    }
}

void Suicideman::EnterMoving() {
    rotateTween.kill();
    // A pause may be waiting at this moment; left alone, it would go on to play the sweep just
    // killed.
    stopRoutine("IE_ActiveTween");
    Trigger("Chase");
    if (platform::Transform* disc = warningArea.get()) {
        // The disc takes the target's x and z but keeps its own height. It then leaves the runner
        // for the level, since as a child it would be carried along instead of marking the spot.
        disc->setPosition({suicidePosition.x, disc->position().y, suicidePosition.z});
        const Gameplay* gameplay = Gameplay::Instance.get();
        disc->setParent(gameplay ? &gameplay->transform() : nullptr, true);
        disc->object().setActive(true);
    }
    if (agent) agent->setDestination(suicidePosition);
    show(burnFx, true);
}

void Suicideman::EnterDead() {
    setEnabled(false);
    if (animator) animator->setEnabled(false);
    // The saucer has taken the body: no corpse, no blast, no kill.
    if (damageInfo.DamageType == DamageType::UFO) return;
    platform::Vec3 direction = damageInfo.Direction;
    if (damageInfo.DamageType == DamageType::Kick) {
        const BabyGroup* squad = BabyGroup::Instance.get();
        const Baby* leader = squad ? squad->LeaderBaby() : nullptr;
        // A kick throws the body the way the leader faces. Without a leader the hit's own
        // direction stands.
        if (leader) direction = leader->transform().forward();
    }
    const float force = damageInfo.DamageType == DamageType::Kick ? kKickForce : kHitForce;
    // Up is added so the body always gets some lift from a level hit: a kick along z gives 6.32
    // forward and 6.32 up. The runner's own blast already points up, so it gives 8.64 straight up.
    if (deadGo) deadGo->Hit(transform().parent(), force * (direction + platform::Vec3::up()), kCorpseLayer);
    object().setActive(false);
    if (platform::Object* effect = deadFx.get()) {
        effect->setActive(true);
        // The runner has just been switched off, which would hide the effect too if it stayed a
        // child.
        effect->transform().setParent(transform().parent(), true);
    }
    if (FxController* fx = FxController::Instance.get()) fx->ShowEvilFx(&transform());
    // EnterMoving may have moved the disc to the level, so switching off the runner doesn't hide
    // it.
    if (warningArea) warningArea->object().setActive(false);
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->KillRedmans(1);
}

void Suicideman::Explosion() {
    // Shown before the damage, which switches the runner off within the same call.
    show(bomb, true);
    TakeDamage(DamageInfo(DamageType::Normal, platform::Vec3::up(), kSelfBlast));
}

int Suicideman::TakeDamage(DamageInfo info) {
    // A dead runner takes no more hits, so damageInfo keeps the fatal one.
    if (health <= 0) return 0;
    damageInfo = info;
    health -= info.Damage;
    // Clamped so the test below catches overkill: health 3 and damage 5 give -2, then 0, then
    // Dead. The return value is the health left.
    if (health < 0) health = 0;
    if (health == 0) ChangeState(State::Dead);
    return health;
}

void Suicideman::SetAttacker(platform::Transform* value) {
    attacker = platform::Ref<platform::Transform>(value);
}

void Suicideman::Trigger(const char* name) const {
    if (animator) animator->setTrigger(name);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Suicideman, "Suicideman") {
    type.field("arcView", &Kivo::Suicideman::arcView);
    type.field("agent", &Kivo::Suicideman::agent);
    type.field("animator", &Kivo::Suicideman::animator);
    type.field("deadGo", &Kivo::Suicideman::deadGo);
    type.field("deadFx", &Kivo::Suicideman::deadFx);
    type.field("bomb", &Kivo::Suicideman::bomb);
    type.field("burnFx", &Kivo::Suicideman::burnFx);
    type.field("warningArea", &Kivo::Suicideman::warningArea);
    type.field("rotateSpeed", &Kivo::Suicideman::rotateSpeed);
    type.field("idleRotateDelayDuration", &Kivo::Suicideman::idleRotateDelayDuration);
    type.field("health", &Kivo::Suicideman::health);
    type.field("RotateAngle", &Kivo::Suicideman::RotateAngle);
    // Also registered by name, besides the call on arrival. On a runner already dead it shows the
    // bomb again, but TakeDamage returns at once.
    type.operation("Explosion", &Kivo::Suicideman::Explosion);
}
