#pragma once
// A frog on a float at a lake's edge. The first baby that comes near makes it leap into the water: the
// float bobs, a ripple shows, and a splash rises where it lands. It leaps once and is gone.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class Animator;
class Collider;
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class Frog : public platform::Behaviour {
public:
    // Seconds between the float's bob and the leap.
    static constexpr float Delay = 0.2f;

    // The frog sits still facing its landing spot; the ripple and the splash wait hidden.
    void onCreate() override;
    void onTriggerEnter(platform::Collider& other) override;

    // The leap from the float to the landing spot; the splash follows when the frog reaches the water.
    void Jump();
    void OnTouchWater();

    // Editor-set.
    platform::Ref<platform::Transform> model;
    platform::Ref<platform::Transform> jumpTransform;
    float jumpRadius = 1.5f;  // kept for the editor: the trigger's size decides when it leaps
    float jumpDuration = 1.0f;
    float waterTouch = 0.8f;  // the share of the leap after which the frog is in the water
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::Animator> beoAnimator;
    platform::Ref<platform::Collider> triggerCollider;
    platform::Ref<platform::Transform> ripple;
    platform::Ref<platform::Transform> waterFX;

    platform::Vec3 frogStartPosition;

private:
    platform::Routine TouchWaterLater(float seconds);
};

}  // namespace Kivo
