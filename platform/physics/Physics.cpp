/*
 * Stands between game code and the physics world, checking arguments before they get there. Ray
 * casts go through rayWorld, which refuses bad input, normalises the direction in place and looks
 * the world up; the other calls that need the world make their own checks and then ask
 * PhysicsWorld::get under their own name. No state is kept here. When there is no world, a query
 * gives a miss, zero, an empty name or -1, and a setting changes nothing.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/LayerTable.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace platform {

namespace {

using detail::LayerTable;
using detail::PhysicsWorld;

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A ray the world can take: finite origin, a direction that normalises, a distance that is not NaN.
// A zero direction or a negative distance is a plain miss; non-finite input is a caller's fault and logged.
PhysicsWorld* rayWorld(const char* caller, Vec3 origin, Vec3& direction, float maxDistance) {
    // An infinite distance passes, since kInfinity is the default. NaN must be caught here: it
    // compares false with everything, so the negative-distance test below would let it through.
    if (!finite(origin) || !finite(direction) || std::isnan(maxDistance)) {
        log::error(std::string(caller) + ": non-finite ray; nothing is hit");
        return nullptr;
    }
    // The parameter is a reference, so the caller goes on with the unit vector. (0, 0, 5) becomes
    // (0, 0, 1), and a maxDistance of 10 then reaches 10 units, not 50.
    direction = direction.normalized();
    if (direction == Vec3::zero() || maxDistance < 0.0f) return nullptr;
    return PhysicsWorld::get(caller);
}

bool validLayer(int layer, const char* caller) {
    if (LayerTable::valid(layer)) return true;
    log::error(std::string(caller) + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

}  // namespace

// Null for a hit without a collider, which is how a RaycastHit starts out, and for a static
// collider.
RigidBody* RaycastHit::rigidBody() const {
    return collider ? collider->attachedRigidBody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask) {
    PhysicsWorld* world = rayWorld("Physics::raycast", origin, direction, maxDistance);
    return world && world->raycast(origin, direction, maxDistance, mask, hit);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    RaycastHit ignored;
    return raycast(origin, direction, ignored, maxDistance, mask);
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    if (PhysicsWorld* world = rayWorld("Physics::raycastAll", origin, direction, maxDistance)) {
        world->raycastAll(origin, direction, maxDistance, mask, hits);
    }
    return hits;
}

// When the ray is refused the buffer is left as it was, so entries at or past the returned count
// must not be read.
int Physics::raycastAll(Vec3 origin, Vec3 direction, std::span<RaycastHit> results, float maxDistance,
                        LayerMask mask) {
    PhysicsWorld* world = rayWorld("Physics::raycastAll", origin, direction, maxDistance);
    return world ? world->raycastAll(origin, direction, maxDistance, mask, results) : 0;
}

int Physics::overlapSphere(Vec3 center, float radius, std::span<Collider*> results, LayerMask mask) {
    // Unlike a ray's distance, an infinite radius is an error. A negative one is a silent 0 below,
    // and a radius of exactly 0 still goes to the world.
    if (!finite(center) || !std::isfinite(radius)) {
        log::error("Physics::overlapSphere: non-finite sphere; nothing overlaps");
        return 0;
    }
    if (radius < 0.0f) return 0;
    PhysicsWorld* world = PhysicsWorld::get("Physics::overlapSphere");
    return world ? world->overlapSphere(center, radius, mask, results) : 0;
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    // A collider makes no pair with itself, so nothing is recorded for it.
    if (&a == &b) return;
    if (PhysicsWorld* world = PhysicsWorld::get("Physics::ignoreCollision")) world->ignore(a, b, ignore);
}

bool Physics::isCollisionIgnored(const Collider& a, const Collider& b) {
    PhysicsWorld* world = PhysicsWorld::get("Physics::isCollisionIgnored");
    return world && world->isIgnored(a, b);
}

void Physics::setLayerCollision(int a, int b, bool collide) {
    // The tests short-circuit: with layers 40 and -1 only 40 is logged, and the matrix stays
    // untouched.
    if (!validLayer(a, "Physics::setLayerCollision") || !validLayer(b, "Physics::setLayerCollision")) return;
    if (PhysicsWorld* world = PhysicsWorld::get("Physics::setLayerCollision"))
        world->setLayerCollision(a, b, collide);
}

// False can also mean a refused layer or no world, not just a pair that is switched off.
bool Physics::layerCollision(int a, int b) {
    if (!validLayer(a, "Physics::layerCollision") || !validLayer(b, "Physics::layerCollision")) return false;
    PhysicsWorld* world = PhysicsWorld::get("Physics::layerCollision");
    return world && world->layers().collides(a, b);
}

void Physics::setLayerName(int layer, std::string name) {
    if (!validLayer(layer, "Physics::setLayerName")) return;
    if (PhysicsWorld* world = PhysicsWorld::get("Physics::setLayerName"))
        world->setLayerName(layer, std::move(name));
}

std::string Physics::layerName(int layer) {
    // Asks the table directly instead of validLayer, so a layer such as 32 gives an empty name
    // without an error line.
    if (!LayerTable::valid(layer)) return {};
    PhysicsWorld* world = PhysicsWorld::get("Physics::layerName");
    return world ? world->layers().name(layer) : std::string();
}

int Physics::layerFromName(std::string_view name) {
    PhysicsWorld* world = PhysicsWorld::get("Physics::layerFromName");
    return world ? world->layers().fromName(name) : -1;
}

Vec3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::get("Physics::gravity");
    // A zero result is therefore ambiguous: gravity may be off, or there may be no world.
    return world ? world->gravity() : Vec3::zero();
}

void Physics::setGravity(Vec3 gravity) {
    if (!finite(gravity)) {
        log::error("Physics::setGravity: non-finite gravity refused");
        return;
    }
    if (PhysicsWorld* world = PhysicsWorld::get("Physics::setGravity")) world->setGravity(gravity);
}

RigidBody* Physics::colliderBody(const Collider& collider) {
    // Answered by the collider itself, so this needs no world lookup.
    return collider.attachedRigidBody();
}

}  // namespace platform
