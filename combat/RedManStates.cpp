// The guard's state switch and what entering each state does: its animation, its walk, its turns, the
// sweep at the post, the caution pulse and the cone's colour.
#include <cmath>

#include "combat/ArcView.h"
#include "combat/FreezeRune.h"
#include "combat/RedMan.h"
#include "core/ExtensionMethods.h"
#include "level/BabyGroup.h"
#include "level/Baby.h"
#include "level/CameraController.h"
#include "level/FxController.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

// Switches the guard between states and starts what each one needs. ChangeState leaves the old
// state, stores the new one, kills the turns in progress and then enters, so a turn begun on entry
// survives until the next change. Walking states give the agent one order through Walk, while
// standing ones stop it and may turn through Rotate, whose completion can itself call ChangeState.
// Patrol and quick patrol share movePositionIndex, which moves on when a walk is entered.
// Callbacks hold a Ref and check it, since the guard may be gone when they run.
constexpr float kCautionPulse = 1.3f;
constexpr int kCautionPulses = 10;

void Show(const platform::Ref<platform::Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

platform::Vec3 Flat(platform::Vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

void RedMan::ChangeState(MState next) {
    // Entering the same state again does nothing: its animation, walk and turns run on without a
    // restart.
    if (state == MState::Dead || state == next) return;
    const MState old = state;
    // Leaving comes before entering so that the new state has the last word: thawing shows the
    // cone again, for example, and EnterDead or EnterWin then hides it.
    ExitState(old);
    state = next;
    // The freeze rune thaws a guard back to what it was doing when it froze, not to whatever it passed
    // through since.
    if (next == MState::Freeze) lastFreezeState = old;
    // This must stay before EnterState, or it would kill the turn the new state has just begun.
    KillTurns();
    EnterState(old);
}

void RedMan::ExitState(MState old) {
    switch (old) {
        case MState::IdleBack:
            HideIcons();
            break;
        case MState::BrainStorm:
            if (cautionIcon) {
                // The pulse may be cut at any size, so it is killed and the original scale
                // restored; otherwise the next pulse would start from a swollen icon.
                platform::tween::killAll(platform::Ref<platform::RefTarget>(&cautionIcon->transform()));
                cautionIcon->transform().setLocalScale(cautionOriginLocalScale);
            }
            break;
        case MState::Freeze:
            FreezeActive(false);
            break;
        default:
            break;
    }
}

void RedMan::EnterState(MState old) {
    switch (state) {
        case MState::Idle:
            Trigger("Idle");
            IdleRotate(startRotateLeft);
            SetConeColor(false);
            break;
        case MState::IdleBack:
            EnterIdleBack();
            break;
        case MState::Hited:
            KnockBack(old);
            break;
        case MState::PartolRotate:
            EnterPartolRotate();
            break;
        case MState::Patrol:
            EnterPatrol();
            break;
        case MState::Chasing:
            EnterChasing();
            break;
        case MState::BrainStorm:
            EnterBrainStorm();
            break;
        case MState::QuickPatrol:
            EnterQuickPatrol();
            break;
        case MState::Attacking:
            EnterAttacking();
            break;
        case MState::Dead:
            EnterDead(old);
            break;
        case MState::Win:
            EnterWin();
            break;
        case MState::Lose:
            EnterLose();
            break;
        case MState::Freeze:
            FreezeActive(true);
            break;
        case MState::None:
            break;
    }
}

void RedMan::EnterIdleBack() {
    Trigger("Patrol");
    Walk(partrolSpeed, startPos);
    SetConeColor(false);
    SetActiveEmotion(true, IconType::Angry);
}

void RedMan::EnterPartolRotate() {
    StopAgent(true);
    Trigger("Idle");
    const std::vector<platform::Vec3>& points = WalkedPoints();
    SetConeColor(false);
    if (points.empty()) return;
    // The index still names the waypoint last walked to, so the guard turns toward the one after
    // it, which the next patrol entry will select. With 4 points and index 3, (3 + 1) % 4 gives 0.
    const platform::Vec3 next = points[static_cast<std::size_t>(movePositionIndex + 1) % points.size()];
    // By default 10 degrees a second, or 15 on a quick patrol.
    const float speed = patrolRotateSpeed * (quickPatrol ? noticeXSpeed : 1.0f);
    platform::Ref<RedMan> self(this);
    Rotate(next - transform().position(), speed, [self] {
        if (RedMan* guard = self.get())
            guard->ChangeState(guard->quickPatrol ? MState::QuickPatrol : MState::Patrol);
    });
}

void RedMan::EnterPatrol() {
    Trigger("Patrol");
    if (!movePoints.empty()) {
        // The remainder also keeps the index in range when the guard changes between paths of
        // different lengths: index 5 followed by a list of 3 gives 6 % 3 = 0.
        movePositionIndex = (movePositionIndex + 1) % static_cast<int>(movePoints.size());
        Walk(partrolSpeed, movePoints[static_cast<std::size_t>(movePositionIndex)]);
    }
    SetConeColor(false);
}

void RedMan::EnterChasing() {
    const BabyGroup* squad = BabyGroup::Instance.get();
    const Baby* leader = squad ? squad->LeaderBaby() : nullptr;
    Trigger("Chase");
    // Without a leader the guard is sent to its own position, which keeps it in place. This order
    // uses the leader's position at entry and does not follow it.
    Walk(chasingSpeed, leader ? leader->transform().position() : transform().position());
    SetConeColor(true);
    SetActiveEmotion(true, IconType::Caution);
}

void RedMan::EnterBrainStorm() {
    StopAgent(true);
    Trigger("Idle");
    SetActiveEmotion(true, IconType::Caution);
    Puzzle();
}

void RedMan::EnterQuickPatrol() {
    Trigger("PatrolQuick");
    if (!moveQuickPoints.empty()) {
        // The index advances as in EnterPatrol but over the quick path, and the pace builds on the
        // chasing speed: 1.5 * 1.0 = 1.5 by default, against 0.5 on patrol.
        movePositionIndex = (movePositionIndex + 1) % static_cast<int>(moveQuickPoints.size());
        Walk(noticeXSpeed * chasingSpeed, moveQuickPoints[static_cast<std::size_t>(movePositionIndex)]);
    }
    SetConeColor(false);
    SetActiveEmotion(true, IconType::Caution);
}

void RedMan::EnterAttacking() {
    StopAgent(true);
    if (CameraController* camera = CameraController::Instance.get()) camera->Shake();
    SetConeColor(true);
    SetActiveEmotion(true, IconType::Caution);
}

void RedMan::EnterWin() {
    HideIcons();
    ShowCone(false);
    Trigger("Win");
    StopAgent(true);
}

void RedMan::EnterLose() {
    StopAgent(true);
    Trigger("Idle");
    ShowCone(false);
}

// The caution icon pulses for brainStormDuration. A lost chase then sends the guard back, angry; an alert
// sends it on its quick path, after turning toward what it heard.
void RedMan::Puzzle() {
    platform::Ref<RedMan> self(this);
    auto pulseDone = [self] {
        RedMan* guard = self.get();
        // The pulse may end after something else has changed the state, and it must not pull the
        // guard out of that.
        if (!guard || guard->state != MState::BrainStorm) return;
        // A false flag marks the lost chase. An alert by sight leaves from here, while one by
        // sound is left to the turn below, which changes the state when it completes.
        if (!guard->brainStormForChasing) {
            guard->SetActiveEmotion(true, IconType::Angry);
            guard->ChangeState(guard->stayMan ? MState::IdleBack : MState::Patrol);
        } else if (guard->noticeType == NoticeType::See) {
            guard->ChangeState(MState::QuickPatrol);
        }
    };
    if (cautionIcon) {
        // Ten legs of a tenth of the duration add up to brainStormDuration, and an even number of
        // yoyo legs ends back at the original scale.
        platform::tween::scaleTo(platform::Ref<platform::Transform>(&cautionIcon->transform()),
                                 cautionOriginLocalScale * kCautionPulse, brainStormDuration / kCautionPulses)
            .setLoops(kCautionPulses, platform::LoopType::Yoyo)
            .onComplete(pulseDone);
    } else {
        platform::tween::delayedCall(brainStormDuration, pulseDone, false).link(self);
    }
    if (!brainStormForChasing || noticeType != NoticeType::Sound) return;
    const platform::Vec3 toward = Flat(soundPosition - transform().position());
    if (toward == platform::Vec3::zero()) return;
    const platform::Quat look = platform::Quat::lookRotation(toward);
    // Twice the patrol turning rate: a sound 90 degrees away takes 90 / 20 = 4.5 s by default,
    // after the 1 s delay that lets the pulse finish.
    const float seconds = platform::Quat::angle(transform().rotation(), look) / (2.0f * patrolRotateSpeed);
    platform::tween::rotateTo(platform::Ref<platform::Transform>(&transform()), look, seconds)
        .setEase(platform::Ease::Linear)
        .setDelay(brainStormDuration)
        .onComplete([self] {
            if (RedMan* guard = self.get()) guard->ChangeState(MState::QuickPatrol);
        });
}

void RedMan::IdleRotate(bool leftFirst) {
    const platform::Quat first = leftFirst ? leftDirection : rightDirection;
    const platform::Quat second = leftFirst ? rightDirection : leftDirection;
    // The first turn to a side uses the sweep's own pace and later ones the faster reset speed, so
    // a returning guard takes up its post sooner: 90 degrees takes 9 s at 10 a second but 1.8 s at
    // 50.
    const float speed = firstRotated ? resetRotateSpeed : idleRotateSpeed;
    firstRotated = true;
    platform::Ref<RedMan> self(this);
    // The sweep is built once the guard faces its first side, so a state change during this turn
    // means no sweep is made.
    Rotate(first * platform::Vec3::forward(), speed, [self, first, second] {
        RedMan* guard = self.get();
        if (!guard) return;
        const platform::Ref<platform::Transform> node(&guard->transform());
        const float leg = guard->angleRotate / guard->idleRotateSpeed;
        const float pause = guard->idleRotateDelayDuration;
        guard->idleRotateSequence = platform::tween::sequence();
        // The half pauses at both ends join into one full pause where the loops meet. With the
        // defaults a loop lasts 0.5 + 9 + 1 + 9 + 0.5 = 20 s and starts and ends at the first
        // side.
        guard->idleRotateSequence.appendInterval(pause / 2.0f)
            .append(platform::tween::rotateTo(node, second, leg).setEase(platform::Ease::Linear))
            .appendInterval(pause)
            .append(platform::tween::rotateTo(node, first, leg).setEase(platform::Ease::Linear))
            .appendInterval(pause / 2.0f);
        guard->idleRotateSequence.setLoops(-1, platform::LoopType::Yoyo);
    });
}

// A turn toward where the guard already looks (or toward nothing) still completes at the next update, so
// its completion never runs inside the state change that asked for it, and a later change still kills it.
void RedMan::Rotate(platform::Vec3 direction, float rotateSpeed, platform::Callback complete) {
    const platform::Vec3 flat = Flat(direction);
    const bool turns = flat != platform::Vec3::zero() && rotateSpeed > 0.0f;
    const platform::Quat look = turns ? platform::Quat::lookRotation(flat) : transform().rotation();
    // The speed is in degrees a second and the height is dropped from the direction, so the guard
    // turns level and the length of the direction does not matter.
    const float seconds = turns ? platform::Vec3::angle(flat, transform().forward()) / rotateSpeed : 0.0f;
    platform::TweenHandle turn =
        platform::tween::rotateTo(platform::Ref<platform::Transform>(&transform()), look, seconds)
            .setEase(platform::Ease::Linear);
    if (complete) turn.onComplete(std::move(complete));
}

void RedMan::KillTurns() {
    platform::tween::killAll(platform::Ref<platform::RefTarget>(&transform()));
    // The sweep is a sequence with a handle of its own and loops without end, so it is stopped
    // here as well as the tweens on the transform.
    idleRotateSequence.kill();
}

void RedMan::SetActiveEmotion(bool show, IconType type) {
    // Card carriers and hat guards keep their icons as they are, so a call with show false does
    // not hide them either; HideIcons has no such exception.
    if (hasCardOpenDoor || hatMan) return;
    Show(angryIcon, show && type == IconType::Angry);
    Show(cautionIcon, show && type == IconType::Caution);
}

void RedMan::HideIcons() {
    Show(angryIcon, false);
    Show(cautionIcon, false);
}

void RedMan::FreezeActive(bool active) {
    if (animator) animator->setEnabled(!active);
    // Cone and agent follow the same flag in opposite senses: freezing hides the cone and stops
    // the agent, thawing undoes both.
    ShowCone(!active);
    Show(freezeGo, active);
    if (platform::Object* ice = freezeGo.get()) {
        const platform::Transform& looks = ice->transform();
        const bool snow = FreezeRune::CurrentType == FreezeRune::Type::Snow;
        // The first child is the snow look and the second serves the other types; the counts are
        // checked so that a template with fewer children still works.
        if (looks.childCount() > 0) looks.child(0)->object().setActive(snow);
        if (looks.childCount() > 1) looks.child(1)->object().setActive(!snow);
    }
    StopAgent(active);
    if (!active && FreezeRune::CurrentType == FreezeRune::Type::Snow)
        if (FxController* fx = FxController::Instance.get()) fx->ShowFreezeFx(transform().position());
}

void RedMan::SetConeColor(bool active) {
    if (arcView) arcView->SetColorState(active);
}

void RedMan::ShowCone(bool shown) {
    if (arcView) arcView->object().setActive(shown);
}

void RedMan::Trigger(const char* name) {
    if (animator) AnimationExtendsion::TryTrigger(*animator, name);
}

// Orders need an agent on the mesh; a guard placed off it simply stands.
void RedMan::Walk(float speed, platform::Vec3 destination) {
    if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return;
    // Lifts the stop left by a standing state; without it the new destination would be set but not
    // walked to.
    agent->setStopped(false);
    agent->setSpeed(speed);
    agent->setDestination(destination);
}

void RedMan::StopAgent(bool stopped) {
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->setStopped(stopped);
}

const std::vector<platform::Vec3>& RedMan::WalkedPoints() const {
    return quickPatrol ? moveQuickPoints : movePoints;
}

}  // namespace Kivo
