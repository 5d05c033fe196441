#pragma once
// The large enemy of boss levels, and the lesser and bonus bosses made of the same component. It stands
// in its arena sweeping its view cone, attacks a baby it sees through the strategy of its kind (a fan of
// bullets, a thrown bomb, a boomerang), sheds an armour piece and staggers back at every hit it accepts,
// then walks to its next position. It accepts hits only while sweeping or attacking, one a frame. The
// real boss's death wins the level 2 s later; the bonus boss bursts coins at every hit.
//
// Its members are spread over files by what they hold: Boss.cpp (creation, states, per frame, sight,
// sweep, fan, footsteps), BossDamage.cpp (hits, armour and death).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level/DamageInfo.h"
#include "level/IDamage.h"
#include "platform/assets/EnumNames.h"
#include "platform/event/Multicast.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace platform {
class Animator;
class Collider;
class NavAgent;
class Object;
class RigidBody;
class Transform;
}  // namespace platform

namespace Kivo {

class ArcView;
class Baby;
class Boomerang;
class BossAttack;
class Bullet;
class ColorFade;
class DeadBody;
class GamePath;
class HealthBar;
class SkinData;

class Boss : public platform::Behaviour, public IDamage {
public:
    enum class BossType { Gun = 0, Boom = 1, Boomerang = 2, Bonus = 3 };
    enum class State : std::int32_t { None = 0, Idle = 1, Hit = 2, Attack = 3, Move = 4, Dead = 5, Win = 6 };

    static constexpr float DELAY_WIN_DURATION = 2.0f;
    static constexpr int RedmanValue = 5;
    static constexpr float soundDistance = 7.0f;
    // A boomerang path holds three positions for each of the three health bands.
    static constexpr std::size_t BoomerangPointCount = 9;

    // Raised 2 s after a real boss died, once the level has been advanced and won.
    static inline platform::Multicast<> OnDead;
    // Every hit any boss accepts.
    static inline platform::Multicast<Boss*> OnTakeDamage;

    // --- life ---
    // Paths, health, facing and the attack kind; a boomerang boss without its 9 points stops here.
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    // Footsteps while walking.
    void onPhysicsStep() override;

    // --- states ---
    // Dead is final; a request for the current state changes nothing.
    void ChangeState(State next);
    State CurrentState() const { return state; }
    // The gun strategy's fan of bullets across the cone.
    void Shoot();

    // --- IDamage ---
    int GetHealth() override { return health; }
    // Only in Idle or Attack, with the collider on, and once a frame; the health left.
    int TakeDamage(DamageInfo info) override;
    platform::Transform* Attacker() override { return attacker.get(); }
    void SetAttacker(platform::Transform* value) override;
    bool Attacking() override { return state == State::Attack; }

    // The ragdoll's root part, for the weapons' death effects.
    platform::Object* DeadGo() const;
    bool IsBoss() const { return isBoss; }
    int Health() const { return health; }
    bool CallRocket() const { return callRocket; }
    // The cone's radius.
    float AttackRange() const;
    const std::string& AppearSound() const { return appearSound; }
    Kivo::BossAttack* CurrentAttack() const { return bossAttack.get(); }
    Baby* Target() const { return target.get(); }
    // Where the current or last walk goes.
    platform::Vec3 MoveDestination() const { return moveDestination; }
    const std::vector<platform::Vec3>& MovePositions() const { return movePositions; }
    const std::vector<platform::Vec3>& BoomerangePoints() const { return boomerangePoints; }

    // Editor-set.
    BossType bossType = BossType::Gun;
    bool isBoss = true;  // the level's real boss: its death wins the level
    int MaxHealth = 5;
    float ROTATE_ANGLE = 180.0f;
    float idleRotateDelayDuration = 2.0f;
    float rotateTime = 2.0f;
    float delayFirstAttackTime = 0.5f;
    float attackDuration = 1.4f;
    float hitDuration = 1.0f;
    int shootNumber = 5;
    platform::Ref<Bullet> bulletTemplate;
    std::vector<platform::Ref<platform::Object>> guns;
    int gunIndex = 0;
    platform::Ref<platform::Object> handBomb;
    platform::Ref<Kivo::Boomerang> boomerang;
    platform::Ref<Kivo::BossAttack> bossAttackGun;
    platform::Ref<Kivo::BossAttack> bossAttackBoom;
    platform::Ref<Kivo::BossAttack> bossAttackBoomerang;
    std::vector<platform::Ref<platform::RigidBody>> armors;  // index 0 falls last
    bool callRocket = false;
    platform::Ref<GamePath> movePath;
    platform::Ref<GamePath> boomerangePath;
    std::string shootSound;
    std::string appearSound;
    std::shared_ptr<SkinData> skinData;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::NavAgent> agent;
    platform::Ref<ArcView> arcView;
    platform::Ref<platform::Collider> collider;
    platform::Ref<ColorFade> colorFade;
    platform::Ref<Kivo::HealthBar> healthBar;
    platform::Ref<DeadBody> deadGo;

private:
    // --- states (Boss.cpp) ---
    void ChooseAttackKind();
    void Enter(State entered);
    void EnterIdle();
    void EnterHit();
    void EnterAttack();
    void EnterMove();
    void EnterWin();
    void AttackStep();
    void DoAttack(Baby* baby);
    platform::Vec3 NextDestination();
    void IdleStep();
    void HitStep(float dt);
    void AttackingStep(float dt);
    void MoveStep();
    // --- sight ---
    Baby* FirstSeenBaby(bool consitDummy) const;
    bool ViewedBaby(const Baby& baby, const platform::Object* inCone, bool consitDummy) const;
    void LookAtFlat(platform::Vec3 point);
    void FaceFlat(platform::Vec3 direction);
    // --- sweep ---
    platform::Routine Sweep();
    platform::TweenHandle TurnTo(bool right, float seconds);
    // --- damage and death (BossDamage.cpp) ---
    void ThrowArmor();
    void Die();
    void BurstAndCount();
    // --- parts ---
    // Its agent is on the navigation mesh.
    bool Walks() const;
    void Trigger(const char* name) const;
    void ShowCone(bool shown) const;
    void ShowHealthBar(bool shown) const;
    void EnableCollider(bool on) const;
    void ShowBoomerang(bool shown) const;

    State state = State::None;
    int health = 0;
    std::vector<platform::Vec3> movePositions;
    std::vector<platform::Vec3> boomerangePoints;
    int posIndex = 0;
    bool moveByAttack = false;
    platform::Vec3 moveDestination{};
    platform::Quat leftDirection;
    platform::Quat rightDirection;
    bool rotateRight = true;
    float attackTime = 0;
    float hitTime = 0;
    platform::Vec3 startForward = platform::Vec3::forward();
    platform::Ref<Kivo::BossAttack> bossAttack;
    platform::Ref<Baby> target;
    platform::Vec3 hitDirection{};
    DamageInfo damageInfo;
    bool firstAttackDone = false;
    bool damageable = true;
    platform::Ref<platform::Transform> attacker;
    platform::Vec3 lastTrackPosition{};
    float walkVelocity = 0.02f;
    float startWalkTime = 0;
    float rate = 0.3f;
};

MEADOWRAID_ENUM(Boss::BossType, {"Gun", Boss::BossType::Gun}, {"Boom", Boss::BossType::Boom},
                {"Boomerang", Boss::BossType::Boomerang}, {"Bonus", Boss::BossType::Bonus})

}  // namespace Kivo
