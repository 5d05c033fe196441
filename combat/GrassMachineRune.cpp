/*
 * Puts the squad leader into a car for the length of the rune and brings the squad back out
 * afterwards. Active saves the leader's seat position and agent radius, parents the car to the
 * leader and hides the other babies. Deactive lets the car blink, then LeaveCar restores what
 * Active saved and ReleaseRiders shows the hidden babies. The saved values are meaningful only
 * after Active has run with a leader, and the later steps go through Refs because they run after
 * delays.
 */
#include "combat/GrassMachineRune.h"

#include <string>

#include "combat/LeaderRunes.h"
#include "combat/SquadRunes.h"
#include "core/FadeLoop.h"
#include "level/Baby.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

const char* StateName(Kivo::Baby::BabyState state) {
    // Indexed by the numeric value of the state with no range check, so the order must follow
    // BabyState and a new state needs a name here.
    static const char* const names[] = {"Idle", "Running", "Attack", "Dummy", "Swim",
                                        "LookAround", "Finish", "Dead", "Win", "Jump"};
    return names[static_cast<int>(state)];
}

platform::Transform* AnimatorTransform(const Kivo::Baby& baby) {
    platform::Animator* animator = baby.animator.get();
    return animator ? &animator->transform() : nullptr;
}

void SetEnabled(platform::Behaviour* part, bool enabled) {
    if (part) part->setEnabled(enabled);
}

}  // namespace

void GrassMachineRune::onCreate() {
    if (platform::Collider* collider = carCollider.get()) collider->setEnabled(false);
    if (platform::Object* smoke = smokeFx.get()) smoke->setActive(false);
    SetEnabled(carAnimator.get(), false);
}

void GrassMachineRune::Active(Kivo::Baby* /*baby*/) {
    Kivo::Baby* leader = RuneLeader();
    if (!leader) return;
    // Saved before ActiveDriving is called, so that LeaveCar can put the same radius back.
    if (platform::NavAgent* agent = leader->Agent()) agentRadius = agent->radius();
    platform::Transform* seat = AnimatorTransform(*leader);
    if (seat) {
        animatorParent = platform::Ref<platform::Transform>(seat->parent());
        // Taken before the hop starts moving the seat; read any later, it would be a point in
        // mid-jump and the leader would climb down to the wrong place.
        babyModelLocalPos = seat->localPosition();
        platform::tween::localJump(platform::Ref<platform::Transform>(seat), {0.0f, SeatHeight, 0.0f}, 1.0f, 1,
                                   ClimbSeconds);
    }
    if (platform::Object* car = model.get()) {
        // The car is parented first because the position and rotation set next are relative to the
        // leader.
        car->transform().setParent(&leader->transform(), false);
        car->transform().setLocalPosition({0.0f, CarHeight, 0.0f});
        car->transform().setLocalRotation(platform::Quat::identity());
        car->setActive(true);
        platform::tween::scaleTo(platform::Ref<platform::Transform>(&car->transform()), CarScale, ClimbSeconds)
            .setEase(platform::Ease::OutBounce);
    }
    if (platform::Collider* collider = carCollider.get()) collider->setEnabled(true);
    if (platform::Object* smoke = smokeFx.get()) smoke->setActive(true);
    SetEnabled(carAnimator.get(), true);
    leader->ActiveDriving(true);
    const platform::Vec3 at = leader->transform().position();
    ForEachSquadRuneBaby([leader, at](Kivo::Baby& member) {
        // Being inactive is the mark of a rider: ReleaseRiders finds the hidden babies by that
        // flag alone, with no list kept.
        if (&member == leader || !member.object().activeSelf()) return;
        member.object().setActive(false);
        member.Teleport(at);
    });
}

// A car without a blink would never end, so it leaves at once.
void GrassMachineRune::Deactive(Kivo::Baby* /*baby*/) {
    Kivo::Baby* leader = RuneLeader();
    if (!leader) return;
    const platform::Ref<GrassMachineRune> self(this);
    const platform::Ref<Kivo::Baby> driver(leader);
    // The blink can outlast the rune or the leader, so both are looked up again when it ends, and
    // nothing happens if either is gone.
    auto leave = [self, driver] {
        GrassMachineRune* rune = self.get();
        Kivo::Baby* baby = driver.get();
        if (rune && baby) rune->LeaveCar(*baby);
    };
    if (FadeLoop* blink = fadeLoop.get())
        blink->Fade(leave);
    else
        leave();
}

void GrassMachineRune::LeaveCar(Kivo::Baby& leader) {
    if (platform::Object* car = model.get()) car->setActive(false);
    if (platform::NavAgent* agent = leader.Agent()) agent->setRadius(agentRadius);
    const platform::Ref<Kivo::Baby> driver(&leader);
    platform::Transform* seat = AnimatorTransform(leader);
    // With no animator there is no climb-down to wait for, so driving ends and the riders come out
    // at once.
    if (!seat) {
        leader.ActiveDriving(false);
        ReleaseRiders(leader);
        return;
    }
    // Riders are released only when the climb-down completes, at the leader's position at that
    // moment.
    platform::tween::localMove(platform::Ref<platform::Transform>(seat), babyModelLocalPos, ClimbDownSeconds)
        .onComplete([driver] {
            Kivo::Baby* baby = driver.get();
            if (!baby) return;
            baby->ActiveDriving(false);
            ReleaseRiders(*baby);
        });
}

void GrassMachineRune::ReleaseRiders(Kivo::Baby& leader) {
    const platform::Vec3 at = leader.transform().position();
    ForEachSquadRuneBaby([at](Kivo::Baby& member) {
        if (member.object().activeSelf()) return;
        platform::log::info(std::string("BB state: ") + StateName(member.State()));
        member.object().setActive(true);
        member.Teleport(at);
        const platform::Ref<Kivo::Baby> rider(&member);
        // The rider is shown first and leaves the driving state 0.1 seconds later. The delay is
        // linked to the rider and checks its Ref, as the baby may be gone by then.
        platform::tween::delayedCall(JumpOutDelay, [rider] {
            if (Kivo::Baby* baby = rider.get()) baby->ActiveDriving(false);
        }, true).link(rider);
    });
}

}  // namespace Kivo

// The saved seat position and agent radius are not registered, since Active fills them on each
// run.
MEADOWRAID_TYPE(Kivo::GrassMachineRune, "GrassMachineRune") {
    type.inherits<Kivo::Rune>();
    type.field("model", &Kivo::GrassMachineRune::model);
    type.field("smokeFx", &Kivo::GrassMachineRune::smokeFx);
    type.field("fadeLoop", &Kivo::GrassMachineRune::fadeLoop);
    type.field("carCollider", &Kivo::GrassMachineRune::carCollider);
    type.field("carAnimator", &Kivo::GrassMachineRune::carAnimator);
    type.field("animatorParent", &Kivo::GrassMachineRune::animatorParent);
}
