#pragma once
// One baby of the squad, or a captive waiting to be freed (isWhite). It walks the navigation mesh with its
// own agent; the squad sets where it goes and asks for its state changes, and the baby decides what a state
// means (agent settings, model or hiding prop, animation trigger), runs to the ship at the finish, and
// takes hits through IDamage: one hit per 0.5 s, the angel ring and armour groups absorbing first.
//
// Its members are spread over files by what they hold: Baby.cpp (creation, per frame, squad operations,
// door cards), BabyStates.cpp (the state machine and its entries), BabyAttack.cpp (the attack and its
// weapon), BabyDamage.cpp (hits, armour, protection, death, hearts), BabyPowerups.cpp (speed bonuses,
// invisibility, the giant). Skins on the model are still to come.

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/SpeedupRune.h"
#include "level/IDamage.h"
#include "platform/event/Multicast.h"
#include "platform/event/Subscription.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Animator;
class Collider;
class Material;
class NavAgent;
class Object;
class RigidBody;
class Sprite;
class Transform;
}  // namespace platform

namespace Kivo {

class BabyAttackCollider;
class DeadBody;
class SkinData;
class Weapon;
class WeaponController;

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

    // A strike's dash runs past its target's guard this long before the agent avoids again.
    static constexpr float DashSeconds = 0.35f;
    // The layer of see-through barriers: an attack toward an enemy behind one is not started.
    static constexpr int AttackBlockerLayer = 30;

    // --- life ---
    void onCreate() override;
    // The first frame: the weapon is readied, the agent comes on and a squad baby looks around.
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    // --- state machine ---
    BabyState State() const { return state; }
    // Dead and Win are final; from Swim, Dummy is refused, and Idle and Running while still in water.
    void ChangeState(BabyState next, bool switchImmediately = true);
    // The squad's running is over for this baby's attack: back to running, idle or hiding.
    void AttackAnimFinish();
    // The attack animation has played for its length (longer after a finishing blow).
    bool AttackAnimationDone() const;
    // After invisibility or the giant: a squad that is not running hides again.
    void CheckDummy();

    // --- attack (BabyAttack.cpp) ---
    // The attack collider offers a target; the baby attacks it unless something forbids it.
    void CollisionEnemy(IDamage* damageable, platform::Object* target);
    // A melee strike runs at its target, through the other agents for a moment.
    void DashAttackMove(platform::Object* enemy);
    // The held weapon; null when none could be mounted.
    Weapon* HeldWeapon() const;
    Kivo::WeaponController* WeaponController() const { return weaponController.get(); }
    BabyAttackCollider* AttackCollider() const { return attackCollider.get(); }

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
    void EnableAgent();
    // The agent goes off; the baby moves to the position and scales to `scale` over `duration`, then
    // `callback` runs.
    void ScaleAndMoveToPortal(float scale, platform::Vec3 position, float duration,
                              std::function<void()> callback);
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

    // --- power-ups (BabyPowerups.cpp) ---
    // Both speeds grow by the bonus; only shoes smoke.
    void BonusSpeed(float bonusSpeed, SpeedupRune::SpeedUpType type);
    void StopBonusSpeed(float bonusSpeed);
    void SetInvisible();
    // Blinks back into sight; 3.6 s later (real time) the guards see it again.
    void SetVisible();
    void ActiveGiant();
    void DeactiveGiant();
    // False, with the held weapon kept, when the weapon cannot be mounted.
    bool SetWeapon(std::string_view weaponName);
    // The master card opens any door.
    void StartWithKeyMaster();
    // The dormant heart display: the hearts show for 2 s, then fade away.
    void InitHero(int health);
    // Every heart full and white again.
    void StopHealthAnim();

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
    bool Invisible() const { return invisible; }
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
    // The target of the current attack.
    platform::Ref<platform::Object> Enemy;
    // Flat unit direction of the last dash.
    platform::Vec3 AttackDirection{};

    // Editor-set.
    int healthMax = 1;
    bool isWhite = false;  // a captive not yet freed
    float swimSpeed = 3.0f;
    float runSpeed = 2.8f;
    float swimAgentRadius = 1.0f;
    float slowAreaXSpeed = 0.5f;
    float carefullyRange = 2.0f;
    platform::Color invuColor = platform::Color::white();  // the flash while untouchable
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
    platform::Ref<BabyAttackCollider> attackCollider;
    platform::Ref<platform::Object> weaponHolder;
    platform::Ref<platform::Object> keyMaster;
    platform::Ref<platform::Object> fxSmoke;  // the speed smoke
    platform::Ref<platform::Object> electricFx;
    platform::Ref<platform::Object> invisibleFx;
    platform::Ref<platform::Object> equipEffect;
    platform::Ref<platform::Transform> hearts;  // one sprite renderer per heart below it
    std::shared_ptr<platform::Sprite> heartBgSprite;
    std::shared_ptr<platform::Sprite> heartSprite;

private:
    // --- states (BabyStates.cpp) ---
    bool Refuses(BabyState next) const;
    void Enter(BabyState previous);
    void EnterAttack(BabyState previous);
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
    void ShowHearts();
    void EnableTargetSearch();
    // --- attack (BabyAttack.cpp) ---
    bool IsLeader() const;
    void FaceEnemy();
    bool AttackBlocked(const platform::Object& target, float range) const;
    // --- power-ups (BabyPowerups.cpp) ---
    // The start speeds again, the agent's included.
    void RestoreSpeeds();
    void SetModelAlpha(float alpha);
    // The model's own materials, one per slot of every renderer under it.
    std::vector<std::shared_ptr<platform::Material>> ModelMaterials() const;
    // The model flashes toward invuColor until StopFlash gives it back the colours it had.
    void StartFlash();
    void StopFlash();
    // The agent takes the current run speed.
    void ApplyRunSpeed();

    static bool InWater(platform::Vec3 position);
    static void Show(const platform::Ref<platform::Object>& object, bool shown);

    BabyState state = BabyState::Idle;
    bool runCarefully = false;
    bool finishBonusGiven = false;
    // Joined as a freed captive: its death takes one off the rescue count.
    bool rescued = false;
    platform::Vec3 lastPostition{};
    platform::Vec3 originalScale{1, 1, 1};
    platform::Ref<platform::Transform> attacker;
    platform::Ref<Kivo::WeaponController> weaponController;
    platform::Subscription bossDead;
    // The colours the model had when the flash began; empty while it does not flash.
    std::vector<std::pair<std::shared_ptr<platform::Material>, platform::Color>> flashColors;
};

}  // namespace Kivo
