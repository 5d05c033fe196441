// The guard's life: creation, its per-frame step, what it sees and what alerts it.
#include "combat/RedMan.h"

#include <algorithm>

#include "combat/ArcView.h"
#include "combat/Boss.h"
#include "combat/GiantRune.h"
#include "combat/InvisibleRune.h"
#include "core/ExtensionMethods.h"
#include "core/Utils.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/DeadBody.h"
#include "level/GamePath.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "level/NavmeshUtil.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/routine/Routine.h"
#include "platform/time/Time.h"

namespace Kivo {
namespace {

constexpr int kCorpseLayer = 23;
constexpr int kBarrierLayer = 30;
constexpr float kWaypointReached = 0.01f;
constexpr float kPostReached = 0.1f;
constexpr float kSlowMoveSeconds = 1.0f;
// A dropped hat lies with the loose debris.
constexpr int kHatLayer = 27;

BabyGroup* Squad() {
    return BabyGroup::Instance.get();
}

}  // namespace

void RedMan::OnAllyDead(platform::Transform* dead) {
    if (!OnDead.empty()) OnDead.raise(dead);
}

// The post is where the level put the guard, even for a revive that comes before its first frame.
void RedMan::onCreate() {
    startPos = transform().position();
    if (!freezeGoTemplate) return;
    platform::Object* copy = platform::instantiate(freezeGoTemplate, &object());
    copy->transform().setLocalPosition(platform::Vec3::zero());
    freezeGo = copy;
}

// The order matters at the end: movePoints must be filled before InitActivity, which copies it
// when there is no quick path. On a bonus level InitActivity is not called here, so the guard gets
// no starting state, hat or health bar setting from this method.
void RedMan::onStart() {
    if (freezeGo) freezeGo->setActive(false);
    if (deadGo) deadGo->object().setActive(false);
    index = RedmanCount++;
    if (cautionIcon) cautionOriginLocalScale = cautionIcon->transform().localScale();
    hasCardOpenDoor = cardOpenDoor && cardOpenDoor->activeSelf();
    const float cone = arcView ? arcView->angle : 0.0f;
    // The cone's own width is taken off the turn so that its edges stay within angleRotate: with
    // 90 and a cone of 30, the guard turns 30 degrees to either side and the cone's edge reaches
    // 45, half of 90.
    const float half = (angleRotate - cone) / 2.0f;
    const platform::Quat rotation = transform().rotation();
    leftDirection = platform::Quat::angleAxis(-half, platform::Vec3::up()) * rotation;
    rightDirection = platform::Quat::angleAxis(half, platform::Vec3::up()) * rotation;
    // A post guard has no patrol of its own; it stands where it was put when an alert sends it walking.
    movePoints = patrolPath ? patrolPath->GetPathPoints(transform())
                            : std::vector<platform::Vec3>{transform().position()};
    HideIcons();
    Subscribe();
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Kivo::Level* level = gameplay ? gameplay->Level() : nullptr;
    if (!(level && level->Bonus())) InitActivity();
}

// The callbacks hold a reference that is checked on use, because the events do not belong to this
// guard and may be raised after it is gone. The handles are kept so that onDestroy can
// unsubscribe.
void RedMan::Subscribe() {
    platform::Ref<RedMan> self(this);
    allyDead = OnDead.subscribe([self](platform::Transform* dead) {
        if (RedMan* guard = self.get()) guard->OnRedmanDead(dead);
    });
    triggerWin = BabyGroup::OnTriggerWin.subscribe([self] {
        if (RedMan* guard = self.get()) guard->OnPlayerWin();
    });
    bossDead = Boss::OnDead.subscribe([self] {
        if (RedMan* guard = self.get()) guard->OnPlayerWin();
    });
}

// Picks the quick route, the first state and the hat. A quick path without points counts as none
// and the patrol points stand in. Health of 2 or more makes a hat guard and is cut to 2, so 5
// becomes 2, while 1 stays 1 with the hat and health bar hidden.
void RedMan::InitActivity() {
    const bool ownQuickPath = quickPath && !quickPath->LocalPoints().empty();
    moveQuickPoints = ownQuickPath ? quickPath->GetPathPoints(transform()) : movePoints;
    ChangeState(stayMan ? MState::Idle : MState::Patrol);
    hatMan = health >= 2;
    if (hatMan) health = 2;
    if (healthBar) healthBar->setActive(hatMan);
    if (hatGo) {
        Utils::SetLayerRecursively(hatGo->object(), kHatLayer);
        hatGo->object().setActive(hatMan);
    }
}

void RedMan::onDestroy() {
    allyDead.reset();
    triggerWin.reset();
    bossDead.reset();
    KillTurns();
    if (cautionIcon) platform::tween::killAll(platform::Ref<platform::RefTarget>(&cautionIcon->transform()));
    hitTween.kill();
}

// One step of the state machine; a dead guard does nothing. The cone's cached sight is dropped at
// the start, so the checks below work from a cast made in this step. States without a case, such
// as Lose, do nothing here.
void RedMan::onFrame() {
    if (state == MState::Dead) return;
    damageable = true;
    coneSightCast = false;
    switch (state) {
        case MState::Idle:
        case MState::PartolRotate:
            CheckForChasingOrAttack();
            CheckDetectOtherDead();
            break;
        case MState::IdleBack:
            // A path still being computed does not count as arrival, whatever distance is
            // reported.
            if (agent && agent->remainingDistance() < kPostReached && !agent->pathPending())
                ChangeState(MState::Idle);
            break;
        case MState::Patrol:
            MovePatrol(movePoints);
            // MovePatrol leaves both kinds of patrol through the same PartolRotate state, so this
            // flag keeps which route was being walked.
            quickPatrol = false;
            CheckDetectOtherDead();
            CheckForChasingOrAttack();
            break;
        case MState::QuickPatrol:
            MovePatrol(moveQuickPoints);
            quickPatrol = true;
            CheckForChasingOrAttack();
            break;
        case MState::BrainStorm:
            CheckForChasingOrAttack();
            break;
        case MState::Chasing:
            ChaseStep();
            break;
        case MState::Attacking:
            AttackingStep();
            break;
        default:
            break;
    }
}

// Holds the guard in the attack until more than attackRate seconds have passed, then chases on if
// a baby is near, seen or not; otherwise a post guard walks back and a patrol guard resumes.
void RedMan::AttackingStep() {
    attackTime += platform::Time::frameTime();
    if (attackTime <= attackRate) return;
    attackTime = 0;
    if (InChasingArea())
        ChangeState(MState::Chasing);
    else
        ChangeState(stayMan ? MState::IdleBack : MState::Patrol);
}

// A strike turns the guard toward its baby, so a look after it in the same step casts afresh.
platform::Object* RedMan::SeenInCone() {
    if (!arcView) return nullptr;
    if (!coneSightCast) {
        coneSight = arcView->InSideByRay();
        coneSightCast = true;
    }
    return coneSight;
}

// The tests run from cheap flags to rays. A Dummy baby is missed unless the caller says it was
// already detected. The cone yields a single object, so one cast lets at most one baby through.
// After that either the barrier ray or the nav check must confirm the view; without an agent only
// the barrier can.
bool RedMan::ViewedBaby(const Baby& baby, bool detected) {
    if (baby.invulnerable || baby.invisible) return false;
    const Baby::BabyState s = baby.State();
    if ((s == Baby::BabyState::Dummy && !detected) || s == Baby::BabyState::Swim || s == Baby::BabyState::Dead)
        return false;
    if (SeenInCone() != &baby.object()) return false;
    const platform::Vec3 from = transform().position();
    platform::Vec3 flat = baby.transform().position() - from;
    flat.y = 0;
    // A see-through barrier between them counts the baby as seen: the guard looks through the glass.
    if (platform::Physics::raycast(from, flat, ViewRange(), platform::LayerMask::fromLayers({kBarrierLayer})))
        return true;
    return agent && NavmeshUtil::CanView(*agent, baby.transform().position());
}

Baby* RedMan::NearestViewedBaby(bool detected) {
    const BabyGroup* squad = Squad();
    if (!squad) return nullptr;
    Baby* nearest = nullptr;
    float best = INFINITY_DISTANCE;
    const platform::Vec3 at = transform().position();
    for (const platform::Ref<Baby>& ref : squad->Babies()) {
        Baby* baby = ref.get();
        if (!baby || !ViewedBaby(*baby, detected)) continue;
        const float distance = Utils::LandDistance(at, baby->transform().position());
        if (distance < best) {
            best = distance;
            nearest = baby;
        }
    }
    return nearest;
}

// Measures closeness only: walls, view direction and a Dummy state are ignored, and swimming
// babies do not count.
bool RedMan::InChasingArea() const {
    const BabyGroup* squad = Squad();
    if (!squad) return false;
    const platform::Vec3 at = transform().position();
    return std::any_of(squad->Babies().begin(), squad->Babies().end(), [&](const platform::Ref<Baby>& b) {
        return b && b->State() != Baby::BabyState::Swim &&
               Utils::LandDistance(at, b->transform().position()) < ChasingRadius;
    });
}

// A baby already fighting this guard is left to finish its blow. The guard holds the baby whose weapon
// reached it last as its attacker.
bool RedMan::EngagedWithMe(const Baby& baby) const {
    return baby.State() == Baby::BabyState::Attack && attacker.get() == &baby.transform();
}

// Leads from the calm states to chasing and striking. It stands down while the leader drives or a
// giant or invisible rune is active. Beyond kAttackRange the guard chases, at or within it
// strikes, but a bonusGuy takes the quick route instead and never strikes here.
void RedMan::CheckForChasingOrAttack() {
    const BabyGroup* squad = Squad();
    const Baby* leader = squad ? squad->LeaderBaby() : nullptr;
    if ((leader && leader->driving) || GiantRune::IsActive || InvisibleRune::IsActive) return;
    Baby* baby = NearestViewedBaby(false);
    if (!baby) return;
    target = baby;
    if (Utils::LandDistance(transform().position(), baby->transform().position()) > kAttackRange) {
        ChangeState(bonusGuy ? MState::QuickPatrol : MState::Chasing);
        return;
    }
    if (EngagedWithMe(*baby)) return;
    if (bonusGuy)
        ChangeState(MState::QuickPatrol);
    else
        Attack(*baby);
}

// Strikes the first viewed baby in squad order that is within range, not the nearest. It passes
// true for detected, so a baby that turns Dummy in plain view is still recognised. Failing that,
// the guard follows the leader while a baby is near, and otherwise gives up into BrainStorm.
void RedMan::ChaseStep() {
    BabyGroup* squad = Squad();
    if (!squad) return;
    const platform::Vec3 at = transform().position();
    for (const platform::Ref<Baby>& ref : squad->Babies()) {
        Baby* baby = ref.get();
        if (!baby || !ViewedBaby(*baby, true)) continue;
        if (Utils::LandDistance(at, baby->transform().position()) > kAttackRange) continue;
        Attack(*baby);
        return;
    }
    if (InChasingArea()) {
        // The chase goes on unless the whole squad is Dummy and out of view: with three babies,
        // two hidden keep it going, three end it. An emptied reference counts as not hidden, as it
        // adds to the size but not to the count.
        const std::size_t hidden = static_cast<std::size_t>(
            std::count_if(squad->Babies().begin(), squad->Babies().end(), [this](const platform::Ref<Baby>& b) {
                return b && b->State() == Baby::BabyState::Dummy && !ViewedBaby(*b, true);
            }));
        if (hidden != squad->Babies().size()) {
            if (const Baby* leader = squad->LeaderBaby(); leader && agent && agent->isOnNavMesh())
                agent->setDestination(leader->transform().position());
            return;
        }
    }
    // False marks a search after a lost chase; a corpse or a noise sets it to true.
    brainStormForChasing = false;
    ChangeState(MState::BrainStorm);
}

// Reacts to the one object the cone meets. A car, or a baby under a giant rune, sends the guard
// onto its quick route; this has to happen here because CheckForChasingOrAttack stands down during
// that rune. A corpse must also pass the nav view check before it starts a search.
void RedMan::CheckDetectOtherDead() {
    if (InvisibleRune::IsActive) return;
    platform::Object* seen = SeenInCone();
    if (!seen) return;
    if ((seen->compareTag("Baby") && GiantRune::IsActive) || seen->compareTag("Car")) {
        ChangeState(MState::QuickPatrol);
        return;
    }
    // The flag keeps a body from raising another alarm while an earlier one still stands.
    if (seen->layer() != kCorpseLayer || brainStormForChasing) return;
    if (!agent || !NavmeshUtil::CanView(*agent, seen->transform().position())) return;
    DeadBody* corpse = seen->getComponentInParent<DeadBody>(true);
    if (!corpse) return;
    corpse->WhiteEffect();
    brainStormForChasing = true;
    noticeType = NoticeType::See;
    ChangeState(MState::BrainStorm);
}

// Moves nothing itself: it waits until the guard is at the current point, then switches to
// PartolRotate. The index wraps, so 5 on a route of 4 points means point 1, but a bonusGuy stops
// in Idle at the last point instead of going round.
void RedMan::MovePatrol(const std::vector<platform::Vec3>& points) {
    if (points.empty()) return;
    const std::size_t at = static_cast<std::size_t>(movePositionIndex) % points.size();
    if (Utils::LandDistance(transform().position(), points[at]) >= kWaypointReached) return;
    if (bonusGuy && at == points.size() - 1) {
        ChangeState(MState::Idle);
        return;
    }
    if (state == MState::Patrol) HideIcons();
    ChangeState(MState::PartolRotate);
}

// Only a guard at rest or on plain patrol listens. The range is compared with the walking
// distance: with a noticeRange of 5, a death 3 away behind a wall that takes 8 to walk round goes
// unnoticed, as does one with no way to it.
void RedMan::OnRedmanDead(platform::Transform* dead) {
    if (!dead || dead == &transform()) return;
    if (state != MState::Idle && state != MState::IdleBack && state != MState::PartolRotate &&
        state != MState::Patrol)
        return;
    float length = 0;
    if (!agent || !ExtensionMethods::CanFindWayTo(*agent, dead->position(), length) || length > noticeRange)
        return;
    Alert(dead->position());
}

void RedMan::Notice(platform::Vec3 position) {
    Alert(position);
}

// The fields are written before the state change so that the new state starts with them in place.
void RedMan::Alert(platform::Vec3 position) {
    noticeType = NoticeType::Sound;
    soundPosition = position;
    brainStormForChasing = true;
    ChangeState(MState::BrainStorm);
}

void RedMan::OnPlayerWin() {
    ChangeState(MState::Lose);
}

// The agent is enabled before the state is chosen, since the walk back depends on it. A post guard
// more than 0.1 from startPos walks back first; nearer, it goes straight to Idle.
void RedMan::ChangeStateOnRespawn() {
    if (agent) agent->setEnabled(true);
    HideIcons();
    ShowCone(true);
    if (!stayMan)
        ChangeState(MState::Patrol);
    else if (platform::Vec3::distance(transform().position(), startPos) > kPostReached)
        ChangeState(MState::IdleBack);
    else
        ChangeState(MState::Idle);
}

// Stops the agent for a second, then gives back the speed read here. The agent is looked up again
// at the end, since it may be gone by then.
void RedMan::SlowMoveSpeed() {
    if (!agent) return;
    const float speed = agent->speed();
    agent->setSpeed(0);
    platform::Ref<platform::NavAgent> walker = agent;
    ExtensionMethods::DelayRoutine(*this, kSlowMoveSeconds, [walker, speed] {
        if (platform::NavAgent* a = walker.get()) a->setSpeed(speed);
    });
}

float RedMan::ViewRange() const {
    return arcView ? arcView->radius : 0.0f;
}

platform::Object* RedMan::DeadGo() {
    return deadGo ? deadGo->Body() : nullptr;
}

void RedMan::SetAttacker(platform::Transform* value) {
    attacker = platform::Ref<platform::Transform>(value);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RedMan, "RedMan") {
    type.field("agent", &Kivo::RedMan::agent);
    type.field("animator", &Kivo::RedMan::animator);
    type.field("arcView", &Kivo::RedMan::arcView);
    type.field("ChasingRadius", &Kivo::RedMan::ChasingRadius);
    type.field("partrolSpeed", &Kivo::RedMan::partrolSpeed);
    type.field("noticeXSpeed", &Kivo::RedMan::noticeXSpeed);
    type.field("chasingSpeed", &Kivo::RedMan::chasingSpeed);
    type.field("attackRate", &Kivo::RedMan::attackRate);
    type.field("patrolRotateSpeed", &Kivo::RedMan::patrolRotateSpeed);
    type.field("idleRotateSpeed", &Kivo::RedMan::idleRotateSpeed);
    type.field("resetRotateSpeed", &Kivo::RedMan::resetRotateSpeed);
    type.field("idleRotateDelayDuration", &Kivo::RedMan::idleRotateDelayDuration);
    type.field("brainStormDuration", &Kivo::RedMan::brainStormDuration);
    type.field("angleRotate", &Kivo::RedMan::angleRotate);
    type.field("noticeRange", &Kivo::RedMan::noticeRange);
    type.field("stayMan", &Kivo::RedMan::stayMan);
    type.field("startRotateLeft", &Kivo::RedMan::startRotateLeft);
    type.field("patrolPath", &Kivo::RedMan::patrolPath);
    type.field("quickPath", &Kivo::RedMan::quickPath);
    type.field("cautionIcon", &Kivo::RedMan::cautionIcon);
    type.field("angryIcon", &Kivo::RedMan::angryIcon);
    type.field("cardOpenDoor", &Kivo::RedMan::cardOpenDoor);
    type.field("hatGo", &Kivo::RedMan::hatGo);
    type.field("healthBar", &Kivo::RedMan::healthBar);
    type.field("healthFill2", &Kivo::RedMan::healthFill2);
    type.field("bonusGuy", &Kivo::RedMan::bonusGuy);
    type.field("weapon", &Kivo::RedMan::weapon);
    type.field("deadGo", &Kivo::RedMan::deadGo);
    type.field("deadFx", &Kivo::RedMan::deadFx);
    type.field("freezeGoTemplate", &Kivo::RedMan::freezeGoTemplate);
    type.field("health", &Kivo::RedMan::health);
    // Callable by name through the registry, so its callers need not show up in a search of the
    // C++ code.
    type.operation("SlowMoveSpeed", &Kivo::RedMan::SlowMoveSpeed);
}
