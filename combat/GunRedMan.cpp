/*
 * Runs a gunman who guards a post or walks a patrol, investigates noises and corpses, and shoots
 * at babies he sees. onFrame does the looking and arrival checks for the current state, and
 * ChangeState is the one road between states: it stops the old state's movement, undoes its
 * effects and calls Enter for the new one. Turns and icon pulses end in callbacks that call
 * ChangeState again, so control passes between frames and tweens. Sightings come from the arc
 * view, narrowed by ViewedBaby; the shared index movePositionIndex carries the patrol across
 * stops.
 */
#include "combat/GunRedMan.h"

#include <algorithm>
#include <string>

#include "combat/ArcView.h"
#include "combat/Boss.h"
#include "combat/Bullet.h"
#include "combat/RedMan.h"
#include "core/SoundManager.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/DeadBody.h"
#include "level/GamePath.h"
#include "level/Gameplay.h"
#include "level/NavmeshUtil.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/event/Handler.h"
#include "platform/math/Ground.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {
namespace {

// Glass between the gunman and a baby does not hide the baby.
constexpr int kBarrierLayer = 30;
constexpr int kCorpseLayer = 23;
// How near the post counts as being back, both for ending the return walk and for choosing the
// state on respawn.
constexpr float kBackAtPost = 0.1f;

void show(const platform::Ref<platform::Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

// --- life ---

void GunRedMan::onStart() {
    // Takes a number from the shared counter, so each gunman's bullets carry their own kill event:
    // index 3 gives "gunman_kill_3".
    index = GunRedmanCount++;
    startPos = transform().position();
    // The arc's own angle is taken off the sweep before it is halved. With angleRotate 120 and an
    // arc of 40, the gunman turns 40 degrees to either side of his starting facing.
    const float half = (angleRotate - (arcView ? arcView->Angle() : 0.0f)) / 2;
    leftDirection = platform::Quat::euler(0, -half, 0) * transform().rotation();
    rightDirection = platform::Quat::euler(0, half, 0) * transform().rotation();
    movePoints = patrolPath ? patrolPath->GetPathPoints(transform()) : std::vector<platform::Vec3>{startPos};
    // The list must hold at least one point, because EnterPatrol takes the index modulo its size.
    // Without a usable path the gunman's patrol is his starting position.
    if (movePoints.empty()) movePoints.push_back(startPos);
    moveQuickPoints =
        quickPath && !quickPath->LocalPoints().empty() ? quickPath->GetPathPoints(transform()) : movePoints;
    // Needs the directions and points computed above, since entering Idle or Patrol uses them at
    // once. ChangeState ignores a change to the current state, so the initial state has to differ
    // from both.
    ChangeState(stayMan ? MState::Idle : MState::Patrol);
    // Health above 1 means a hat and exactly 2 health, whatever the editor value: 5 becomes 2,
    // while 1 stays 1 with no hat or bar.
    hatMan = health > 1;
    if (hatMan) health = 2;
    show(hatGo, hatMan);
    show(healthBar, hatMan);
    // Recorded before any pulse can scale the icon; PulseCaution and LeaveBrainStorm both work
    // from this value.
    if (cautionIcon) cautionOriginLocalScale = cautionIcon->transform().localScale();
    ShowIcons(false, false);
    allyDead = RedMan::OnDead.subscribe(
        platform::Handler<platform::Transform*>::bind(this, &GunRedMan::OnRedmanDead));
    triggerWin = BabyGroup::OnTriggerWin.subscribe(platform::Handler<>::bind(this, &GunRedMan::OnPlayerWin));
    bossDead = Boss::OnDead.subscribe(platform::Handler<>::bind(this, &GunRedMan::OnPlayerWin));
}

// Subscriptions and tween callbacks hold a plain pointer to this gunman, so all of them have to be
// dropped before he goes.
void GunRedMan::onDestroy() {
    allyDead.reset();
    triggerWin.reset();
    bossDead.reset();
    hitTween.kill();
    brainStormTween.kill();
    idleRotateSequence.kill();
    platform::tween::killAll(platform::Ref<platform::RefTarget>(&transform()));
}

void GunRedMan::onFrame() {
    if (state == MState::Dead) return;
    // Set again on each frame while he lives, so whatever clears it holds only until his next
    // frame.
    damageable = true;
    switch (state) {
        case MState::Idle:
            LookForBabies();
            // LookForBabies may already have moved him to Attacking, and a corpse must not pull
            // him out of that. The Patrol case checks its state between steps for the same reason.
            if (state == MState::Idle) LookForCorpses();
            break;
        case MState::Hited:
        case MState::PartolRotate:
        case MState::BrainStorm:
            LookForBabies();
            break;
        case MState::IdleBack:
            // After reaching the post he still looks for babies in the same frame, now from Idle.
            if (platform::Vec3::distance(transform().position(), startPos) <= kBackAtPost)
                ChangeState(MState::Idle);
            LookForBabies();
            break;
        case MState::Patrol:
            MovePatrol(movePoints);
            // Tells EnterPartolRotate which point list and turning speed belong to the walk that
            // has just ended.
            quickPatrol = false;
            if (state == MState::Patrol) LookForCorpses();
            if (state == MState::Patrol) LookForBabies();
            break;
        case MState::QuickPatrol:
            MovePatrol(moveQuickPoints);
            quickPatrol = true;
            LookForBabies();
            break;
        case MState::Chasing:
            ChasingStep();
            break;
        case MState::Attacking:
            AttackingStep(platform::Time::frameTime());
            break;
        default:
            break;
    }
}

// --- states ---

void GunRedMan::ChangeState(MState next) {
    // Dead is final here, and asking for the current state does nothing, so an Enter step never
    // restarts through this call.
    if (state == MState::Dead || state == next) return;
    const MState left = state;
    // The new state is stored before any cleanup or Enter step, because a turn that completes at
    // once calls ChangeState again from inside Enter.
    state = next;
    // Stops a turn begun by the old state, whose completion would otherwise switch states on
    // behalf of a state already left.
    platform::tween::killAll(platform::Ref<platform::RefTarget>(&transform()));
    idleRotateSequence.kill();
    // Leaving effects run before Enter so the new state has the last word: unfreezing sets the
    // agent walking again, and entering Idle then stops it.
    if (left == MState::BrainStorm) LeaveBrainStorm();
    if (left == MState::IdleBack) ShowIcons(false, false);
    if (left == MState::Freeze) FreezeActive(false);
    Enter(next, left);
}

void GunRedMan::ChangeStateOnRespawn() {
    // The agent comes first, since Walk does nothing with a disabled agent and the state chosen
    // below may want to walk.
    if (agent) agent->setEnabled(true);
    ShowIcons(false, false);
    if (arcView) arcView->object().setActive(true);
    // A patrolling gunman resumes his route from anywhere. One who stays put walks home first if
    // he is more than 0.1 from his post.
    if (!stayMan)
        ChangeState(MState::Patrol);
    else
        ChangeState(platform::Vec3::distance(transform().position(), startPos) > kBackAtPost
                        ? MState::IdleBack
                        : MState::Idle);
}

void GunRedMan::Notice(platform::Vec3 position) {
    // The fields are filled before the change because EnterBrainStorm reads them immediately to
    // decide whether to turn towards the sound.
    noticeType = NoticeType::Sound;
    soundPosition = position;
    brainStormForChasing = true;
    ChangeState(MState::BrainStorm);
}

// Reached both from the squad's win and from the boss's death; either one ends the gunman's
// activity.
void GunRedMan::OnPlayerWin() {
    ChangeState(MState::Lose);
}

// A fallen ally draws attention only from a gunman who is idle, returning or on normal patrol; one
// who is already alerted, chasing or attacking carries on. His own death is ignored, and so is a
// body he has no complete path to.
void GunRedMan::OnRedmanDead(platform::Transform* dead) {
    if (!dead || dead == &transform()) return;
    if (state != MState::Idle && state != MState::IdleBack && state != MState::PartolRotate &&
        state != MState::Patrol)
        return;
    if (!agent || !agent->isActiveAndEnabled()) return;
    platform::NavPath path;
    if (!agent->calculatePath(dead->position(), path) || path.status != platform::NavPathStatus::Complete)
        return;
    // Distance is measured along the walking path, not straight through walls. Two legs of 3 and 4
    // add up to 7, so a noticeRange of 6 misses a body that is only 5 away as the crow flies.
    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        length += platform::Vec3::distance(path.corners[i - 1], path.corners[i]);
    if (length <= noticeRange) Notice(dead->position());
}

void GunRedMan::Enter(MState entered, MState left) {
    // The view shows its alert colour only while chasing or attacking; entering another state puts
    // it back.
    if (arcView) arcView->SetColorState(entered == MState::Chasing || entered == MState::Attacking);
    switch (entered) {
        case MState::Idle:
            StopWalking();
            Trigger("Idle");
            IdleRotate(startRotateLeft);
            break;
        case MState::IdleBack:
            EnterIdleBack();
            break;
        case MState::PartolRotate:
            EnterPartolRotate();
            break;
        case MState::Patrol:
            EnterPatrol(false);
            break;
        case MState::QuickPatrol:
            EnterPatrol(true);
            break;
        case MState::Chasing: {
            const BabyGroup* squad = BabyGroup::Instance.get();
            const Baby* leader = squad ? squad->LeaderBaby() : nullptr;
            // Without a leader the destination is his own position, so he stays where he is until
            // ChasingStep decides what comes next.
            Walk(chasingSpeed, leader ? leader->transform().position() : transform().position());
            Trigger("Chase");
            ShowIcons(true, false);
            break;
        }
        case MState::BrainStorm:
            EnterBrainStorm();
            break;
        case MState::Hited:
            EnterHited();
            break;
        case MState::Dead:
            EnterDead();
            break;
        case MState::Win:
            ShowIcons(false, false);
            if (arcView) arcView->object().setActive(false);
            Trigger("Win");
            StopWalking();
            break;
        case MState::Lose:
            StopWalking();
            Trigger("Idle");
            if (arcView) arcView->object().setActive(false);
            break;
        case MState::Freeze:
            // Keeps the state that was interrupted. Undoing the freeze is not done here but in
            // ChangeState, when Freeze is left.
            lastFreezeState = left;
            FreezeActive(true);
            break;
        // Nothing to start for an attack: Attack has already turned him and fired before it asks
        // for this state.
        case MState::Attacking:
        case MState::None:
            break;
    }
}

// The angry icon stays up during the walk home; ChangeState hides it on leaving this state.
void GunRedMan::EnterIdleBack() {
    Walk(partrolSpeed, startPos);
    Trigger("Patrol");
    ShowIcons(false, true);
}

void GunRedMan::EnterPatrol(bool quick) {
    const std::vector<platform::Vec3>& points = quick ? moveQuickPoints : movePoints;
    // Moves on to the next point before walking: with three points the index goes 0, 1, 2, 0.
    // Normal and quick patrol share the index, and the modulo brings it into the range of
    // whichever list is in use.
    movePositionIndex = (movePositionIndex + 1) % static_cast<int>(points.size());
    // Quick patrol multiplies the chasing speed, not the patrol speed: noticeXSpeed 1.5 and
    // chasingSpeed 4 give 6.
    Walk(quick ? noticeXSpeed * chasingSpeed : partrolSpeed,
         points[static_cast<std::size_t>(movePositionIndex)]);
    Trigger(quick ? "PatrolQuick" : "Patrol");
    if (quick) ShowIcons(true, false);
}

void GunRedMan::EnterPartolRotate() {
    StopWalking();
    Trigger("Idle");
    const std::vector<platform::Vec3>& points = quickPatrol ? moveQuickPoints : movePoints;
    // Only peeks at the next point. The index is advanced by EnterPatrol once the turn completes,
    // so at point 1 of three he turns to face 2 and then walks to it.
    const platform::Vec3 next = points[static_cast<std::size_t>(movePositionIndex + 1) % points.size()];
    const bool quick = quickPatrol;
    TurnTo(platform::flatDirection(transform().position(), next),
           patrolRotateSpeed * (quick ? noticeXSpeed : 1),
           [this, quick] { ChangeState(quick ? MState::QuickPatrol : MState::Patrol); });
}

// What ends the pause depends on its cause. After a lost chase or a sighted corpse, the end of the
// icon's pulse picks the next state. After a sound, the end of the turn does, and the pulse's own
// callback does nothing. The pulse is started before the turn because a turn that finishes at once
// leaves this state, and LeaveBrainStorm then has to find the pulse to stop it.
void GunRedMan::EnterBrainStorm() {
    StopWalking();
    Trigger("Idle");
    ShowIcons(true, false);
    PulseCaution([this] {
        if (!brainStormForChasing) {
            // The squad got away: back to the post or the patrol, still angry.
            ShowIcons(false, true);
            ChangeState(stayMan ? MState::IdleBack : MState::Patrol);
        } else if (noticeType == NoticeType::See) {
            ChangeState(MState::QuickPatrol);
        }
    });
    // A gunman turns to what it heard at once, without the guard's pause.
    if (brainStormForChasing && noticeType == NoticeType::Sound)
        TurnTo(platform::flatDirection(transform().position(), soundPosition), 2 * patrolRotateSpeed,
               [this] { ChangeState(MState::QuickPatrol); });
}

void GunRedMan::PulseCaution(std::function<void()> done) {
    // An earlier pulse is stopped first, so its callback cannot decide for the new one.
    brainStormTween.kill();
    if (cautionIcon) {
        // Ten legs of a tenth of the duration each, so 3 seconds gives legs of 0.3. The count is
        // even, so the back-and-forth ends at the icon's original scale.
        brainStormTween =
            platform::tween::scaleTo(platform::Ref<platform::Transform>(&cautionIcon->transform()),
                                     cautionOriginLocalScale * 1.3f, brainStormDuration / 10)
                .setLoops(10, platform::LoopType::Yoyo);
    } else {
        // With no icon an empty tween of the same length keeps the timing, since the callback is
        // what moves the gunman on.
        brainStormTween = platform::tween::virtualFloat(0, 1, brainStormDuration, [](float) {});
    }
    brainStormTween.onComplete(std::move(done)).link(platform::Ref<platform::RefTarget>(this));
}

void GunRedMan::LeaveBrainStorm() {
    brainStormTween.kill();
    // A pulse cut short leaves the icon at some size between 1 and 1.3 times the original, so the
    // scale is put back by hand.
    if (cautionIcon) cautionIcon->transform().setLocalScale(cautionOriginLocalScale);
}

// Ignored unless the agent is active and standing on the navmesh; the state has then changed all
// the same, but he does not move. Clearing the stopped flag undoes an earlier StopWalking.
void GunRedMan::Walk(float speed, platform::Vec3 destination) {
    if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return;
    agent->setStopped(false);
    agent->setSpeed(speed);
    agent->setDestination(destination);
}

void GunRedMan::StopWalking() {
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->setStopped(true);
}

void GunRedMan::ShowIcons(bool caution, bool angry) const {
    show(cautionIcon, caution);
    show(angryIcon, angry);
}

void GunRedMan::Trigger(const char* name) const {
    if (animator) animator->setTrigger(name);
}

// One function both freezes and thaws, so the animator, view and agent are switched together in
// both directions.
void GunRedMan::FreezeActive(bool active) {
    if (animator) animator->setEnabled(!active);
    if (arcView) arcView->object().setActive(!active);
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->setStopped(active);
}

void GunRedMan::IdleRotate(bool leftFirst) {
    const platform::Quat first = leftFirst ? leftDirection : rightDirection;
    const platform::Quat second = leftFirst ? rightDirection : leftDirection;
    // The first turn starts from the facing he was placed with and uses the idle speed. Later ones
    // start from wherever an interruption left him and use the reset speed.
    const float speed = firstRotated ? resetRotateSpeed : idleRotateSpeed;
    firstRotated = true;
    TurnTo(first, speed, [this, first, second] {
        // Time for one sweep: 90 degrees at 45 per second takes 2 seconds. A speed of zero or less
        // gives 0 instead of a division by zero.
        const float sweep = idleRotateSpeed > 0 ? angleRotate / idleRotateSpeed : 0.0f;
        const platform::Ref<platform::Transform> node(&transform());
        idleRotateSequence = platform::tween::sequence();
        // Half a delay stands at each end, because the loop replays the sequence backwards and two
        // halves meet there. A delay of 1 second thus gives 0.5 plus 0.5 at the turning point, the
        // same wait as in the middle.
        idleRotateSequence.appendInterval(idleRotateDelayDuration / 2)
            .append(platform::tween::rotateTo(node, second, sweep).setEase(platform::Ease::Linear))
            .appendInterval(idleRotateDelayDuration)
            .append(platform::tween::rotateTo(node, first, sweep).setEase(platform::Ease::Linear))
            .appendInterval(idleRotateDelayDuration / 2);
        // Endless, so it runs until ChangeState or onDestroy kills it.
        idleRotateSequence.setLoops(-1, platform::LoopType::Yoyo);
        idleRotateSequence.link(platform::Ref<platform::RefTarget>(this));
    });
}

void GunRedMan::TurnTo(platform::Vec3 direction, float degreesPerSecond, std::function<void()> complete) {
    // Height is dropped so he turns without tilting. A zero direction has no facing, so the
    // callback runs at once; otherwise a state waiting for the turn would be stuck.
    const platform::Vec3 flat = platform::flat(direction).normalized();
    if (flat.sqrMagnitude() == 0) {
        if (complete) complete();
        return;
    }
    TurnTo(platform::Quat::lookRotation(flat), degreesPerSecond, std::move(complete));
}

void GunRedMan::TurnTo(platform::Quat to, float degreesPerSecond, std::function<void()> complete) {
    // No speed means no turn, but the callback still runs, inside this call. Callers must
    // therefore have their own state in order before they ask for a turn.
    if (degreesPerSecond <= 0) {
        if (complete) complete();
        return;
    }
    // Duration follows from the angle, so the speed stays constant: 90 degrees at 180 per second
    // takes half a second.
    const float seconds = platform::Quat::angle(transform().rotation(), to) / degreesPerSecond;
    platform::tween::rotateTo(platform::Ref<platform::Transform>(&transform()), to, seconds)
        .setEase(platform::Ease::Linear)
        .onComplete(std::move(complete));
}

// --- per frame ---

void GunRedMan::LookForBabies() {
    const BabyGroup* squad = BabyGroup::Instance.get();
    const Baby* leader = squad ? squad->LeaderBaby() : nullptr;
    // While the leader is driving, this check finds no one, not even a baby in plain view.
    if (leader && leader->Driving()) return;
    Baby* seen = NearestSeenBaby();
    if (!seen) return;
    target = platform::Ref<Baby>(seen);
    // A baby already striking this gunman is left to its blow.
    if (seen->State() == Baby::BabyState::Attack && attacker.get() == &seen->transform()) return;
    Attack(*seen);
}

void GunRedMan::LookForCorpses() {
    const platform::Object* seen = arcView ? arcView->InSideByRay() : nullptr;
    if (!seen) return;
    // A car skips the pause for thought and sends him straight into quick patrol.
    if (seen->compareTag("Car")) {
        ChangeState(MState::QuickPatrol);
        return;
    }
    // brainStormForChasing doubles as a memory: once a corpse or sound has set it, further corpses
    // are ignored until a failed chase clears it. The body must also be on the corpse layer and
    // belong to a DeadBody.
    if (seen->layer() != kCorpseLayer || brainStormForChasing || !seen->getComponentInParent<DeadBody>(true))
        return;
    brainStormForChasing = true;
    noticeType = NoticeType::See;
    ChangeState(MState::BrainStorm);
}

// Tries three things in order: shoot a baby in view, otherwise follow the leader while the squad
// is near and not wholly hidden, otherwise give up. Passing true for detected means standing as a
// Dummy no longer protects a baby once the chase is on.
void GunRedMan::ChasingStep() {
    const BabyGroup* squad = BabyGroup::Instance.get();
    if (!squad) return;
    const platform::Object* inCone = arcView ? arcView->InSideByRay() : nullptr;
    for (const platform::Ref<Baby>& baby : squad->Babies())
        if (baby && ViewedBaby(*baby, inCone, true)) {
            Attack(*baby);
            return;
        }
    if (BabyInChasingArea()) {
        // Counts babies posing as Dummy outside his view. With five babies and four hidden the
        // chase goes on; with all five hidden it ends, even though they are near.
        int hidden = 0;
        for (const platform::Ref<Baby>& baby : squad->Babies())
            if (baby && baby->State() == Baby::BabyState::Dummy && !ViewedBaby(*baby, inCone, true)) ++hidden;
        if (hidden != static_cast<int>(squad->Babies().size())) {
            if (const Baby* leader = squad->LeaderBaby()) Walk(chasingSpeed, leader->transform().position());
            return;
        }
    }
    // Cleared before the change so that EnterBrainStorm takes the branch back to the post or
    // patrol instead of starting a search.
    brainStormForChasing = false;
    ChangeState(MState::BrainStorm);
}

void GunRedMan::AttackingStep(float dt) {
    attackTime += dt;
    if (attackTime > attackInterval) {
        // When the interval is over he does not shoot again directly: he chases if a baby is near,
        // and the next shot comes from ChasingStep seeing one.
        ChangeState(BabyInChasingArea() ? MState::Chasing : (stayMan ? MState::IdleBack : MState::Patrol));
        attackTime = 0;
        return;
    }
    const platform::Object* inCone = arcView ? arcView->InSideByRay() : nullptr;
    // He keeps turning with the target only while it remains in view; after that he holds his last
    // facing.
    if (target && ViewedBaby(*target, inCone, true)) {
        const platform::Vec3 toward =
            platform::flatDirection(transform().position(), target->transform().position());
        if (toward.sqrMagnitude() > 0) transform().setRotation(platform::Quat::lookRotation(toward));
    }
}

// Does not move him, since the agent walks by itself after EnterPatrol. This only notices the
// arrival and starts the turn towards the next point.
void GunRedMan::MovePatrol(const std::vector<platform::Vec3>& points) {
    if (points.empty()) return;
    const platform::Vec3 point = points[static_cast<std::size_t>(movePositionIndex) % points.size()];
    if (platform::landDistance(transform().position(), point) > WaypointReach) return;
    // An angry icon left from a lost chase lasts until this first waypoint, as entering Patrol
    // does not touch it.
    if (state == MState::Patrol) ShowIcons(false, false);
    ChangeState(MState::PartolRotate);
}

bool GunRedMan::BabyInChasingArea() const {
    const BabyGroup* squad = BabyGroup::Instance.get();
    if (!squad) return false;
    // Nearness alone counts, with no test of sight; swimming babies are left out, and one exactly
    // at ChasingRadius is already outside.
    for (const platform::Ref<Baby>& baby : squad->Babies())
        if (baby && baby->State() != Baby::BabyState::Swim &&
            platform::landDistance(baby->transform().position(), transform().position()) < ChasingRadius)
            return true;
    return false;
}

// Decides whether one baby can be seen, given the object the arc view's ray reported. The caller
// fetches that object once and passes it in, and only the baby that is that very object can pass.
// With detected false a Dummy baby goes unnoticed; with true it does not. Swimming and dead babies
// fail either way.
bool GunRedMan::ViewedBaby(const Baby& baby, const platform::Object* inCone, bool detected) const {
    if (baby.invulnerable || baby.invisible) return false;
    const Baby::BabyState babyState = baby.State();
    if ((babyState == Baby::BabyState::Dummy && !detected) || babyState == Baby::BabyState::Swim ||
        babyState == Baby::BabyState::Dead)
        return false;
    if (!inCone || inCone != &baby.object()) return false;
    const platform::Vec3 from = transform().position();
    // The ray tests the barrier layer alone, so a hit means there is glass in that direction and
    // the baby counts as seen. Without glass, the navmesh has to allow the view.
    if (platform::Physics::raycast(from, platform::flatDirection(from, baby.transform().position()),
                                   ViewRange(), platform::LayerMask::fromLayers({kBarrierLayer})))
        return true;
    return agent && NavmeshUtil::CanView(*agent, baby.transform().position());
}

Baby* GunRedMan::NearestSeenBaby() const {
    const BabyGroup* squad = BabyGroup::Instance.get();
    if (!squad || !arcView) return nullptr;
    const platform::Object* inCone = arcView->InSideByRay();
    if (!inCone) return nullptr;
    Baby* nearest = nullptr;
    float best = INFINITY_DISTANCE;
    for (const platform::Ref<Baby>& baby : squad->Babies()) {
        // Passes false for detected, so a baby posing as a Dummy does not give itself away to a
        // gunman who is not yet chasing.
        if (!baby || !ViewedBaby(*baby, inCone, false)) continue;
        const float distance = platform::landDistance(baby->transform().position(), transform().position());
        if (distance < best) {
            best = distance;
            nearest = baby.get();
        }
    }
    return nearest;
}

void GunRedMan::Attack(Baby& baby) {
    // A baby that already has an attacker is left to it, so he neither fires nor changes state.
    if (baby.Attacker()) return;
    target = platform::Ref<Baby>(&baby);
    platform::Vec3 at = baby.transform().position();
    // Aims at his own height so that he turns only sideways: with him at height 0 and a baby at 2,
    // he looks at the point below the baby.
    at.y = transform().position().y;
    transform().lookAt(at);
    Fire(baby);
    ChangeState(MState::Attacking);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("venom_shoot", 1);
}

void GunRedMan::Fire(const Baby& baby) {
    // The interval restarts with each shot, and AttackingStep counts up from here. This happens
    // even when no bullet could be made.
    attackTime = 0;
    Trigger("Attack");
    Gameplay* gameplay = Gameplay::Instance.get();
    Bullet* bullet = platform::instantiate(bulletTemplate, gameplay ? &gameplay->object() : nullptr);
    if (!bullet) return;
    bullet->SetKillEvent("gunman_kill_" + std::to_string(index));
    // Without a spawn point the shot leaves from the gunman's own position. The direction is
    // flattened, so a baby standing higher or lower does not tilt it.
    const platform::Vec3 muzzle = spawnPosition ? spawnPosition->position() : transform().position();
    bullet->Init(muzzle, platform::flatDirection(muzzle, baby.transform().position()));
}

void GunRedMan::SetAttacker(platform::Transform* value) {
    // Read by LookForBabies, which holds fire on a baby that is in the middle of striking this
    // gunman.
    attacker = platform::Ref<platform::Transform>(value);
}

float GunRedMan::ViewRange() const {
    // With no arc view the range is 0.
    return arcView ? arcView->Radius() : 0.0f;
}

}  // namespace Kivo

// Registers the tuning values and scene references under their exact member spelling, partrolSpeed
// included. Running state such as index, target and movePositionIndex is left out, being set up or
// changed during play.
MEADOWRAID_TYPE(Kivo::GunRedMan, "GunRedMan") {
    type.field("health", &Kivo::GunRedMan::health);
    type.field("stayMan", &Kivo::GunRedMan::stayMan);
    type.field("ChasingRadius", &Kivo::GunRedMan::ChasingRadius);
    type.field("partrolSpeed", &Kivo::GunRedMan::partrolSpeed);
    type.field("chasingSpeed", &Kivo::GunRedMan::chasingSpeed);
    type.field("noticeXSpeed", &Kivo::GunRedMan::noticeXSpeed);
    type.field("idleRotateSpeed", &Kivo::GunRedMan::idleRotateSpeed);
    type.field("resetRotateSpeed", &Kivo::GunRedMan::resetRotateSpeed);
    type.field("idleRotateDelayDuration", &Kivo::GunRedMan::idleRotateDelayDuration);
    type.field("startRotateLeft", &Kivo::GunRedMan::startRotateLeft);
    type.field("patrolRotateSpeed", &Kivo::GunRedMan::patrolRotateSpeed);
    type.field("angleRotate", &Kivo::GunRedMan::angleRotate);
    type.field("noticeRange", &Kivo::GunRedMan::noticeRange);
    type.field("brainStormDuration", &Kivo::GunRedMan::brainStormDuration);
    type.field("attackInterval", &Kivo::GunRedMan::attackInterval);
    type.field("bulletTemplate", &Kivo::GunRedMan::bulletTemplate);
    type.field("spawnPosition", &Kivo::GunRedMan::spawnPosition);
    type.field("agent", &Kivo::GunRedMan::agent);
    type.field("animator", &Kivo::GunRedMan::animator);
    type.field("arcView", &Kivo::GunRedMan::arcView);
    type.field("collider", &Kivo::GunRedMan::collider);
    type.field("patrolPath", &Kivo::GunRedMan::patrolPath);
    type.field("quickPath", &Kivo::GunRedMan::quickPath);
    type.field("hatGo", &Kivo::GunRedMan::hatGo);
    type.field("healthBar", &Kivo::GunRedMan::healthBar);
    type.field("cautionIcon", &Kivo::GunRedMan::cautionIcon);
    type.field("angryIcon", &Kivo::GunRedMan::angryIcon);
    type.field("deadGo", &Kivo::GunRedMan::deadGo);
    type.field("deadFx", &Kivo::GunRedMan::deadFx);
}
