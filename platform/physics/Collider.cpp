/*
 * Holds the settings of each collider shape and passes changes on to the physics world. A setter
 * stores an acceptable value and calls shapeChanged(), which asks PhysicsWorld for a rebuild; each
 * subclass describes its current fields through shapeDesc(). bounds() works from that same
 * description and the transform, so it needs no entry in the world. Enabling adds the collider to
 * the world; disabling or destroying it releases it.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/Geometry.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace platform {

namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 absolute(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Sizes must be finite and not negative; anything else keeps the old value, with a warning.
// Setters may run before the component is attached (loaders fill fields first), so no object name here.
bool acceptSize(float value, const char* what) {
    // Zero is accepted. NaN and infinity fail the first test, negative values the second.
    if (std::isfinite(value) && value >= 0.0f) return true;
    log::warning(std::string(what) + ": " + std::to_string(value) + " is not a size; the old value stays");
    return false;
}

bool acceptVector(Vec3 value, const char* what) {
    if (finite(value)) return true;
    log::warning(std::string(what) + " is not finite; the old value stays");
    return false;
}

}  // namespace

// Only the contact list is owned. The collider and body are plain pointers, so a Collision kept
// after either is destroyed must not be asked for it.
Collision::Collision(Collider& other, RigidBody* otherBody, std::vector<ContactPoint> contacts)
    : other_(&other), otherBody_(otherBody), contacts_(std::move(contacts)) {}

Object& Collision::object() const {
    return other_->object();
}

// Covers a collider freed without onDisable, as when World's destructor frees what is left. The
// subclass part is already gone here, so nothing reached from this call may use shapeDesc().
Collider::~Collider() {
    detail::PhysicsWorld::release(*this);
}

void Collider::setTrigger(bool trigger) {
    // Setting the same value again returns early and causes no rebuild, unlike the size and centre
    // setters.
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shapeChanged();
}

Bounds Collider::bounds() const {
    const detail::ShapeDesc desc = shapeDesc();
    const detail::WorldShape placed = detail::placeShape(desc, transform());
    if (desc.kind != detail::ShapeKind::Mesh) return detail::primitiveBounds(placed);
    // With no vertices there is nothing to enclose, so the result is a box of zero size at the
    // placed centre.
    if (!desc.mesh || desc.mesh->vertices.empty()) return {placed.center, Vec3::zero()};
    // Starting from a vertex keeps the local origin out of the box: vertices at x = 5 and x = 7
    // give 5 to 7, not 0 to 7.
    Bounds local(desc.mesh->vertices.front(), Vec3::zero());
    for (Vec3 v : desc.mesh->vertices) {
        if (finite(v)) local.encapsulate(v);
    }
    return detail::meshBounds(placed, local);
}

RigidBody* Collider::attachedRigidBody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        RigidBody* body = t->object().getComponent<RigidBody>();
        // A disabled or inactive body is passed over and the walk goes on upward, so the answer
        // can be a body on a more distant ancestor.
        if (body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

// Setters get here even when the collider is disabled or not yet attached, so the call must not
// assume that it is in the world.
void Collider::shapeChanged() {
    detail::PhysicsWorld::rebuild(*this);
}

void Collider::onEnable() {
    // Without a world the collider is simply not added.
    if (auto* world = detail::PhysicsWorld::get("Collider")) world->addCollider(*this);
}

void Collider::onDisable() {
    detail::PhysicsWorld::release(*this);
}

// ---- shapes ----

void BoxCollider::setCenter(Vec3 center) {
    if (!acceptVector(center, "BoxCollider centre")) return;
    center_ = center;
    shapeChanged();
}

void BoxCollider::setSize(Vec3 size) {
    if (!acceptVector(size, "BoxCollider size")) return;
    // The sign is dropped per component, so (-2, 1, 3) becomes (2, 1, 3), whereas a negative
    // radius or height is refused.
    size_ = absolute(size);
    shapeChanged();
}

detail::ShapeDesc BoxCollider::shapeDesc() const {
    detail::ShapeDesc s;
    s.kind = detail::ShapeKind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

void SphereCollider::setCenter(Vec3 center) {
    if (!acceptVector(center, "SphereCollider centre")) return;
    center_ = center;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    if (!acceptSize(radius, "SphereCollider radius")) return;
    radius_ = radius;
    shapeChanged();
}

detail::ShapeDesc SphereCollider::shapeDesc() const {
    detail::ShapeDesc s;
    s.kind = detail::ShapeKind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

void CapsuleCollider::setCenter(Vec3 center) {
    if (!acceptVector(center, "CapsuleCollider centre")) return;
    center_ = center;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    if (!acceptSize(radius, "CapsuleCollider radius")) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    // Height is not compared with the radius here, so the two can be set in either order without
    // one being refused for the other's old value.
    if (!acceptSize(height, "CapsuleCollider height")) return;
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        log::warning("CapsuleCollider direction " + std::to_string(axis) +
                     " is not an axis (0, 1 or 2); the old one stays");
        return;
    }
    direction_ = axis;
    shapeChanged();
}

detail::ShapeDesc CapsuleCollider::shapeDesc() const {
    detail::ShapeDesc s;
    s.kind = detail::ShapeKind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.axis = direction_;
    return s;
}

void MeshCollider::setMesh(std::shared_ptr<const CollisionMesh> mesh) {
    // Null is accepted and gives empty bounds. There is no check for the same mesh, so setting it
    // again forces a rebuild.
    mesh_ = std::move(mesh);
    shapeChanged();
}

detail::ShapeDesc MeshCollider::shapeDesc() const {
    detail::ShapeDesc s;
    s.kind = detail::ShapeKind::Mesh;
    s.mesh = mesh_;
    return s;
}

}  // namespace platform
