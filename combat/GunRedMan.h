#pragma once
// A gunman: a guard that shoots instead of striking. It keeps the guard's post or patrol, its view cone and
// its alerts, and shoots a bullet at any baby it sees, at any distance, holding its aim while the attack
// interval runs; when a baby is still close after that, it keeps watching from where it stands.
//
// Its members are spread over files by what they hold: GunRedMan.cpp (creation, states, per frame, sight
// and the shot), GunRedManDamage.cpp (hits, knock-back and death).

#include <functional>
#include <string>
#include <vector>

#include "level/DamageInfo.h"
#include "level/IDamage.h"
#include "platform/assets/EnumNames.h"
#include "platform/event/Multicast.h"
#include "platform/event/Subscription.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {
class Animator;
class Collider;
class NavAgent;
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class ArcView;
class Baby;
class Bullet;
class DeadBody;
class GamePath;

class GunRedMan : public platform::Behaviour, public IDamage {
public:
    enum class MState {
        None,
        Idle,
        IdleBack,
        Hited,
        PartolRotate,
        Patrol,
        Chasing,
        BrainStorm,
        QuickPatrol,
        Attacking,
        Dead,
        Win,
        Lose,
        Freeze,
    };
    enum class IconType { Angry = 0, Caution = 1 };
    enum class NoticeType { Sound = 0, See = 1 };

    static constexpr float INFINITY_DISTANCE = 1000.0f;
    // The knock-back lasts this long before the gunman turns to the one who hit it.
    static constexpr float HitTurnDelay = 0.5f;
    // Closer than this on the ground to a waypoint, the gunman has reached it.
    static constexpr float WaypointReach = 0.01f;

    // The running index; the level driver restarts it at every level load.
    static inline int GunRedmanCount = 0;

    // --- life ---
    // Takes the next running index and starts at once, on every level.
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    // --- states ---
    MState State() const { return state; }
    // Dead is final; a request for the current state changes nothing.
    void ChangeState(MState next);
    // After a revive: back to the post or the patrol.
    void ChangeStateOnRespawn();
    // Something heard at the position: the gunman turns to it and then walks its quick path.
    void Notice(platform::Vec3 position);
    // The level is over for the gunman.
    void OnPlayerWin();
    int Index() const { return index; }
    MState LastFreezeState() const { return lastFreezeState; }

    // --- IDamage ---
    int GetHealth() override { return health; }
    // Once a frame; the health left.
    int TakeDamage(DamageInfo info) override;
    platform::Transform* Attacker() override { return attacker.get(); }
    void SetAttacker(platform::Transform* value) override;
    bool Attacking() override { return state == MState::Attacking; }

    // The ragdoll's root part, for the weapons' death effects.
    platform::Object* DeadGo() const;
    bool StayMan() const { return stayMan; }
    float AngleRotate() const { return angleRotate; }
    float ViewRange() const;
    float NoticeRange() const { return noticeRange; }
    Baby* Target() const { return target.get(); }

    // Editor-set.
    int health = 1;
    bool stayMan = false;  // a post gunman; otherwise it patrols
    float ChasingRadius = 3.0f;
    float partrolSpeed = 0.5f;
    float chasingSpeed = 1.0f;
    float noticeXSpeed = 1.5f;
    float idleRotateSpeed = 10.0f;   // the first turn of a sweep, and the sweep's own turns
    float resetRotateSpeed = 50.0f;  // every later first turn
    float idleRotateDelayDuration = 1.0f;
    bool startRotateLeft = false;
    float patrolRotateSpeed = 10.0f;
    float angleRotate = 90.0f;
    float noticeRange = 2.0f;
    float brainStormDuration = 1.0f;  // the caution pulse
    float attackInterval = 1.0f;
    platform::Ref<Bullet> bulletTemplate;
    platform::Ref<platform::Transform> spawnPosition;  // the muzzle
    platform::Ref<platform::NavAgent> agent;
    platform::Ref<platform::Animator> animator;
    platform::Ref<ArcView> arcView;
    platform::Ref<platform::Collider> collider;
    platform::Ref<GamePath> patrolPath;
    platform::Ref<GamePath> quickPath;
    platform::Ref<platform::Object> hatGo;
    platform::Ref<platform::Object> healthBar;
    platform::Ref<platform::Object> cautionIcon;
    platform::Ref<platform::Object> angryIcon;
    platform::Ref<DeadBody> deadGo;
    platform::Ref<platform::Object> deadFx;

private:
    // --- states (GunRedMan.cpp) ---
    void Enter(MState entered, MState left);
    void EnterIdleBack();
    void EnterPatrol(bool quick);
    void EnterPartolRotate();
    void EnterBrainStorm();
    // The caution icon pulses for brainStormDuration, then `done` runs.
    void PulseCaution(std::function<void()> done);
    void LeaveBrainStorm();
    void Walk(float speed, platform::Vec3 destination);
    void StopWalking();
    void ShowIcons(bool caution, bool angry) const;
    void Trigger(const char* name) const;
    void FreezeActive(bool active);
    // --- per frame ---
    void LookForBabies();
    // A corpse in the sight fan alerts the gunman; a grass machine's car sends it on its quick path.
    void LookForCorpses();
    void ChasingStep();
    void AttackingStep(float dt);
    void MovePatrol(const std::vector<platform::Vec3>& points);
    bool BabyInChasingArea() const;
    bool ViewedBaby(const Baby& baby, const platform::Object* inCone, bool detected) const;
    Baby* NearestSeenBaby() const;
    void Attack(Baby& baby);
    void Fire(const Baby& baby);
    void TurnTo(platform::Vec3 direction, float degreesPerSecond, std::function<void()> complete);
    void TurnTo(platform::Quat to, float degreesPerSecond, std::function<void()> complete);
    // Faces the first side, then sweeps between the two sides without end.
    void IdleRotate(bool leftFirst);
    void OnRedmanDead(platform::Transform* dead);
    // --- damage (GunRedManDamage.cpp) ---
    void EnterHited();
    void EnterDead();
    void Die(const DamageInfo& info);

    MState state = MState::None;
    MState lastFreezeState = MState::None;
    int index = 0;
    std::vector<platform::Vec3> movePoints;
    std::vector<platform::Vec3> moveQuickPoints;
    int movePositionIndex = 0;
    bool quickPatrol = false;
    platform::Vec3 startPos{};
    platform::Vec3 soundPosition{};
    NoticeType noticeType = NoticeType::Sound;
    bool brainStormForChasing = false;
    platform::Vec3 cautionOriginLocalScale = platform::Vec3::one();
    platform::TweenHandle brainStormTween;
    float attackTime = 0;
    platform::Ref<Baby> target;
    platform::Ref<platform::Transform> attacker;
    DamageInfo takeDamageInfo;
    DamageType causeOfDeath = DamageType::Normal;
    bool damageable = true;
    bool hatMan = false;
    platform::Quat leftDirection;
    platform::Quat rightDirection;
    bool firstRotated = false;
    platform::Sequence idleRotateSequence;
    platform::TweenHandle hitTween;
    platform::Subscription allyDead;
    platform::Subscription triggerWin;
    platform::Subscription bossDead;
};

}  // namespace Kivo
