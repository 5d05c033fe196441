#pragma once
// One baby of the squad, or a captive waiting to be freed (isWhite). It walks the navigation mesh with its
// own agent; the squad sets where it goes and asks for its state changes, and the baby decides what a state
// means (agent settings, model or hiding prop, animation trigger), runs to the ship at the finish, and
// takes hits through IDamage: one hit per 0.5 s, the angel ring and armour groups absorbing first.
//
// Its members are spread over files by what they hold: Baby.cpp (creation, per frame, squad operations,
// door cards), BabyStates.cpp (the state machine and its entries), BabyDamage.cpp (hits, armour,
// protection, death). Attacking with a weapon, invisibility, the giant, speed bonuses and skins on the
// model are still to come.

#include <functional>
#include <vector>

#include "level/IDamage.h"
#include "platform/event/Multicast.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Animator;
class Collider;
class NavAgent;
class Object;
class RigidBody;
class Transform;
}  // namespace platform

namespace Kivo {

class DeadBody;
class SkinData;

class Baby : public platform::Behaviour, public IDamage {
public:
    enum class BabyState { Idle, Running, Attack, Dummy, Swim, LookAround, Finish, Dead, Win, Jump };

    // One group of armour pieces, thrown off together by one point of damage.
    struct ArmorGroup {
        std::vector<platform::Ref<platform::RigidBody>> armors;
    };

    static constexpr float ATTACK_ANIMATION_TIME = 0.6f;
    static constexpr float LASTHIT_ATTACK_ANIMATION_TIME = 1.2f;
    // An accepted hit ignores the next ones for this long.
    static constexpr float DamageCooldown = 0.5f;
    // Closer than this to the ship's inside point, the baby is aboard.
    static constexpr float BoardDistance = 0.05f;
    static constexpr int FinishCoins = 50;

    // A squad baby died; the squad hears it before the win judge.
    static inline platform::Multicast<Baby*> OnBlueBabyDead;
    // A baby boarded the ship; same listeners.
    static inline platform::Multicast<Baby*> OnFinish;

    // --- life ---
    void onCreate() override;
    // The first frame: the agent comes on and a squad baby looks around.
    void onStart() override;
    void onFrame() override;

    // --- state machine ---
    BabyState State() const { return state; }
    // Dead and Win are final; from Swim, Dummy is refused, and Idle and Running while still in water.
    void ChangeState(BabyState next, bool switchImmediately = true);
    // The squad's running is over for this baby's attack: back to running, idle or hiding.
    void AttackAnimFinish();
    // The attack animation has played for its length (longer after a finishing blow).
    bool AttackAnimationDone() const;

    // --- IDamage ---
    // Always 1: the real health is Health.
    int GetHealth() override { return 1; }
    int TakeDamage(DamageInfo info) override;
    platform::Transform* Attacker() override { return attacker.get(); }
    void SetAttacker(platform::Transform* value) override;
    bool Attacking() override { return state == BabyState::Attack; }

    // The death: the squad and the win judge hear of it, the baby is Dead and no longer moves.
    void OnDead();
    // Reached the inside of the ship: hidden, then OnFinish.
    void Board();
    // The finish coins and the gem pop; once at the finish line.
    void Bonus();

    // --- squad operations ---
    // The leader's arrow and follower marker.
    void ActiveLeader(bool active);
    // Moves the baby and its agent there at once.
    void Teleport(platform::Vec3 position);
    // A captive joins the squad: it walks, collides and counts as rescued.
    void BecomeBlueBaby(float delay);
    // Wears the level's current skin; an unknown one leaves the model and the dead body as they are.
    void UpdateSkin();

    // --- door cards ---
    // A baby that already holds a card hides the offered one; otherwise it carries it.
    void TakeOpenDoorCard(platform::Object* card);
    // The card opens its door and is gone.
    void SpendOpenDoorCard();
    bool HasCardOpenDoor() const { return static_cast<bool>(OpenDoorCard); }

    // The grass machine's rune.
    void ActiveDriving(bool active);
    // Inside a slowing puddle the agent walks slower.
    void CheckSlow(bool slow);
    void SetArmor(int amount);
    void ActiveAngleArmor();
    // The mini imposter takes over: it stops, grows and is invulnerable for a while.
    void ActiveImposter();
    void DoInvulnerable();
    void DoInvulnerableSlowmotion();

    bool IsMiniImposter() const;
    bool IsWhite() const { return isWhite; }
    bool Invulnerable() const { return invulnerable; }
    bool Driving() const { return driving; }
    bool RunCarefully() const { return runCarefully; }
    float RunSpeed() const { return runSpeed; }
    platform::NavAgent* Agent() const { return agent.get(); }
    // The animated model; null without one.
    platform::Transform* Model() const { return model.get(); }

    int Health = 0;
    int armor = 0;
    int angleArmor = 0;
    float damageableCooldown = 0;
    float attackAnimationTime = 10;
    bool isLastHit = false;
    bool invulnerable = false;
    bool invisible = false;
    bool driving = false;
    float startRunSpeed = 0;
    float startSwimSpeed = 0;
    float originAgentRadius = 0;
    platform::Ref<platform::Object> OpenDoorCard;

    // Editor-set.
    int healthMax = 1;
    bool isWhite = false;  // a captive not yet freed
    float swimSpeed = 3.0f;
    float runSpeed = 2.8f;
    float swimAgentRadius = 1.0f;
    float slowAreaXSpeed = 0.5f;
    float carefullyRange = 2.0f;
    std::vector<ArmorGroup> armorLists;
    platform::Ref<platform::NavAgent> agent;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::Collider> collider;  // the body
    platform::Ref<platform::Transform> model;
    platform::Ref<platform::Object> dummyObject;  // the hiding prop
    platform::Ref<platform::Object> arrowGo;
    platform::Ref<platform::Object> follower2;
    platform::Ref<platform::Object> animationGem;
    platform::Ref<platform::Object> deadPartricleFx;
    platform::Ref<platform::Object> beo;  // the swim ring
    platform::Ref<platform::Object> angleRing;
    platform::Ref<platform::Object> miniImposterAppearFx;
    platform::Ref<platform::Transform> cardOpenDoorHolder;
    platform::Ref<DeadBody> deadGo;

private:
    // --- states (BabyStates.cpp) ---
    bool Refuses(BabyState next) const;
    void Enter();
    void EnterIdle();
    void EnterRunning();
    void EnterFinish();
    void EnterWin();
    void ApplyDummyState();
    void ActiveSwim(bool active);
    bool AgentReady() const;
    void ShowModel(bool shown);
    void RunAgent(float speed, float angularSpeed);
    void Trigger(const char* name);
    void RefreshRunAnimation();
    void FinishStep();
    void SwimStep(platform::Vec3 position);
    void UpdateRunCarefully(platform::Vec3 position);
    // --- damage (BabyDamage.cpp) ---
    bool IgnoresHits() const;
    int AbsorbByAngelRing(int damage);
    // The damage left after the armour; sets `absorbed` when the armour took it all.
    int AbsorbByArmor(int damage, bool& absorbed);
    void ThrowOffArmor(std::size_t groups);
    void Die(const DamageInfo& info);
    void ShowDeathSplash();
    // Untouchable for two seconds of game time; atEnd runs when it ends.
    void Protect(std::function<void()> atEnd);

    static bool InWater(platform::Vec3 position);
    static void Show(const platform::Ref<platform::Object>& object, bool shown);

    BabyState state = BabyState::Idle;
    bool runCarefully = false;
    bool finishBonusGiven = false;
    // Joined as a freed captive: its death takes one off the rescue count.
    bool rescued = false;
    platform::Vec3 lastPostition{};
    platform::Ref<platform::Transform> attacker;
};

}  // namespace Kivo
