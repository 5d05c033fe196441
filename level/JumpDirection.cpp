/*
 * Carries out the leap with one routine that staggers the squad and another that moves a single
 * baby. A contact puts the squad into the Jump state before any routine starts, and that state is
 * the only lock: further contacts are ignored until no baby of the group is in it, on this pad or
 * another. While a baby travels, its nav agent is off and tweens move its body; after landing the
 * agent comes back and the baby returns to Idle.
 */
#include "level/JumpDirection.h"

#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

using State = Baby::BabyState;

bool Alive(const Baby* baby) {
    return baby && baby->State() != State::Dead;
}

}  // namespace

void JumpDirection::onCreate() {
    if (!ani) ani = platform::Ref<platform::Animator>(getComponent<platform::Animator>());
}

void JumpDirection::onTriggerEnter(platform::Collider& other) {
    const BabyGroup* group = BabyGroup::Instance.get();
    if (!group || !other.getComponent<Baby>() || AnyoneJumping()) return;
    std::vector<platform::Ref<Baby>> squad = group->Babies();
    // All babies are marked at once rather than at their turn, so a second one entering the pad
    // while the first still walks finds AnyoneJumping true.
    for (const platform::Ref<Baby>& ref : squad)
        if (Baby* baby = ref.get(); baby && baby->State() != State::Jump) baby->ChangeState(State::Jump);
    startRoutine([this, squad = std::move(squad)] { return JumpAll(squad); });
}

// Uses the group without a null test, so the caller must have checked the instance first, as
// onTriggerEnter does.
bool JumpDirection::AnyoneJumping() {
    const BabyGroup* group = BabyGroup::Instance.get();
    for (const platform::Ref<Baby>& baby : group->Babies())
        if (baby && baby->State() == State::Jump) return true;
    return false;
}

platform::Routine JumpDirection::JumpAll(std::vector<platform::Ref<Baby>> squad) {
    for (const platform::Ref<Baby>& baby : squad) {
        // A baby that is gone by its turn is skipped and costs no interval. Five babies start over
        // 0.8 s.
        if (!baby) continue;
        startRoutine([this, baby] { return JumpOne(baby); });
        co_await platform::wait::seconds(JumpInterval);
    }
}

platform::Routine JumpDirection::JumpOne(platform::Ref<Baby> baby) {
    if (!endTransform) co_return;
    platform::Transform& body = baby->transform();
    const platform::Ref<platform::Transform> node(&body);
    const platform::Vec3 start = body.position();
    const platform::Vec3 end = endTransform->position();
    // Only x and z come from the landing point: from (1, 0, 2) with the end at (8, 3, 6) a baby
    // lands at (8, 0, 6).
    const platform::Vec3 landing{end.x, start.y, end.z};
    const platform::Vec3 pad = transform().position();
    const platform::Vec3 centre{pad.x, PadHeight, pad.z};

    platform::tween::killAll(node);
    body.lookAt(centre);
    if (platform::NavAgent* agent = baby->Agent()) agent->setEnabled(false);
    // The duration follows from the distance, so 3 units at run speed 6 take 0.5 s. A speed of
    // zero gives a walk of no length instead of a division by zero.
    const float walk = baby->RunSpeed() > 0 ? (centre - start).magnitude() / baby->RunSpeed() : 0;
    co_await platform::wait::tween(platform::tween::move(node, centre, walk));
    // The baby can die or vanish during the wait, and `body` refers into it, so this test comes
    // before any further use.
    if (!Alive(baby.get())) co_return;

    if (ani) ani->setTrigger("Active");
    body.lookAt(landing);
    co_await platform::wait::tween(
        platform::tween::jump(node, landing, jumpPower, 1, jumpDuration).setEase(jumpEase));
    // A baby killed in the air stays where it fell: no agent, no state change.
    if (!Alive(baby.get())) co_return;
    if (platform::NavAgent* agent = baby->Agent()) {
        agent->setEnabled(true);
        agent->warp(landing);
    }
    // A state that something else set during the flight is kept.
    if (baby->State() == State::Jump) baby->ChangeState(State::Idle);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::JumpDirection, "JumpDirection") {
    type.field("endTransform", &Kivo::JumpDirection::endTransform);
    type.field("jumpDuration", &Kivo::JumpDirection::jumpDuration);
    type.field("jumpPower", &Kivo::JumpDirection::jumpPower);
    type.field("jumpEase", &Kivo::JumpDirection::jumpEase);
    type.field("ani", &Kivo::JumpDirection::ani);
}
