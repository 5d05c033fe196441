#pragma once
// What onCollisionEnter hands to each side of a new contact: the other collider, the other's body and
// where the two touch, seen from the receiving side.

#include <vector>

#include "platform/math/Vec3.h"

namespace platform {

class Collider;
class Object;
class RigidBody;

struct ContactPoint {
    Vec3 point;               // world space, on the surface between the two
    Vec3 normal;              // unit, pointing from the other collider toward this one
    float separation = 0.0f;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

class Collision {
public:
    Collision(Collider& other, RigidBody* otherBody, std::vector<ContactPoint> contacts);

    // The collider that was hit, not this side's.
    Collider& collider() const { return *other_; }
    // The other collider's body; null for a static collider.
    RigidBody* rigidBody() const { return otherBody_; }
    // The other collider's own object (not its body's, when the body sits higher up).
    Object& object() const;
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }

private:
    Collider* other_;
    RigidBody* otherBody_;
    std::vector<ContactPoint> contacts_;
};

}  // namespace platform
