#pragma once
// A pair of vent mouths: the squad's leader walking into one takes the whole squad under the ground and
// out of the other. The mouths open while a squad baby is near. During the trip nobody steers and the
// babies' wall outline is off; whatever happens to the squad on the way, the trip ends and steering
// comes back.

#include <array>
#include <vector>

#include "platform/event/Subscription.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class Animator;
class Collider;
class Transform;
}  // namespace platform

namespace Kivo {

class Baby;

class Vents : public platform::Behaviour {
public:
    // Under the ground, where the babies crawl.
    static constexpr float TunnelHeight = -1.0f;
    // Just under the exit mouth, where they wait to come out.
    static constexpr float ExitWaitHeight = -0.48f;
    // Babies below this are inside the vents and open no mouth.
    static constexpr float InsideHeight = -0.5f;
    static constexpr float BabyInterval = 0.2f;
    static constexpr float JumpSeconds = 1.0f;
    static constexpr float JumpInPower = 1.0f;
    static constexpr float JumpOutPower = 0.7f;
    static constexpr float WaitAtExit = 0.5f;
    static constexpr float WaitAfterLast = 0.8f;
    // The leader enters a mouth only when it faces it within this angle.
    static constexpr float FacingAngle = 90.0f;

    // Listens to the trigger relays at the two mouths.
    void onStart() override;
    void onFrame() override;
    // A trip cut short by the vents going away still gives the squad back.
    void onDisable() override;

    void OnTriggerPointA(platform::Collider* other);
    void OnTriggerPointB(platform::Collider* other);
    bool Travelling() const { return travelling; }

    // Editor-set.
    platform::Ref<platform::Transform> pointA;
    platform::Ref<platform::Transform> pointB;
    platform::Ref<platform::Animator> aniA;
    platform::Ref<platform::Animator> aniB;
    float OpenRadius = 1.5f;
    platform::LayerMask LayerMask;

    std::array<platform::Collider*, 10> babyColliders{};

private:
    void Enter(const platform::Collider* other, const platform::Transform& start,
               const platform::Transform& end);
    bool BabyNear(platform::Vec3 mouth);
    static bool Faces(const Baby& leader, platform::Vec3 mouth);
    // The squad as it was when the trip began: babies dying on the way drop out of the trip, not out of
    // the list under it.
    platform::Routine Trip(platform::Vec3 start, platform::Vec3 end, std::vector<platform::Ref<Baby>> squad);
    void EndTrip();

    bool travelling = false;
    float height = 0;  // one for the whole squad: the last baby's as it went in
    std::vector<platform::Ref<Baby>> travellers;
    platform::Subscription relayA;
    platform::Subscription relayB;
};

}  // namespace Kivo
