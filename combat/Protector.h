#pragma once
// A spear protector: it stands guard over a narrow sector in front of it, turning its spear from one side
// of its view to the other at a steady speed and holding each side for a while. Its own code hurts
// nothing: the spear's damage pieces hurt what the spear sweeps through. When its animation throws the
// spear it stands still for good.
//
// Rotating <-> Waiting, ending in Idle at the throw. It starts turning to its right.

#include "platform/math/Color.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Animator;
class Transform;
}  // namespace platform

namespace Kivo {

class ArcView;
class Spear;

class Protector : public platform::Behaviour {
public:
    enum class State { Rotating = 0, Waiting = 1, Hitting = 2, Idle = 3 };

    // The drawn sector, both sides of the sweep, and its base left standing where it is.
    void onCreate() override;
    // Turns to the current side, or holds it.
    void onFrame() override;

    // Called by the protector's animation.
    void ThrowEvent();
    // Ignored when unchanged; Waiting starts the hold anew.
    void ChangeState(State next);

    State CurrentState() const { return state; }
    bool RotatingLeft() const { return rotatingLeft; }
    platform::Vec3 LeftDirection() const { return leftDirection; }
    platform::Vec3 RightDirection() const { return rightDirection; }

    // For drawing the sectors.
    float ViewAngle() const { return viewAngle; }
    float AttackRange() const { return attackRange; }
    float AttackAngle() const { return attackAngle; }
    platform::Color ViewColor() const { return viewColor; }
    platform::Color AttackColor() const { return attackColor; }
    // The forward it was placed with once playing, else the current one.
    platform::Vec3 DrawForward() const;
    // Its ground position raised to 0.4.
    platform::Vec3 RayOrigin() const;

    // Editor-set.
    bool rotatingLeft = false;
    float viewAngle = 30.0f;
    float attackRange = 3.0f;
    float attackAngle = 15.0f;
    float rotateSpeed = 100.0f;  // degrees a second
    float WaitDuration = 3.0f;
    platform::LayerMask targetLayer;  // not read: the spear does the hurting
    platform::Color viewColor{1.0f, 1.0f, 1.0f, 0.2f};
    platform::Color attackColor{1.0f, 0.0f, 0.0f, 0.2f};
    platform::Ref<ArcView> arc;
    platform::Ref<Spear> spear;
    platform::Ref<platform::Animator> ani;  // not read
    platform::Ref<platform::Transform> standObject;

private:
    void Hold();
    void Turn();

    State state = State::Rotating;
    platform::Vec3 leftDirection{};
    platform::Vec3 rightDirection{};
    platform::Vec3 forward{};
    float waitTime = 0.0f;
    bool created = false;
};

}  // namespace Kivo
