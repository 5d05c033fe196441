#pragma once
// Ties the body on this object to a connected body (or, without one, to where it is in the world) at an
// anchor, letting it swing within a cone and twist about an axis, as ragdoll limbs and dangling antennae do.
// The joint's frames are taken from the two objects' poses whenever the joint is built: when it enters the
// world and whenever an axis, the anchor, a limit or the connected body is set. So putting the objects back
// to a recorded local pose and setting the axes again (even to the same values) makes that pose the rest.

#include "platform/math/Vec3.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace platform {

class RigidBody;

namespace detail {
class PhysicsWorld;
struct JointEntry;
struct PhysicsFields;
}  // namespace detail

class CharacterJoint final : public Behaviour {
public:
    ~CharacterJoint() override;

    // Null ties the body to the world.
    RigidBody* connectedBody() const { return connected_.get(); }
    void setConnectedBody(RigidBody* body);
    // In this object's local space.
    Vec3 anchor() const { return anchor_; }
    void setAnchor(Vec3 anchor);
    // The twist axis and the swing axis, in this object's local space; a zero or non-finite axis is refused
    // with a warning, and the swing axis is made square to the twist axis.
    Vec3 axis() const { return axis_; }
    void setAxis(Vec3 axis);
    Vec3 swingAxis() const { return swingAxis_; }
    void setSwingAxis(Vec3 axis);
    // Degrees. Twist runs from the low to the high limit; the swings are half-angles of the cone.
    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    void setTwistLimits(float low, float high);
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    void setSwingLimits(float swing1, float swing2);

private:
    friend class detail::PhysicsWorld;
    friend struct detail::PhysicsFields;

    void onEnable() final;
    void onDisable() final;
    void rebuild();

    detail::JointEntry* entry_ = nullptr;
    Ref<RigidBody> connected_;
    Vec3 anchor_{};
    Vec3 axis_ = Vec3::right();
    Vec3 swingAxis_ = Vec3::up();
    float lowTwist_ = -20.0f;
    float highTwist_ = 70.0f;
    float swing1_ = 40.0f;
    float swing2_ = 40.0f;
};

}  // namespace platform
