#pragma once
// A body that moves its object (and the colliders on it and below it) under physics. A dynamic body writes
// its pose back to its transform after every step; a kinematic one follows its transform (tweens, agents,
// transform writes) and pushes dynamic bodies out of its way. Values set while the body is not in the
// world (inactive object, disabled component) are kept and take effect when it enters.

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"

namespace platform {

namespace detail {
class PhysicsWorld;
struct BodyEntry;
struct PhysicsFields;
}  // namespace detail

enum class ForceMode {
    Force,           // mass x distance / s^2, spread over the next step
    Acceleration,    // distance / s^2, mass ignored, spread over the next step
    Impulse,         // mass x distance / s, at once
    VelocityChange,  // distance / s, mass ignored, at once
};

class RigidBody final : public Behaviour {
public:
    static constexpr float kDefaultMaxAngularVelocity = 7.0f;

    ~RigidBody() override;

    float mass() const { return mass_; }
    // Positive and finite, else refused with a warning.
    void setMass(float mass);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // Linear and angular damping per second; negative or non-finite values are refused with a warning.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    // Radians per second; the spin is clamped to it after every push and every step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);

    Vec3 velocity() const;
    // Ignored on a kinematic body. A non-finite velocity is refused with an error: it would poison the world.
    void setVelocity(Vec3 velocity);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 radiansPerSecond);

    // The body's pose: its transform's world position and rotation.
    Vec3 position() const;
    Quat rotation() const;
    // Applied at the next physics step; a kinematic body moving this way pushes dynamic ones.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    // Ignored on a kinematic body or one not in the world; non-finite vectors are refused with an error.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

    // Stops the body until something touches or pushes it; sleeping bodies read zero velocity.
    void sleep();
    void wakeUp();
    bool isSleeping() const;

private:
    friend class detail::PhysicsWorld;
    friend struct detail::PhysicsFields;

    void onEnable() final;
    void onDisable() final;
    bool refuseNonFinite(Vec3 v, const char* what) const;

    detail::BodyEntry* entry_ = nullptr;
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = kDefaultMaxAngularVelocity;
    // Held while the body is out of the world.
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
};

}  // namespace platform
