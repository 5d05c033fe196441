#pragma once
// Shapes in the physics world. A collider on an object with a RigidBody (on itself or an ancestor) moves
// with that body; one without a body is static but still follows its transform before every step and
// every query. A trigger raises enter, stay and exit contacts instead of pushing.
//
// Colliders are behaviours so that activation, enabling and destruction reach the physics world through
// the ordinary hooks: a collider is in the world exactly while it is enabled on an active object. Leaving
// the world forgets its contacts without exit callbacks and drops its ignored pairs; coming back reports
// enter again for everything it overlaps.

#include <memory>

#include "platform/math/Bounds.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"
#include "platform/physics/CollisionMesh.h"

namespace platform {

class RigidBody;

namespace detail {
class PhysicsWorld;
struct ColliderEntry;
struct PhysicsFields;
struct ShapeDesc;
}  // namespace detail

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);

    // The world-space box around the shape as its transform places it now.
    Bounds bounds() const;
    // The nearest body on this object or an ancestor that is in the world; null for a static collider.
    RigidBody* attachedRigidBody() const;

protected:
    Collider() = default;
    // Subclasses call this after a change of size or centre, so the world rebuilds the shape.
    void shapeChanged();

private:
    friend class detail::PhysicsWorld;
    friend struct detail::PhysicsFields;

    virtual detail::ShapeDesc shapeDesc() const = 0;
    void onEnable() final;
    void onDisable() final;

    detail::ColliderEntry* entry_ = nullptr;
    bool trigger_ = false;
};

// Sizes are in the object's local space; the world shape scales with the transform.
class BoxCollider final : public Collider {
public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    Vec3 size() const { return size_; }
    // Negative components count as their absolute value; non-finite ones are refused with a warning.
    void setSize(Vec3 size);

private:
    friend struct detail::PhysicsFields;
    detail::ShapeDesc shapeDesc() const override;
    Vec3 center_{};
    Vec3 size_ = Vec3::one();
};

// The radius scales with the largest of the three scale factors.
class SphereCollider final : public Collider {
public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    friend struct detail::PhysicsFields;
    detail::ShapeDesc shapeDesc() const override;
    Vec3 center_{};
    float radius_ = 0.5f;
};

// A capsule along one local axis (0 = X, 1 = Y, 2 = Z). Height is end to end, caps included; a height
// below two radii makes a sphere.
class CapsuleCollider final : public Collider {
public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);

private:
    friend struct detail::PhysicsFields;
    detail::ShapeDesc shapeDesc() const override;
    Vec3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A triangle surface. Degenerate triangles (zero area, indices out of range, non-finite vertices) are left
// out with a warning; a mesh with nothing left collides with nothing.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const CollisionMesh> mesh);

private:
    friend struct detail::PhysicsFields;
    detail::ShapeDesc shapeDesc() const override;
    std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace platform
