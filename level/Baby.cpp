/*
 * Runs one baby's life from creation to boarding the ship. onCreate puts its parts in their
 * starting look, onStart separates a waiting captive from a squad member, and onFrame then works
 * by state: it ends strikes whose animation has run out, swaps running and swimming at the water's
 * edge, and handles the finish line and the ship. The squad operations between them change the
 * same shared fields, above all state, runSpeed and the agent. Level, group, gameplay and sound
 * are looked up at the moment of use and tested for null, so an absent one skips its effect.
 */
#include "level/Baby.h"

#include "combat/Boss.h"
#include "combat/GiantRune.h"
#include "combat/InvisibleRune.h"
#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "core/Config.h"
#include "core/SoundManager.h"
#include "level/BabyAttackCollider.h"
#include "level/BabyGroup.h"
#include "level/DeadBody.h"
#include "level/Field.h"
#include "level/Finish.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "level/Ship.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Vec2.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Sprite.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

// The mini imposter is the baby shrunk below this.
constexpr float kMiniImposterScale = 0.15f;
// A swimmer that moved more than this since the last frame splashes.
constexpr float kSwimSoundStep = 0.01f;
constexpr float kDrivingSpeedFactor = 1.2f;
// A freed captive takes up the squad's run this much later (real time).
constexpr float kJoinRunDelay = 0.1f;
// The door's sound follows the card's by this much (real time).
constexpr float kDoorOpenSoundDelay = 0.55f;
// Above this squared speed a baby leaving the grass machine counts as moving.
constexpr float kMovingSpeedSquared = 0.01f;

// Null without a Gameplay as well as without a level, so callers test one pointer for both cases.
Level* CurrentLevel() {
    Gameplay* gameplay = Gameplay::Instance.get();
    return gameplay ? gameplay->Level() : nullptr;
}

}  // namespace

void Baby::onCreate() {
    weaponController = platform::Ref<Kivo::WeaponController>(getComponent<Kivo::WeaponController>());
    Health = healthMax;
    for (const auto* hidden :
         {&miniImposterAppearFx, &deadPartricleFx, &follower2, &arrowGo, &animationGem, &beo, &fxSmoke})
        Show(*hidden, false);
    if (DeadBody* body = deadGo.get()) body->object().setActive(false);
    if (BabyAttackCollider* search = attackCollider.get()) search->object().setActive(true);
    if (!isWhite) Show(weaponHolder, true);
    if (platform::NavAgent* navigation = agent.get()) originAgentRadius = navigation->radius();
    // Taken before any power-up changes the speeds. ActiveDriving computes from this value and
    // returns to it, so capturing it later would make a boosted speed the base.
    startRunSpeed = runSpeed;
    startSwimSpeed = swimSpeed;
    // The handler keeps a Ref and tests it rather than capturing this, and onDestroy drops the
    // subscription, so a boss death does not reach a baby that is gone.
    bossDead = Boss::OnDead.subscribe([self = platform::Ref<Baby>(this)] {
        if (Baby* baby = self.get()) baby->ChangeState(BabyState::Win);
    });
    if (BabyAttackCollider* search = attackCollider.get()) {
        search->Init([this](IDamage* damageable, platform::Object* target) { CollisionEnemy(damageable, target); },
                     this);
        // Only the component goes off; its object stays active. BecomeBlueBaby switches the
        // component on when the captive is freed.
        if (isWhite) search->setEnabled(false);
    }
    // Armour pieces start hidden whatever the scene shows; SetArmor brings groups back from the
    // front of the list.
    for (const ArmorGroup& group : armorLists)
        for (const auto& piece : group.armors)
            if (piece) piece->object().setActive(false);
}

// A captive keeps its target search off until it joins.
void Baby::onStart() {
    // Done for captives too: BecomeBlueBaby shows the weapon but does not call Init, so the weapon
    // must be tied to its owner here.
    if (Weapon* weapon = HeldWeapon()) weapon->Init(this);
    UpdateSkin();
    if (!isWhite && agent) agent->setEnabled(true);
    // A captive leaves before the first ChangeState and without its agent being enabled, so it
    // just waves in place.
    if (isWhite) {
        Trigger("Wave");
        object().setName("WhiteBaby");
        return;
    }
    ChangeState(BabyState::LookAround);
    if (BabyAttackCollider* search = attackCollider.get()) search->setEnabled(true);
}

void Baby::onDestroy() {
    bossDead.reset();
}

void Baby::onFrame() {
    // Counts in every state, even Dead, because CollisionEnemy also uses it as the pause between
    // strikes. It starts at 10, above both animation lengths, so the first strike need not wait.
    attackAnimationTime += platform::Time::frameTime();
    if (state == BabyState::Dead) return;
    const platform::Vec3 position = transform().position();
    UpdateRunCarefully(position);
    switch (state) {
        case BabyState::Running:
            // Water is tested before the sound, so the frame that enters it plays no running step.
            if (InWater(position)) {
                ChangeState(BabyState::Swim);
            } else if (SoundManager* sound = SoundManager::Instance()) {
                sound->DoRunSFX();
            }
            break;
        case BabyState::Attack:
            if (AttackAnimationDone()) AttackAnimFinish();
            break;
        case BabyState::Swim:
            SwimStep(position);
            break;
        case BabyState::Finish:
            FinishStep();
            break;
        default:
            break;
    }
    // Counts down by smoothed frame time and may stop slightly below zero. From 0.5 with frames of
    // 0.02 s it runs out after about 25 frames.
    if (damageableCooldown > 0) damageableCooldown -= platform::Time::smoothedFrameTime();
}

// A guard close by makes the baby run carefully.
void Baby::UpdateRunCarefully(platform::Vec3 position) {
    const Level* level = CurrentLevel();
    bool near = false;
    // Squared distances are compared to spare a root per enemy: the default range of 2 becomes 4.
    // Height counts too, so a guard well above or below may be out of range.
    const float rangeSquared = carefullyRange * carefullyRange;
    if (level)
        for (const platform::Ref<platform::Transform>& enemy : level->LivingEnemies())
            if (enemy && (enemy->position() - position).sqrMagnitude() < rangeSquared) {
                near = true;
                break;
            }
    // Goes on only when the answer flips; otherwise the run animation would be asked for again on
    // each frame. Outside Running just the flag is kept.
    if (near == runCarefully) return;
    runCarefully = near;
    if (state == BabyState::Running) RefreshRunAnimation();
}

void Baby::SwimStep(platform::Vec3 position) {
    if (!InWater(position)) {
        ChangeState(BabyState::Running);
        return;
    }
    // The threshold is per frame, not per second: with frames of 0.02 s, 0.01 stands for 0.5 units
    // per second, while swimming at the default speed of 3 moves about 0.06.
    if ((position - lastPostition).magnitude() > kSwimSoundStep)
        if (SoundManager* sound = SoundManager::Instance()) sound->DoSwimSFX();
    lastPostition = position;
}

void Baby::FinishStep() {
    Gameplay* gameplay = Gameplay::Instance.get();
    const Level* level = CurrentLevel();
    const Field* field = level ? level->Field() : nullptr;
    const Kivo::Finish* finish = field ? field->Finish() : nullptr;
    const platform::Vec3 position = transform().position();
    const bool gemShown = animationGem && animationGem->activeSelf();
    // The flag is set before Bonus runs and is what makes the payment single when there is no gem
    // object, since gemShown then stays false.
    if (finish && !gemShown && !finishBonusGiven && position.z >= finish->FinishPos().z) {
        finishBonusGiven = true;
        Bonus();
    }
    const Kivo::Ship* ship = gameplay ? gameplay->Ship() : nullptr;
    if (!ship) return;
    const platform::Vec3 inside = ship->PosInside();
    // Height is left out, so a ship floor above or below the baby does not prevent boarding.
    // Offsets of 0.03 in x and 0.03 in z give about 0.042, under 0.05, and the baby boards.
    const platform::Vec2 flat{inside.x - position.x, inside.z - position.z};
    if (flat.magnitude() < BoardDistance) Board();
}

void Baby::Board() {
    // Hidden before the event is raised, so listeners already find the baby inactive.
    object().setActive(false);
    OnFinish.raise(this);
}

void Baby::Bonus() {
    if (animationGem) {
        // The gem moves under the gameplay object because Board deactivates the baby, which would
        // hide a gem still below it.
        if (Gameplay* gameplay = Gameplay::Instance.get())
            animationGem->transform().setParent(&gameplay->transform());
        animationGem->setActive(true);
    }
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->EarnCoin(FinishCoins);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("gem01");
}

// In slow motion the baby holds its strike pose; the check repeats next frame.
void Baby::AttackAnimFinish() {
    // EnterAttack turned this off for the length of the strike. It comes back on before the state
    // is chosen, so the search works again even while slow motion keeps the baby in Attack.
    if (BabyAttackCollider* search = attackCollider.get()) search->enable = true;
    const BabyGroup* group = BabyGroup::Instance.get();
    const Gameplay* gameplay = Gameplay::Instance.get();
    // The order of the cases matters: a running squad wins over the runes, and hiding is the last
    // choice. Without a Gameplay the baby hides, as if there were no slow motion.
    if (group && group->IsRunning()) {
        ChangeState(BabyState::Running);
    } else if (InvisibleRune::IsActive || GiantRune::IsActive || Config::RemoveDummy()) {
        ChangeState(BabyState::Idle);
    } else if (!gameplay || !gameplay->Slowing()) {
        ChangeState(BabyState::Dummy);
    }
}

void Baby::CheckDummy() {
    if (state == BabyState::Running) RefreshRunAnimation();
    const BabyGroup* group = BabyGroup::Instance.get();
    const bool standing = state == BabyState::Idle || state == BabyState::LookAround;
    // A standing baby hides even while the squad runs. With the squad running, one that is itself
    // running only has its animation refreshed, and one in mid-strike is left alone.
    if (standing || !group || !group->IsRunning())
        ChangeState(Config::RemoveDummy() ? BabyState::Idle : BabyState::Dummy);
}

bool Baby::AttackAnimationDone() const {
    // isLastHit keeps its value until the next strike begins, so after a finishing blow the wait
    // before a new strike is also 1.2 s instead of 0.6 s.
    return attackAnimationTime > (isLastHit ? LASTHIT_ATTACK_ANIMATION_TIME : ATTACK_ANIMATION_TIME);
}

void Baby::ActiveLeader(bool active) {
    Show(arrowGo, active);
    Show(follower2, active);
}

void Baby::Teleport(platform::Vec3 position) {
    transform().setPosition(position);
    // The agent holds its own place on the mesh, so it is moved along with the transform. A
    // disabled agent is passed over and only the transform moves.
    if (agent && agent->isActiveAndEnabled()) agent->warp(position);
}

void Baby::EnableAgent() {
    if (agent) agent->setEnabled(true);
}

void Baby::ScaleAndMoveToPortal(float scale, platform::Vec3 position, float duration,
                                std::function<void()> callback) {
    // Off first, or the agent and the tween would both drive the position. It stays off
    // afterwards; EnableAgent brings it back.
    if (agent) agent->setEnabled(false);
    const platform::Ref<platform::Transform> self(&transform());
    platform::tween::move(self, position, duration);
    platform::tween::scaleTo(self, scale, duration).onComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

// The delay is not used: the captive joins at once.
void Baby::BecomeBlueBaby(float /*delay*/) {
    // From here on this makes up for what onCreate and onStart withheld from a captive: agent,
    // target search and visible weapon.
    if (agent) agent->setEnabled(true);
    isWhite = false;
    rescued = true;
    const Level* level = CurrentLevel();
    if (Field* field = level ? level->Field() : nullptr) transform().setParent(&field->transform(), true);
    UpdateSkin();
    if (collider) collider->setEnabled(true);
    if (BabyAttackCollider* search = attackCollider.get()) {
        search->object().setActive(true);
        search->setEnabled(true);
    }
    Show(weaponHolder, true);
    Gameplay* gameplay = Gameplay::Instance.get();
    if (gameplay) gameplay->AddARescueBaby();
    // The newcomer receives the group's current bonus rate here while RewardSpeedUp is set. Type
    // None keeps the smoke of the shoes away.
    if (const BabyGroup* group = BabyGroup::Instance.get(); group && group->RewardSpeedUp)
        BonusSpeed(group->BonusSpeedRate, SpeedupRune::SpeedUpType::None);
    platform::tween::delayedCall(kJoinRunDelay, [self = platform::Ref<Baby>(this)] {
        if (Baby* baby = self.get()) baby->RefreshRunAnimation();
    }).link(platform::Ref<Baby>(this));
}

void Baby::TakeOpenDoorCard(platform::Object* card) {
    if (!card) return;
    // One card at a time: a second is hidden, not destroyed, and the held one stays.
    if (HasCardOpenDoor()) {
        card->setActive(false);
        return;
    }
    platform::Transform* holder = cardOpenDoorHolder ? cardOpenDoorHolder.get() : &transform();
    card->transform().setParent(holder, false);
    card->transform().setLocalPosition(platform::Vec3::zero());
    OpenDoorCard = platform::Ref<platform::Object>(card);
}

void Baby::SpendOpenDoorCard() {
    platform::Object* card = OpenDoorCard.get();
    if (!card) return;
    card->setActive(false);
    platform::destroy(card);
    // Emptied so that HasCardOpenDoor turns false and the next card can be picked up.
    OpenDoorCard = {};
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("card use");
    // Captures nothing of the baby, so the door is heard even if the baby is gone by then.
    platform::tween::delayedCall(kDoorOpenSoundDelay, [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("door open");
    });
}

// While driving the grass machine the baby is faster, takes no hits and does not attack.
void Baby::ActiveDriving(bool active) {
    driving = active;
    if (active) {
        // Computed from startRunSpeed, so activating twice does not add up: the default 2.8 gives
        // 3.36 both times, not 4.03.
        runSpeed = kDrivingSpeedFactor * startRunSpeed;
        Trigger("Idle");
        return;
    }
    runSpeed = startRunSpeed;
    // The limit of 0.01 is a squared speed, so it means 0.1 units per second. A drift of 0.05
    // squares to 0.0025 and counts as standing.
    const bool moving = agent && agent->velocity().sqrMagnitude() > kMovingSpeedSquared;
    if (moving) {
        ChangeState(BabyState::Running);
        // Driving showed the idle animation without leaving the current state, so a baby that was
        // in Running all along needs its run animation asked for explicitly.
        RefreshRunAnimation();
    } else {
        Trigger("Idle");
        ChangeState(BabyState::Idle);
    }
}

void Baby::CheckSlow(bool slow) {
    // Only the agent's speed changes, 2.8 to 1.4 with the defaults. runSpeed stays untouched, so
    // leaving the puddle restores it exactly.
    if (agent) agent->setSpeed(slow ? runSpeed * slowAreaXSpeed : runSpeed);
}

void Baby::SetArmor(int amount) {
    armor = amount;
    // The index is cast to int because a negative amount compared as unsigned would be huge and
    // show every group. An amount of 5 with 3 groups shows all 3 while armor is still 5. Groups
    // beyond the amount are not hidden here.
    for (std::size_t i = 0; i < armorLists.size() && static_cast<int>(i) < amount; ++i)
        for (const auto& piece : armorLists[i].armors)
            if (piece) piece->object().setActive(true);
}

void Baby::ActiveAngleArmor() {
    angleArmor = 1;
    Show(angleRing, true);
}

bool Baby::IsMiniImposter() const {
    // Read from the scale, with no flag of its own: once x reaches 0.15 the baby no longer counts
    // as mini.
    return transform().localScale().x < kMiniImposterScale;
}

bool Baby::InWater(platform::Vec3 position) {
    const Level* level = CurrentLevel();
    // Without a level everything is dry land, so a swimmer goes back to Running.
    return level && level->InWater(position);
}

void Baby::Show(const platform::Ref<platform::Object>& object, bool shown) {
    if (platform::Object* target = object.get()) target->setActive(shown);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Baby::ArmorGroup, "Baby.ArmorGroup") {
    type.field("armors", &Kivo::Baby::ArmorGroup::armors);
}

// Binds the header's editor-set members to their names. Running values such as Health are left
// out, since onCreate derives Health from healthMax. A new editor-set member needs its own line
// here.
MEADOWRAID_TYPE(Kivo::Baby, "Baby") {
    type.field("healthMax", &Kivo::Baby::healthMax);
    type.field("isWhite", &Kivo::Baby::isWhite);
    type.field("swimSpeed", &Kivo::Baby::swimSpeed);
    type.field("runSpeed", &Kivo::Baby::runSpeed);
    type.field("swimAgentRadius", &Kivo::Baby::swimAgentRadius);
    type.field("slowAreaXSpeed", &Kivo::Baby::slowAreaXSpeed);
    type.field("invuColor", &Kivo::Baby::invuColor);
    type.field("carefullyRange", &Kivo::Baby::carefullyRange);
    type.field("armorLists", &Kivo::Baby::armorLists);
    type.field("agent", &Kivo::Baby::agent);
    type.field("animator", &Kivo::Baby::animator);
    type.field("collider", &Kivo::Baby::collider);
    type.field("model", &Kivo::Baby::model);
    type.field("dummyObject", &Kivo::Baby::dummyObject);
    type.field("arrowGo", &Kivo::Baby::arrowGo);
    type.field("follower2", &Kivo::Baby::follower2);
    type.field("animationGem", &Kivo::Baby::animationGem);
    type.field("deadPartricleFx", &Kivo::Baby::deadPartricleFx);
    type.field("beo", &Kivo::Baby::beo);
    type.field("angleRing", &Kivo::Baby::angleRing);
    type.field("miniImposterAppearFx", &Kivo::Baby::miniImposterAppearFx);
    type.field("cardOpenDoorHolder", &Kivo::Baby::cardOpenDoorHolder);
    type.field("deadGo", &Kivo::Baby::deadGo);
    type.field("attackCollider", &Kivo::Baby::attackCollider);
    type.field("weaponHolder", &Kivo::Baby::weaponHolder);
    type.field("keyMaster", &Kivo::Baby::keyMaster);
    type.field("fxSmoke", &Kivo::Baby::fxSmoke);
    type.field("electricFx", &Kivo::Baby::electricFx);
    type.field("invisibleFx", &Kivo::Baby::invisibleFx);
    type.field("equipEffect", &Kivo::Baby::equipEffect);
    type.field("hearts", &Kivo::Baby::hearts);
    type.field("heartBgSprite", &Kivo::Baby::heartBgSprite);
    type.field("heartSprite", &Kivo::Baby::heartSprite);
}
