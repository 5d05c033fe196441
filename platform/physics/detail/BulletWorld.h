#pragma once
// Engine-internal: the Bullet half of PhysicsWorld. Only the physics sources include this.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/Geometry.h"
#include "platform/physics/detail/LayerTable.h"
#include "platform/physics/detail/PhysicsWorld.h"
#include "platform/physics/detail/SphereContactAlgorithm.h"

namespace platform {
class Transform;
}

namespace platform::detail {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat fromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// Triangles cooked once per mesh and shared by every collider that uses it.
struct CookedMesh {
    CleanMesh clean;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;  // null when no triangle survived
};

struct BodyEntry;

enum class Stepping : std::uint8_t { Off, InWorld, Alone };

// Tags in btCollisionObject::getUserIndex, telling what a dynamics-world object's user pointer is.
enum ObjectTag : int { kTagCollider = 1, kTagBody = 2 };

struct ColliderEntry {
    PhysicsWorld::Impl* world = nullptr;
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    std::uint64_t identity = 0;  // the collider's Ref identity, the key of ignored pairs
    std::uint64_t sequence = 0;  // order of entry into the world
    ShapeDesc desc;
    WorldShape placed;  // where the last sync put it
    WorldShape built;   // the sizes the Bullet shape was made for
    std::shared_ptr<CookedMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;  // null: nothing to collide with (an empty mesh)
    btCollisionObject probe;                  // in the contact world
    btCollisionObject fixed;                  // in the dynamics world, for a solid collider without a body
    bool inContactWorld = false;              // linked: every collider with a shape and a finite pose is
    bool inDynamicsWorld = false;             // as `fixed`
    bool inCompound = false;                  // a child of its body's compound, at childIndex
    BodyEntry* body = nullptr;
    btTransform childLocal = btTransform::getIdentity();  // pose in its body's frame
    int childIndex = -1;
    bool warnedMeshOnDynamic = false;
    int layer = 0;
    bool trigger = false;
    bool finitePose = true;
    std::uint64_t syncedChange = ~std::uint64_t{0};

    bool solid() const { return !trigger; }
};

struct BodyEntry {
    PhysicsWorld::Impl* world = nullptr;
    RigidBody* body = nullptr;
    Transform* transform = nullptr;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    btSphereShape placeholder{0.05f};       // stands in while no solid collider is attached
    std::vector<ColliderEntry*> colliders;  // attached ones, triggers included, in entry order
    bool compoundDirty = true;
    // In the dynamics world, or stepped alone while nothing on it can touch anything.
    Stepping stepping = Stepping::Off;
    std::uint64_t syncedChange = ~std::uint64_t{0};
    // Forces of the Force and Acceleration modes, spent in the next step.
    Vec3 pendingAcceleration{};
    Vec3 pendingTorque{};
    Vec3 pendingAngularAcceleration{};
    std::optional<Vec3> targetPosition;
    std::optional<Quat> targetRotation;

    bool dynamic() const { return !body->isKinematic(); }
    bool inWorld() const { return stepping != Stepping::Off; }
};

// A character joint; `constraint` is set while it is built into the dynamics world.
struct JointEntry {
    PhysicsWorld::Impl* world = nullptr;
    CharacterJoint* joint = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    BodyEntry* own = nullptr;    // while built
    BodyEntry* other = nullptr;  // while built; null: tied to the world
};

struct IgnoreKey {
    std::uint64_t a;
    std::uint64_t b;
    bool operator==(const IgnoreKey&) const = default;
};
struct IgnoreKeyHash {
    std::size_t operator()(const IgnoreKey& k) const {
        return std::hash<std::uint64_t>{}(k.a) ^ (std::hash<std::uint64_t>{}(k.b) * 0x9e3779b97f4a7c15ull);
    }
};

// Broad-phase filter of the contact world: only pairs that may ever raise a contact.
struct ProbeFilter : btOverlapFilterCallback {
    PhysicsWorld::Impl* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Broad-phase filter of the dynamics world: pairs that may push each other.
struct BodyFilter : btOverlapFilterCallback {
    PhysicsWorld::Impl* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsWorld::Impl {
    explicit Impl(Engine& engine);
    ~Impl();

    Engine& engine;
    Engine::SystemId simulateSystem = 0;
    Engine::SystemId contactsSystem = 0;
    LayerTable layers;
    Vec3 gravity{0.0f, -9.81f, 0.0f};

    btDefaultCollisionConfiguration probeConfig;
    SphereContactAlgorithm::CreateFunc sphereContacts;
    btCollisionDispatcher probeDispatcher{&probeConfig};
    btDbvtBroadphase probeBroadphase;
    btCollisionWorld probeWorld{&probeDispatcher, &probeBroadphase, &probeConfig};
    ProbeFilter probeFilter;

    btDefaultCollisionConfiguration bodyConfig;
    btCollisionDispatcher bodyDispatcher{&bodyConfig};
    btDbvtBroadphase bodyBroadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld bodyWorld{&bodyDispatcher, &bodyBroadphase, &solver, &bodyConfig};
    BodyFilter bodyFilter;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // in entry order
    std::vector<std::unique_ptr<BodyEntry>> bodies;         // in entry order
    std::vector<std::unique_ptr<JointEntry>> joints;
    std::unordered_map<const CollisionMesh*, std::weak_ptr<CookedMesh>> meshes;
    std::unordered_set<IgnoreKey, IgnoreKeyHash> ignored;
    ContactTracker tracker;
    std::uint64_t nextSequence = 1;
    std::uint64_t syncedAnyChange = ~std::uint64_t{0};  // Transform::anyChangeCount at the last full sync
    std::size_t probeInserts = 0;                       // into the contact world since the last step

    std::vector<std::pair<int, BodyEntry*>> writeOrder;  // scratch of writeBack: depth, body

    // Query scratch, kept so that warm queries allocate nothing.
    struct StackedNode {
        const btDbvtNode* node;
        float reach;  // entry distance along a ray; 0 for box queries
    };
    std::vector<StackedNode> stack;
    std::vector<ColliderEntry*> found;
    struct SequencedHit {
        RaycastHit hit;
        std::uint64_t sequence;
    };
    std::vector<SequencedHit> rayHits;

    // ---- rules ----
    bool layersMeet(const ColliderEntry& a, const ColliderEntry& b) const;
    bool isIgnored(std::uint64_t a, std::uint64_t b) const;
    // May the pair ever raise a contact (trigger, or collision with a dynamic body on a side)?
    bool contactWanted(const ColliderEntry& a, const ColliderEntry& b) const;
    bool pushWanted(const ColliderEntry& a, const ColliderEntry& b) const;

    // ---- colliders ----
    BodyEntry* nearestBody(const Collider& c) const;
    void buildShape(ColliderEntry& e);
    std::shared_ptr<CookedMesh> cook(const std::shared_ptr<const CollisionMesh>& mesh,
                                     const std::string& owner);
    // Takes the collider out of both worlds and its body, and puts it back as its state now says.
    void unlink(ColliderEntry& e);
    void link(ColliderEntry& e);
    void relink(ColliderEntry& e) {
        unlink(e);
        link(e);
    }
    void setBody(ColliderEntry& e, BodyEntry* body);
    // Re-reads the transform: pose, sizes (a scale change rebuilds the shape) and layer.
    void place(ColliderEntry& e);
    void poseProbe(ColliderEntry& e);
    void removeCollider(ColliderEntry& e);

    // ---- bodies ----
    void rebuildCompound(BodyEntry& b);
    // Dynamic, nothing solid on it and no joint: it can touch nothing, so it is stepped alone.
    bool meetsNothing(const BodyEntry& b) const;
    void stepAlone(BodyEntry& b, float dt);
    void addToWorld(BodyEntry& b);
    void removeFromWorld(BodyEntry& b);
    void applySettings(BodyEntry& b);
    btTransform transformPose(const BodyEntry& b) const;
    void clampSpin(BodyEntry& b);
    void wakeBodiesAround(const btCollisionObject& object);
    // Colliders below `root` whose nearest body changed get re-attached.
    void reattachUnder(Object& root);
    void removeBody(BodyEntry& b);

    // ---- joints ----
    // Builds the constraint when both bodies are in the world; otherwise it waits for the next step.
    void buildJoint(JointEntry& j);
    void unbuildJoint(JointEntry& j);
    void removeJoint(JointEntry& j);

    // ---- the step ----
    void syncForQuery();
    void syncForStep(float dt);
    void writeBack();
    void collectContacts();
    void simulate(float dt);
};

}  // namespace platform::detail
