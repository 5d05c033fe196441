#pragma once
// The mowing-car rune: the leader climbs into a car that cuts the grass as it drives, and the rest of the
// squad rides hidden inside it. At the end the car blinks and vanishes, the leader climbs down and the
// others jump out where it stands.

#include "combat/Rune.h"
#include "platform/math/Vec3.h"
#include "platform/object/Ref.h"

namespace platform {
class Animator;
class Collider;
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class FadeLoop;

class GrassMachineRune : public Rune {
public:
    static constexpr float ACTIVE_DURATION = 0.5f;  // kept with the rune; nothing reads it
    static constexpr float CarHeight = -1.13f;
    static constexpr float SeatHeight = 0.67f;
    static constexpr float CarScale = 0.6f;
    static constexpr float ClimbSeconds = 0.5f;
    static constexpr float ClimbDownSeconds = 0.2f;
    static constexpr float JumpOutDelay = 0.1f;

    // The car waits switched off: no collider, no smoke, no animation.
    void onCreate() override;
    void Active(Kivo::Baby* baby) override;
    void Deactive(Kivo::Baby* baby) override;

    // Editor-set.
    platform::Ref<platform::Object> model;  // the car
    platform::Ref<platform::Object> smokeFx;
    platform::Ref<FadeLoop> fadeLoop;
    platform::Ref<platform::Collider> carCollider;
    platform::Ref<platform::Animator> carAnimator;
    platform::Ref<platform::Transform> animatorParent;  // recorded at activation; nothing reads it

private:
    // After the blink: the car goes and the leader climbs down.
    void LeaveCar(Kivo::Baby& leader);
    static void ReleaseRiders(Kivo::Baby& leader);

    platform::Vec3 babyModelLocalPos{};
    float agentRadius = 0;
};

}  // namespace Kivo
