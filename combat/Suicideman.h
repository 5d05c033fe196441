#pragma once
// A suicide runner: it stands sweeping its view arc to and fro, pausing at each end. The first baby it sees
// marks the spot where that baby stood: a red warning disc appears there, the fuse on its back sparks, and
// it runs to that very spot (not after the baby) and blows itself up, which counts as a kill. Hit by a
// weapon first it falls as a guard does, also counted; taken by a flying saucer, the saucer has the body
// and nothing is counted.
//
// Idle (sweeping) -> Moving (running to the spot) -> Dead (blown up, struck down or taken).

#include <cstdint>

#include "level/DamageInfo.h"
#include "level/IDamage.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace platform {
class Animator;
class NavAgent;
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class ArcView;
class DeadBody;

class Suicideman : public platform::Behaviour, public IDamage {
public:
    enum class State { Idle = 0, Moving = 1, Dead = 2 };

    // The sweep, the hidden disc and blast.
    void onCreate() override;
    // Looks for a baby, or runs and blows up on arrival.
    void onFrame() override;
    void onDestroy() override;

    // Ignored when unchanged.
    void ChangeState(State next);
    // The blast at the spot: shown, and the runner dies of it.
    void Explosion();

    int GetHealth() override { return health; }
    // Any hit of at least its health kills it; once dead it takes nothing more.
    int TakeDamage(DamageInfo info) override;
    platform::Transform* Attacker() override { return attacker.get(); }
    void SetAttacker(platform::Transform* value) override;
    bool Attacking() override { return false; }

    State CurrentState() const { return currentState; }
    platform::Vec3 SuicidePosition() const { return suicidePosition; }
    const DamageInfo& LastHit() const { return damageInfo; }
    float ViewAngle() const;
    float ViewRange() const;

    // Editor-set.
    platform::Ref<ArcView> arcView;
    platform::Ref<platform::NavAgent> agent;
    platform::Ref<platform::Animator> animator;
    platform::Ref<DeadBody> deadGo;
    platform::Ref<platform::Object> deadFx;
    platform::Ref<platform::Object> bomb;  // must end up outside the runner's hidden body: under deadFx
    platform::Ref<platform::Object> burnFx;
    platform::Ref<platform::Transform> warningArea;
    float rotateSpeed = 20.0f;
    float idleRotateDelayDuration = 1.0f;
    std::int32_t health = 1;
    float RotateAngle = 90.0f;

private:
    void StartSweep();
    platform::Routine IE_ActiveTween();
    void LookForBaby();
    void EnterMoving();
    void EnterDead();
    void CheckBombPlacement() const;
    void Trigger(const char* name) const;

    platform::Vec3 suicidePosition{};
    State currentState = State::Idle;
    platform::Ref<platform::Transform> attacker;
    DamageInfo damageInfo;
    platform::TweenHandle rotateTween;
};

}  // namespace Kivo
