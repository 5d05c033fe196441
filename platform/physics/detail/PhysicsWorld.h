#pragma once
// Engine-internal: one physics world per engine (an Engine facility), shared by every scene. It keeps two
// Bullet worlds: the dynamics world, where bodies move and push, and a contact world holding one probe
// per collider (triggers included) at its transform's pose, which answers queries and yields the
// trigger and collision contacts after each step. Colliders and bodies register through their enable
// and disable hooks.
//
// Each physics step: pending moves and forces are applied and every collider and kinematic body is
// synced from its transform (PhysicsSimulate), the dynamics world steps once (a dynamic body carrying
// nothing solid and no joint, such as a shot, is kept out of it and stepped alone the same way), dynamic
// bodies write their pose back to their transforms, the probes follow, contacts are collected; then
// PhysicsContacts dispatches them.

#include <memory>
#include <span>
#include <vector>

#include "platform/math/LayerMask.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RigidBody.h"

namespace platform {
class CharacterJoint;
class Collider;
class Engine;
struct RaycastHit;
}  // namespace platform

namespace platform::detail {

class LayerTable;
struct ColliderEntry;
struct BodyEntry;
struct JointEntry;

class PhysicsWorld {
public:
    struct Impl;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world, made on first use. Null, with an error naming `caller`, without one.
    static PhysicsWorld* get(const char* caller);

    // ---- settings ----
    const LayerTable& layers() const;
    void setLayerCollision(int a, int b, bool collide);
    void setLayerName(int layer, std::string name);
    Vec3 gravity() const;
    void setGravity(Vec3 gravity);
    void ignore(const Collider& a, const Collider& b, bool ignore);
    bool isIgnored(const Collider& a, const Collider& b) const;

    // ---- colliders, bodies and joints ----
    void addCollider(Collider& collider);
    void addBody(RigidBody& body);
    // Built once its body (and the connected one) are in the world.
    void addJoint(CharacterJoint& joint);
    // The rest reach the world through the registration and do nothing for what is not in a world.
    // Takes it out of the world (its disable hook and its destructor call this).
    static void release(Collider& collider);
    static void release(RigidBody& body);
    static void release(CharacterJoint& joint);
    // Its size, centre, mesh or trigger flag changed.
    static void rebuild(Collider& collider);
    // Takes the joint's frames again from the objects' poses now.
    static void rebuild(CharacterJoint& joint);
    // Mass, kinematic flag, gravity or damping changed.
    static void applySettings(RigidBody& body);
    static Vec3 velocity(const RigidBody& body);
    static void setVelocity(RigidBody& body, Vec3 velocity);
    static Vec3 angularVelocity(const RigidBody& body);
    static void setAngularVelocity(RigidBody& body, Vec3 velocity);
    static void addForce(RigidBody& body, Vec3 force, ForceMode mode);
    static void addTorque(RigidBody& body, Vec3 torque, ForceMode mode);
    static void setTargetPosition(RigidBody& body, Vec3 position);
    static void setTargetRotation(RigidBody& body, Quat rotation);
    static void sleep(RigidBody& body);
    static void wakeUp(RigidBody& body);
    static bool isSleeping(const RigidBody& body);

    // ---- queries (direction already unit, inputs finite) ----
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit);
    // Every hit, one per collider, sorted by distance, into `hits` (cleared first).
    void raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                    std::vector<RaycastHit>& hits);
    int raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                   std::span<RaycastHit> results);
    int overlapSphere(Vec3 center, float radius, LayerMask mask, std::span<Collider*> results);

private:
    static ColliderEntry*& entrySlot(Collider& collider);
    static BodyEntry*& entrySlot(RigidBody& body);
    static JointEntry*& entrySlot(CharacterJoint& joint);

    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::detail
