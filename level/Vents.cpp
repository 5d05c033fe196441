/*
 * Carries the squad between two mouths. A relay at either mouth calls Enter, which checks the
 * leader and starts the Trip routine; Trip sends the babies down one by one, moves them under the
 * exit, lifts them out and calls EndTrip. The flag travelling and the list travellers are shared
 * with onDisable, so a trip that is cut short goes through the same EndTrip. Separately, each
 * frame opens or shuts the mouths by looking for babies nearby.
 */
#include "level/Vents.h"

#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Gameplay.h"
#include "level/TriggerComponent.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/event/Handler.h"
#include "platform/log/Log.h"
#include "platform/math/Vec2.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

using State = Baby::BabyState;

// Still on the trip: neither killed on the way nor gone.
Baby* Traveller(const platform::Ref<Baby>& ref) {
    Baby* baby = ref.get();
    if (!baby || baby->State() == State::Dead || !baby->object().activeInHierarchy()) return nullptr;
    return baby;
}

void ShowOutlineWall(bool show) {
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->ShowOutlineWall(show);
}

platform::Subscription Listen(const platform::Ref<platform::Transform>& mouth, Vents* vents,
                              void (Vents::*handler)(platform::Collider*)) {
    // The search includes inactive children. Without a mouth or a relay the subscription stays
    // empty, and that mouth never starts a trip.
    TriggerComponent* relay =
        mouth ? mouth->object().getComponentInChildren<TriggerComponent>(true) : nullptr;
    if (!relay) return {};
    return relay->TriggerEvent.subscribe(platform::Handler<platform::Collider*>::bind(vents, handler));
}

}  // namespace

void Vents::onStart() {
    relayA = Listen(pointA, this, &Vents::OnTriggerPointA);
    relayB = Listen(pointB, this, &Vents::OnTriggerPointB);
}

void Vents::onFrame() {
    if (pointA && aniA) aniA->setBool("Open", BabyNear(pointA->position()));
    if (pointB && aniB) aniB->setBool("Open", BabyNear(pointB->position()));
}

void Vents::onDisable() {
    if (travelling) EndTrip();
}

void Vents::OnTriggerPointA(platform::Collider* other) {
    if (pointA && pointB) Enter(other, *pointA, *pointB);
}

void Vents::OnTriggerPointB(platform::Collider* other) {
    if (pointA && pointB) Enter(other, *pointB, *pointA);
}

void Vents::Enter(const platform::Collider* other, const platform::Transform& start,
                  const platform::Transform& end) {
    BabyGroup* group = BabyGroup::Instance.get();
    const Baby* baby = other ? other->getComponent<Baby>() : nullptr;
    // Teleporting is the group's flag, so it also bars other vents during a trip; it keeps the
    // leader from being sent back when it comes out inside the exit's own trigger.
    if (!group || !baby || baby != group->LeaderBaby() || group->Teleporting || travelling) return;
    if (!Faces(*baby, start.position())) return;
    // Positions and squad are copied here, so the trip keeps its route even if the mouths move.
    startRoutine([this, from = start.position(), to = end.position(), squad = group->Babies()] {
        return Trip(from, to, squad);
    });
}

bool Vents::BabyNear(platform::Vec3 mouth) {
    // The search is centred on the ground, whatever the height of the mouth.
    const platform::Vec3 ground{mouth.x, 0, mouth.z};
    // The buffer has room for ten colliders, and the loop reads only the entries filled by this
    // search.
    const int found = platform::Physics::overlapSphere(ground, OpenRadius, babyColliders, LayerMask);
    for (int i = 0; i < found; ++i) {
        const Baby* baby = babyColliders[static_cast<std::size_t>(i)]->getComponent<Baby>();
        if (baby && baby->State() != State::Dead && !baby->IsWhite() &&
            baby->transform().position().y > InsideHeight)
            return true;
    }
    return false;
}

bool Vents::Faces(const Baby& leader, platform::Vec3 mouth) {
    const platform::Vec3 forward = leader.transform().forward();
    const platform::Vec3 position = leader.transform().position();
    // Only x and z count. With heading (0, 1), a mouth at offset (1, 1) is 45 degrees off and
    // accepted; one at (0, -1) is 180 degrees off and refused.
    const platform::Vec2 heading{forward.x, forward.z};
    const platform::Vec2 toMouth{mouth.x - position.x, mouth.z - position.z};
    return platform::Vec2::angle(heading, toMouth) <= FacingAngle;
}

// The arguments are taken by value because the routine goes on after its caller has returned;
// references would be left hanging at the first wait.
platform::Routine Vents::Trip(platform::Vec3 start, platform::Vec3 end,
                              std::vector<platform::Ref<Baby>> squad) {
    travelling = true;
    // A second copy, kept in the object, because EndTrip cannot reach the routine's own list.
    travellers = squad;
    if (BabyGroup* group = BabyGroup::Instance.get()) group->Teleporting = true;
    ShowOutlineWall(false);
    const platform::Vec3 entry{start.x, TunnelHeight, start.z};
    const platform::Vec3 exit{end.x, TunnelHeight, end.z};

    for (const platform::Ref<Baby>& ref : squad) {
        Baby* baby = Traveller(ref);
        if (!baby) continue;
        baby->ChangeState(State::Running);
        // Read before the jump takes the baby down to -1; the jump out and EndTrip use it as the
        // ground height.
        height = baby->transform().position().y;
        // The agent is off so that the tween alone moves the baby below the ground; EndTrip turns
        // it on again.
        if (platform::NavAgent* agent = baby->Agent()) agent->setEnabled(false);
        platform::tween::jump(platform::Ref<platform::Transform>(&baby->transform()), entry, JumpInPower, 1,
                              JumpSeconds);
        co_await platform::wait::seconds(BabyInterval);
    }
    // With five babies the loop takes about 1 s and this wait 4 x 0.2 + 1 = 1.8 s, so the last
    // jump, begun 0.2 s before the loop ended, is over. Babies that dropped out still count in the
    // size.
    co_await platform::wait::seconds((static_cast<float>(squad.size()) - 1) * BabyInterval + JumpSeconds);

    // At -0.48 they are just above InsideHeight (-0.5), so BabyNear sees them and the exit mouth
    // opens before anyone comes out.
    for (const platform::Ref<Baby>& ref : squad)
        if (Baby* baby = Traveller(ref)) baby->transform().setPosition({exit.x, ExitWaitHeight, exit.z});
    co_await platform::wait::seconds(WaitAtExit);

    for (const platform::Ref<Baby>& ref : squad) {
        Baby* baby = Traveller(ref);
        if (!baby) continue;
        // Back down to tunnel height, so each jump starts from below the mouth.
        baby->transform().setPosition(exit);
        platform::tween::jump(platform::Ref<platform::Transform>(&baby->transform()), {end.x, height, end.z},
                              JumpOutPower, 1, JumpSeconds)
            .onComplete([ref] {
                if (Baby* landed = ref.get()) landed->ChangeState(State::Idle);
            });
        co_await platform::wait::seconds(BabyInterval);
    }
    // The loop's last 0.2 s and these 0.8 s add up to the 1 s jump, so the trip ends about when
    // the last baby lands.
    co_await platform::wait::seconds(WaitAfterLast);
    EndTrip();
}

// Every baby still on the trip comes back onto the mesh where it stands, and the squad steers again.
void Vents::EndTrip() {
    for (const platform::Ref<Baby>& ref : travellers) {
        Baby* baby = Traveller(ref);
        if (!baby) continue;
        baby->EnableAgent();
        const platform::Vec3 at = baby->transform().position();
        // Only y changes: a baby caught in the tunnel at -1 comes up to ground height at the same
        // x and z.
        baby->Teleport({at.x, height, at.z});
    }
    travellers.clear();
    ShowOutlineWall(true);
    if (BabyGroup* group = BabyGroup::Instance.get()) group->Teleporting = false;
    travelling = false;
    platform::log::info("End Teleporting");
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Vents, "Vents") {
    type.field("pointA", &Kivo::Vents::pointA);
    type.field("pointB", &Kivo::Vents::pointB);
    type.field("aniA", &Kivo::Vents::aniA);
    type.field("aniB", &Kivo::Vents::aniB);
    type.field("OpenRadius", &Kivo::Vents::OpenRadius);
    type.field("LayerMask", &Kivo::Vents::LayerMask);
}
