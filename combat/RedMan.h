#pragma once
// A melee guard. It stands watch at its post sweeping its view cone to and fro, or walks a patrol path;
// it sees babies through its cone, chases the squad and strikes a baby within reach with a blow that lands
// 0.3 s after the swing. It is alerted by an ally's death within earshot, by a corpse in its cone or by a
// drone, then puzzles (the caution icon pulses) and quick-patrols. A survived hit knocks it back; a
// killing one leaves its ragdoll, counts the kill and bursts coins toward the squad's leader.
//
// States: None (a bonus level's guard before its activation) -> Idle (post) or Patrol. Patrol <->
// PartolRotate at every waypoint; Chasing -> Attacking within reach; a lost chase puzzles (BrainStorm) and
// goes back to the post (IdleBack) or the patrol; an alert puzzles and quick-patrols; Hited -> QuickPatrol.
// Dead is final; Win and Lose end the level; Freeze is the freeze rune's.
//
// Its members are spread over files by what they hold: RedMan.cpp (creation, per frame, sight, alerts),
// RedManStates.cpp (the state switch, its entries, turns and the sweep), RedManDamage.cpp (the strike,
// hits, the knock-back and the death).

#include <cstdint>
#include <vector>

#include "level/IDamage.h"
#include "platform/event/Multicast.h"
#include "platform/event/Subscription.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {
class Animator;
class NavAgent;
class Object;
class RigidBody;
class Transform;
}  // namespace platform

namespace Kivo {

class ArcView;
class Baby;
class DeadBody;
class GamePath;

class RedMan : public platform::Behaviour, public IDamage, public IDeadGo {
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
    enum class IconType { Angry, Caution };
    // What alerted the guard: something heard (an ally's death, a drone) or a corpse seen.
    enum class NoticeType { Sound, See };

    // The starting best distance of the nearest-baby search.
    static constexpr float INFINITY_DISTANCE = 1000.0f;
    // How long a knock-back slides, in real seconds.
    static constexpr float HIT_DURATION = 0.2f;

    // The running index; the level driver restarts it at every level load.
    static inline int RedmanCount = 0;
    // A guard or gunman died (its scene node).
    static inline platform::Multicast<platform::Transform*> OnDead;
    // The gunman's death reaches the guards through this.
    static void OnAllyDead(platform::Transform* dead);

    // --- life (RedMan.cpp) ---
    // The freeze visuals are made under the guard.
    void onCreate() override;
    // Index, post, sweep sides, paths, subscriptions; then activation unless on a bonus level.
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    // Starts the post or the patrol, and sets up a two-hit guard's hat and bar.
    void InitActivity();
    // A drone spotted a baby there.
    void Notice(platform::Vec3 position);
    // The squad reached the ship or the boss died.
    void OnPlayerWin();
    // After a revive: back to the post or the patrol.
    void ChangeStateOnRespawn();
    // Stands still for a second of game time (wired in the editor).
    void SlowMoveSpeed();

    // --- states (RedManStates.cpp) ---
    // Ignored when dead or already in that state; kills every turn in progress.
    void ChangeState(MState next);

    // --- damage (RedManDamage.cpp) ---
    int GetHealth() override { return health; }
    // One hit a frame; the health left.
    int TakeDamage(DamageInfo info) override;
    platform::Transform* Attacker() override { return attacker.get(); }
    void SetAttacker(platform::Transform* value) override;
    bool Attacking() override { return state == MState::Attacking; }
    platform::Object* DeadGo() override;

    MState State() const { return state; }
    // The state the freeze rune returns the guard to: the one it was frozen in.
    MState LastFreezeState() const { return lastFreezeState; }
    bool HasCardOpenDoor() const { return hasCardOpenDoor; }
    void SetHasCardOpenDoor(bool value) { hasCardOpenDoor = value; }
    bool StayMan() const { return stayMan; }
    float AngleRotate() const { return angleRotate; }
    float AttackRange() const { return kAttackRange; }
    float ViewRange() const;
    float NoticeRange() const { return noticeRange; }
    platform::Object* FreezeGo() const { return freezeGo.get(); }
    bool Dead() const { return health <= 0; }
    int Index() const { return index; }
    Baby* Target() const { return target.get(); }

    // Editor-set.
    platform::Ref<platform::NavAgent> agent;
    platform::Ref<platform::Animator> animator;
    platform::Ref<ArcView> arcView;
    float ChasingRadius = 3.0f;
    float partrolSpeed = 0.5f;
    float noticeXSpeed = 1.5f;
    float chasingSpeed = 1.0f;
    float attackRate = 0.6f;
    float patrolRotateSpeed = 10.0f;
    float idleRotateSpeed = 10.0f;
    float resetRotateSpeed = 50.0f;
    float idleRotateDelayDuration = 1.0f;
    float brainStormDuration = 1.0f;
    float angleRotate = 90.0f;
    float noticeRange = 2.0f;
    bool stayMan = false;
    bool startRotateLeft = false;
    platform::Ref<GamePath> patrolPath;
    platform::Ref<GamePath> quickPath;
    platform::Ref<platform::Object> cautionIcon;
    platform::Ref<platform::Object> angryIcon;
    platform::Ref<platform::Object> cardOpenDoor;  // active in the template: the guard carries it
    platform::Ref<platform::RigidBody> hatGo;
    platform::Ref<platform::Object> healthBar;
    platform::Ref<platform::Object> healthFill2;
    bool bonusGuy = false;
    platform::Ref<platform::RigidBody> weapon;
    platform::Ref<DeadBody> deadGo;
    platform::Ref<platform::Object> deadFx;
    platform::Ref<platform::Object> freezeGoTemplate;
    std::int32_t health = 1;

private:
    static constexpr float kAttackRange = 0.85f;

    // --- sight and alerts (RedMan.cpp) ---
    void Subscribe();
    platform::Object* SeenInCone();
    bool ViewedBaby(const Baby& baby, bool detected);
    Baby* NearestViewedBaby(bool detected);
    bool InChasingArea() const;
    bool EngagedWithMe(const Baby& baby) const;
    void CheckForChasingOrAttack();
    void ChaseStep();
    void CheckDetectOtherDead();
    void MovePatrol(const std::vector<platform::Vec3>& points);
    void AttackingStep();
    void OnRedmanDead(platform::Transform* dead);
    void Alert(platform::Vec3 position);
    // --- states (RedManStates.cpp) ---
    void ExitState(MState old);
    void EnterState(MState old);
    void EnterIdleBack();
    void EnterPartolRotate();
    void EnterPatrol();
    void EnterChasing();
    void EnterBrainStorm();
    void EnterQuickPatrol();
    void EnterAttacking();
    void EnterWin();
    void EnterLose();
    void Puzzle();
    void IdleRotate(bool leftFirst);
    void Rotate(platform::Vec3 direction, float rotateSpeed, platform::Callback complete);
    void KillTurns();
    void SetActiveEmotion(bool show, IconType type);
    void HideIcons();
    void FreezeActive(bool active);
    void SetConeColor(bool active);
    void ShowCone(bool shown);
    void Trigger(const char* name);
    void Walk(float speed, platform::Vec3 destination);
    void StopAgent(bool stopped);
    const std::vector<platform::Vec3>& WalkedPoints() const;
    // --- damage (RedManDamage.cpp) ---
    void Attack(Baby& baby);
    void KnockBack(MState old);
    void EnterDead(MState old);
    void ThrowRagdoll(const DamageInfo& info);
    void CountKill(MState old);
    void DropWeapon();
    void LogKillEvent(const char* pattern);
    void ScheduleHitSound(const DamageInfo& info);

    MState state = MState::None;
    MState lastFreezeState = MState::None;
    bool hasCardOpenDoor = false;
    platform::Ref<platform::Object> freezeGo;
    platform::Ref<Baby> target;
    int movePositionIndex = 0;
    std::vector<platform::Vec3> movePoints;
    std::vector<platform::Vec3> moveQuickPoints;
    float attackTime = 0;
    bool quickPatrol = false;
    platform::Vec3 startPos{};
    platform::Quat leftDirection = platform::Quat::identity();
    platform::Quat rightDirection = platform::Quat::identity();
    platform::Sequence idleRotateSequence;
    platform::Vec3 cautionOriginLocalScale = platform::Vec3::one();
    NoticeType noticeType = NoticeType::Sound;
    platform::Vec3 soundPosition{};
    bool brainStormForChasing = false;
    bool firstRotated = false;
    platform::Ref<platform::Transform> attacker;
    platform::TweenHandle hitTween;
    bool hatMan = false;
    DamageType causeOfDeath = DamageType::Normal;
    int index = 0;
    DamageInfo takeDamageInfo;
    bool damageable = true;
    // The cone's answer for this frame's step: the physics does not move within it, so every baby
    // examined in one step gets the same answer from one fan of rays.
    platform::Object* coneSight = nullptr;
    bool coneSightCast = false;
    platform::Subscription allyDead;
    platform::Subscription triggerWin;
    platform::Subscription bossDead;
};

}  // namespace Kivo
