/*
 * Keeps two Bullet worlds in step with the scene: a probe world, where each placed collider is an
 * object of its own and contacts are found, and a dynamics world, where solid colliders push,
 * either as fixed objects or as children of a body's compound shape. Components register through
 * the public methods, and each gets an entry that its back pointer and Bullet's user pointers
 * refer to. A step runs in a set order: transforms and gathered forces go into Bullet, the bodies
 * move, their poses go back to the transforms, the probes follow, and contacts are collected for
 * the tracker to dispatch in a later phase. Bullet filters pairs when they form, so a changed rule
 * takes effect by taking objects out and putting them back.
 */
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/time/Clock.h"

namespace platform::detail {

namespace {

// A trigger overlaps once the shapes meet; a solid pair counts as touching within Bullet's contact margin,
// where resting contacts settle.
constexpr float kTriggerTolerance = 1e-3f;
constexpr float kCollisionTolerance = 0.02f;
// Serves as both the linear and the angular threshold: a body must be slower than this in both
// before its sleep timer runs.
constexpr float kSleepThreshold = 0.1f;
// Farther than this in one step, a kinematic body is teleported rather than moved.
constexpr float kKinematicWarp = 1.0f;

// Valid only for a collider's probe or fixed object. A body's rigid object carries a BodyEntry in
// the same pointer, so code that may meet one has to check the user index first.
ColliderEntry* colliderOf(const btCollisionObject* object) {
    return static_cast<ColliderEntry*>(object->getUserPointer());
}

// The generation fills the high 32 bits and the slot the low 32: generation 3 in slot 7 gives
// 0x0000000300000007. Two targets that share a slot but not a generation therefore get different
// identities.
std::uint64_t identityOf(const RefTarget& target) {
    return (std::uint64_t{target.refGeneration()} << 32) | target.refSlot();
}

// Puts the smaller identity first so that a pair has one key whichever way round it is asked for:
// (9, 4) and (4, 9) both give {4, 9}.
IgnoreKey ignoreKey(std::uint64_t a, std::uint64_t b) {
    return a < b ? IgnoreKey{a, b} : IgnoreKey{b, a};
}

// The tolerance is absolute up to a magnitude of 1 and relative above it: 1e-5 for values around
// 0.5, 0.01 for values around 1000. A NaN on either side compares as different.
bool near(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}
bool near(Vec3 a, Vec3 b) {
    return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
}

// Centre and rotation are left out on purpose: they go into the object's transform, so a collider
// that only moved keeps its Bullet shape. The source mesh is not compared either, which is why a
// changed description has to drop the shape explicitly.
bool sameSizes(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && near(a.halfExtents, b.halfExtents) && near(a.radius, b.radius) &&
           near(a.halfSegment, b.halfSegment) && a.axis == b.axis && near(a.scale, b.scale);
}

// The origins may differ by 1e-5 units, squared here to 1e-10. A quaternion and its negative are
// the same rotation, so the sign of the dot product is dropped before it is compared with 1.
bool samePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() <= 1e-10f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) <= 1e-7f;
}

btTransform poseOf(const WorldShape& s) {
    return btTransform(toBt(s.rotation), toBt(s.center));
}

bool finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
           std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

// Bullet asks this for each pair of compound children; a child pair that the matrix or an ignore rules
// out never pushes, even when other children of the same two bodies do.
bool childPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    // Bullet passes shapes here, not collision objects, so the entry is read from the pointer that
    // buildShape puts on each shape.
    auto* a = static_cast<const ColliderEntry*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderEntry*>(s1->getUserPointer());
    if (!a || !b) return false;  // the placeholder of a body without solid colliders
    return a->world->pushWanted(*a, *b);
}

int depthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// filters

bool ProbeFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Only probes live in this world, so both pointers can be cast without looking at the tag. The
    // answer is kept with the pair while the boxes overlap, so it is not asked again each step.
    auto* a = colliderOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    auto* b = colliderOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return world->contactWanted(*a, *b);
}

bool BodyFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto bodyOf = [](const btCollisionObject* o) {
        // The tag tells a body's rigid object from a static collider's fixed object; for the
        // latter this gives null and the object's own collider is used below.
        return o->getUserIndex() == kTagBody ? static_cast<BodyEntry*>(o->getUserPointer()) : nullptr;
    };
    BodyEntry* b0 = bodyOf(o0);
    BodyEntry* b1 = bodyOf(o1);
    // Two sides that cannot be pushed, such as a kinematic body and a static collider, have
    // nothing to solve, so the pair is dropped before any child is looked at.
    if (!(b0 && b0->dynamic()) && !(b1 && b1->dynamic())) return false;
    // Some child of one side must be allowed to push some child of the other.
    auto solids = [](const btCollisionObject* o, BodyEntry* b, auto&& each) {
        // A static collider stands for itself; a body offers each of its compound children until
        // one is accepted. A body that holds just the placeholder offers none and so forms no
        // pair.
        if (!b) return each(*colliderOf(o));
        for (const ColliderEntry* c : b->colliders) {
            if (c->inCompound && each(*c)) return true;
        }
        return false;
    };
    return solids(o0, b0, [&](const ColliderEntry& c0) {
        return solids(o1, b1, [&](const ColliderEntry& c1) { return world->pushWanted(c0, c1); });
    });
}

// ---------------------------------------------------------------------------------------------------------
// Impl: set-up

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    probeFilter.world = this;
    bodyFilter.world = this;
    // With a callback set, Bullet asks it instead of comparing filter groups and masks, so the
    // layer table and the ignore list decide alone.
    probeWorld.getPairCache()->setOverlapFilterCallback(&probeFilter);
    probeWorld.setForceUpdateAllAabbs(false);
    SphereContactAlgorithm::registerWith(probeDispatcher, sphereContacts);
    // Moving proxies are paired in one tree-against-tree pass per step rather than one query each as they
    // move: a volley of shots moves hundreds of them every step.
    probeBroadphase.m_deferedcollide = true;
    bodyBroadphase.m_deferedcollide = true;
    bodyWorld.getPairCache()->setOverlapFilterCallback(&bodyFilter);
    bodyWorld.setGravity(toBt(gravity));
    // These are process-wide function pointers with no context argument, which is why the callback
    // finds its world through the collider entries.
    gCompoundChildShapePairCallback = &childPairAllowed;
    gCompoundCompoundChildShapePairCallback = &childPairAllowed;
    simulateSystem = engine.addSystem(FramePhase::PhysicsSimulate, "physics.simulate", [this] {
        // Without a current clock the step falls back to 0.02 seconds.
        const Clock* clock = Clock::current();
        simulate(clock ? static_cast<float>(clock->fixedStep()) : 0.02f);
    });
    // Simulating only gathers touches. They are handed out in a phase of their own, so no contact
    // handler runs while the pair cache and the entry lists are being walked.
    contactsSystem =
        engine.addSystem(FramePhase::PhysicsContacts, "physics.contacts", [this] { tracker.dispatch(); });
}

PhysicsWorld::Impl::~Impl() {
    // Both systems captured this object, so they are unregistered before anything they use is torn
    // down.
    engine.removeSystem(simulateSystem);
    engine.removeSystem(contactsSystem);
    // Whatever is still registered was left by a teardown without hooks; its components must not call back.
    for (auto& j : joints) {
        // Joints go first because a constraint refers to its rigid bodies, then colliders, whose
        // unlinking rebuilds the compound of a body that must still exist, and bodies last.
        // Clearing each component's slot makes a later release of that component do nothing.
        unbuildJoint(*j);
        PhysicsWorld::entrySlot(*j->joint) = nullptr;
    }
    joints.clear();
    for (auto& e : colliders) {
        unlink(*e);
        PhysicsWorld::entrySlot(*e->collider) = nullptr;
    }
    for (auto& b : bodies) {
        removeFromWorld(*b);
        PhysicsWorld::entrySlot(*b->body) = nullptr;
    }
    colliders.clear();
    bodies.clear();
    if (gCompoundChildShapePairCallback == &childPairAllowed) gCompoundChildShapePairCallback = nullptr;
    if (gCompoundCompoundChildShapePairCallback == &childPairAllowed)
        gCompoundCompoundChildShapePairCallback = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// rules

bool PhysicsWorld::Impl::layersMeet(const ColliderEntry& a, const ColliderEntry& b) const {
    return layers.collides(a.layer, b.layer);
}

bool PhysicsWorld::Impl::isIgnored(std::uint64_t a, std::uint64_t b) const {
    return !ignored.empty() && ignored.contains(ignoreKey(a, b));
}

bool PhysicsWorld::Impl::contactWanted(const ColliderEntry& a, const ColliderEntry& b) const {
    // The order of the tests is the rule. Two static colliders share the null body and never
    // report, not even when one is a trigger. A trigger reports against anything else the layers
    // and ignore list allow, while a solid pair also needs a dynamic side: a solid kinematic door
    // reports a dynamic crate but not a static wall.
    if (a.body == b.body) return false;  // same body, or both static
    if (!layersMeet(a, b) || isIgnored(a.identity, b.identity)) return false;
    if (a.trigger || b.trigger) return true;
    return (a.body && a.body->dynamic()) || (b.body && b.body->dynamic());
}

bool PhysicsWorld::Impl::pushWanted(const ColliderEntry& a, const ColliderEntry& b) const {
    // Leaves out the trigger and dynamic tests: callers pass solid colliders only, and BodyFilter
    // has already required a dynamic side.
    return layersMeet(a, b) && !isIgnored(a.identity, b.identity);
}

// ---------------------------------------------------------------------------------------------------------
// colliders

BodyEntry* PhysicsWorld::Impl::nearestBody(const Collider& c) const {
    // The search starts at the collider's own object and climbs. A RigidBody without an entry is
    // passed over, which removeBody relies on to move colliders to the next body up. A null result
    // means the collider is static.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (RigidBody* body = t->object().getComponent<RigidBody>()) {
            if (BodyEntry* entry = PhysicsWorld::entrySlot(*body)) return entry;
        }
    }
    return nullptr;
}

std::shared_ptr<CookedMesh> PhysicsWorld::Impl::cook(const std::shared_ptr<const CollisionMesh>& mesh,
                                                     const std::string& owner) {
    if (!mesh) return nullptr;
    // The map holds weak pointers: colliders that use a mesh share one cooked copy and keep it
    // alive, and once the last lets go the entry expires and the mesh is cooked again on the next
    // request.
    if (auto it = meshes.find(mesh.get()); it != meshes.end()) {
        if (auto cooked = it->second.lock()) return cooked;
    }
    // Expired entries are swept on each miss, so the map does not grow with meshes that have come
    // and gone.
    std::erase_if(meshes, [](const auto& kv) { return kv.second.expired(); });
    auto cooked = std::make_shared<CookedMesh>();
    cooked->clean = cleanMesh(*mesh, owner);
    // Bullet's vertex array keeps pointers into these vectors instead of copying them. The mesh is
    // therefore moved to its final place first, and the vectors must not change or move while the
    // shape exists.
    CleanMesh& clean = cooked->clean;
    // A mesh with no triangles left gets no shape but is cached all the same, so it is not cleaned
    // again for each collider that uses it. Such a collider stays out of both worlds.
    if (!clean.indices.empty()) {
        cooked->arrays = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(clean.indices.size() / 3), clean.indices.data(),
            3 * static_cast<int>(sizeof(int)), static_cast<int>(clean.vertices.size()), &clean.vertices[0].x,
            static_cast<int>(sizeof(Vec3)));
        cooked->shape = std::make_unique<btBvhTriangleMeshShape>(cooked->arrays.get(), true);
    }
    meshes[mesh.get()] = cooked;
    return cooked;
}

void PhysicsWorld::Impl::buildShape(ColliderEntry& e) {
    e.shape.reset();
    const WorldShape& s = e.placed;
    switch (s.kind) {
        case ShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(s.halfExtents));
            // The default margin would eat a thin box; keep it a fifth of the thinnest side at most.
            float thinnest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            // The value compared is a half-extent: at 0.05 the margin is at most 0.01. Bullet's
            // box keeps its outer size when the margin changes, so only the rounding used in
            // collision tests is affected.
            box->setMargin(std::min(box->getMargin(), thinnest * 0.2f));
            e.shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            e.shape = std::make_unique<btSphereShape>(s.radius);
            break;
        case ShapeKind::Capsule: {
            // Bullet's capsule height is the distance between the two cap centres. A half segment
            // of 0.5 with radius 0.3 gives height 1.0 and a total length of 1.6.
            const float height = 2.0f * s.halfSegment;
            if (s.axis == 0) {
                e.shape = std::make_unique<btCapsuleShapeX>(s.radius, height);
            } else if (s.axis == 2) {
                e.shape = std::make_unique<btCapsuleShapeZ>(s.radius, height);
            } else {
                e.shape = std::make_unique<btCapsuleShape>(s.radius, height);
            }
            break;
        }
        case ShapeKind::Mesh:
            // The triangle tree is shared and unscaled; each collider wraps it in a light shape
            // that holds its own scale. The entry keeps its share of the cooked mesh because the
            // wrapper holds a plain pointer to it.
            if (!e.mesh) e.mesh = cook(e.desc.mesh, e.collider->object().name());
            if (e.mesh && e.mesh->shape) {
                e.shape = std::make_unique<btScaledBvhTriangleMeshShape>(e.mesh->shape.get(), toBt(s.scale));
            }
            break;
    }
    if (e.shape) e.shape->setUserPointer(&e);
    // Remembers the sizes the shape was made for, against which later placements are compared to
    // decide whether a move needs a new shape.
    e.built = s;
}

void PhysicsWorld::Impl::link(ColliderEntry& e) {
    // Expects a collider that is in neither world and has its body already set, since the pair
    // filters read that body. It can stop early and leave the collider out, so the flags, not the
    // call itself, tell where it ended up.
    e.placed = placeShape(e.desc, *e.transform);
    e.finitePose = e.placed.isFinite();
    if (!e.finitePose) {
        log::warning("Collider on '" + e.collider->object().name() +
                     "': its transform is not finite; it stays out of the physics world until it is");
        return;
    }
    // Re-entering a world for a changed layer or body keeps the existing shape; only new sizes or
    // a dropped shape cause a build.
    if (!e.shape || !sameSizes(e.built, e.placed)) buildShape(e);
    if (!e.shape) return;
    const btTransform pose = poseOf(e.placed);
    e.probe.setCollisionShape(e.shape.get());
    e.probe.setWorldTransform(pose);
    probeWorld.addCollisionObject(&e.probe);
    e.inContactWorld = true;
    ++probeInserts;
    // A trigger lives in the probe world alone, so it raises contacts without pushing.
    if (!e.solid()) return;
    if (e.body) {
        // The rebuild takes up this collider because its contact-world flag is already set, so the
        // flag has to be raised before this call.
        rebuildCompound(*e.body);
        return;
    }
    e.fixed.setCollisionShape(e.shape.get());
    e.fixed.setWorldTransform(pose);
    bodyWorld.addCollisionObject(&e.fixed);
    e.inDynamicsWorld = true;
    // Waking reads the object's broad phase box, which exists only once the object has been added.
    // A body asleep where the new collider appears would otherwise not react to it.
    wakeBodiesAround(e.fixed);
}

void PhysicsWorld::Impl::unlink(ColliderEntry& e) {
    if (e.inContactWorld) {
        probeWorld.removeCollisionObject(&e.probe);
        e.inContactWorld = false;
    }
    if (e.inDynamicsWorld) {
        // Comes before the removal for the same reason: afterwards there is no box to find the
        // bodies that were resting on this collider.
        wakeBodiesAround(e.fixed);
        bodyWorld.removeCollisionObject(&e.fixed);
        e.inDynamicsWorld = false;
    }
    // The compound must never keep a child whose shape may be rebuilt.
    if (e.inCompound) rebuildCompound(*e.body);
}

void PhysicsWorld::Impl::setBody(ColliderEntry& e, BodyEntry* body) {
    // The old body must still be set here, since unlinking rebuilds that body's compound.
    unlink(e);
    if (e.body) std::erase(e.body->colliders, &e);
    e.body = body;
    if (body) {
        // Keeps the list in registration order however often colliders change body: with 2, 5 and
        // 9 present, sequence 7 goes in before 9. Compound children are numbered from this list,
        // so their order does not depend on reattachments.
        auto at = std::find_if(body->colliders.begin(), body->colliders.end(),
                               [&](const ColliderEntry* c) { return c->sequence > e.sequence; });
        body->colliders.insert(at, &e);
    }
    link(e);
}

void PhysicsWorld::Impl::place(ColliderEntry& e) {
    // Picks the cheapest update that fits: a pure move only writes new poses, while new sizes or a
    // return from a non-finite transform take the collider out and link it again.
    const WorldShape placed = placeShape(e.desc, *e.transform);
    if (!placed.isFinite()) {
        // Linking clears the finite flag, so the warning is logged once and further non-finite
        // placements return without doing anything.
        if (e.finitePose) relink(e);  // leaves the worlds, with the warning
        return;
    }
    if (!e.finitePose || !sameSizes(placed, e.built)) {
        relink(e);
        return;
    }
    e.placed = placed;
    poseProbe(e);
}

void PhysicsWorld::Impl::poseProbe(ColliderEntry& e) {
    const btTransform pose = poseOf(e.placed);
    if (e.inContactWorld) {
        e.probe.setWorldTransform(pose);
        probeWorld.updateSingleAabb(&e.probe);
    }
    if (e.inDynamicsWorld) {
        // Woken twice, at the old box and at the new one: bodies that lost their support and
        // bodies the collider has moved into must both respond.
        wakeBodiesAround(e.fixed);
        e.fixed.setWorldTransform(pose);
        bodyWorld.updateSingleAabb(&e.fixed);
        wakeBodiesAround(e.fixed);
    }
    if (e.inCompound) {
        // A child that moves rigidly with its body keeps its local pose. With the body at (0, 5,
        // 0) and the child at (1, 5, 0), moving both by 3 still gives (1, 0, 0), so the compound
        // is left alone.
        const btTransform local = transformPose(*e.body).inverse() * pose;
        if (!samePose(local, e.childLocal)) {
            e.childLocal = local;
            e.body->compound->updateChildTransform(e.childIndex, local, true);
        }
    }
}

void PhysicsWorld::Impl::removeCollider(ColliderEntry& e) {
    Collider& c = *e.collider;
    // The tracker and the ignore list must let go while the collider is still known. The unlink
    // needs the body still set, and the last line destroys the entry, so nothing may use it after
    // that.
    tracker.forget(c);
    std::erase_if(ignored, [&](const IgnoreKey& k) { return k.a == e.identity || k.b == e.identity; });
    unlink(e);
    if (e.body) std::erase(e.body->colliders, &e);
    PhysicsWorld::entrySlot(c) = nullptr;
    std::erase_if(colliders, [&](const std::unique_ptr<ColliderEntry>& p) { return p.get() == &e; });
}

// ---------------------------------------------------------------------------------------------------------
// bodies

btTransform PhysicsWorld::Impl::transformPose(const BodyEntry& b) const {
    // Scale is left out because Bullet poses are rigid; placeShape works the scale into a
    // collider's sizes instead.
    return btTransform(toBt(b.transform->rotation()), toBt(b.transform->position()));
}

void PhysicsWorld::Impl::rebuildCompound(BodyEntry& b) {
    btCompoundShape& compound = *b.compound;
    // Children are taken from the back because Bullet fills a removed slot with the last child,
    // which would reorder the rest. Their indices are handed out afresh below.
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    const btTransform toLocal = transformPose(b).inverse();
    for (ColliderEntry* c : b.colliders) {
        // Cleared first so that a collider skipped below does not keep a stale child index that
        // poseProbe would write through.
        c->inCompound = false;
        if (!c->inContactWorld || !c->solid()) continue;
        // A triangle surface cannot be simulated as a moving solid; it still raises contacts and answers
        // rays.
        if (c->placed.kind == ShapeKind::Mesh && b.dynamic()) {
            if (!c->warnedMeshOnDynamic) {
                log::warning("MeshCollider on '" + c->collider->object().name() +
                             "': a mesh does not push on a dynamic body; make the body kinematic");
                c->warnedMeshOnDynamic = true;
            }
            continue;
        }
        c->childLocal = toLocal * poseOf(c->placed);
        // The child count before the insertion is the index the new child gets, so these lines
        // must stay ahead of the addChildShape call.
        c->childIndex = compound.getNumChildShapes();
        c->inCompound = true;
        compound.addChildShape(c->childLocal, c->shape.get());
    }
    // A compound without children has an inverted bounding box, which the broad phase cannot use;
    // the placeholder gives it a valid one. It is added after the loop, so it is never mixed with
    // real children.
    const bool hollow = compound.getNumChildShapes() == 0;
    if (hollow) compound.addChildShape(btTransform::getIdentity(), &b.placeholder);
    compound.recalculateLocalAabb();
    if (b.dynamic()) {
        // Mass comes from the component, but inertia depends on the child shapes, so it is worked
        // out again whenever the set of children changes.
        btVector3 inertia(0, 0, 0);
        compound.calculateLocalInertia(b.body->mass(), inertia);
        b.rigid->setMassProps(b.body->mass(), inertia);
        b.rigid->updateInertiaTensor();
    }
    // The pair filters read the children, so the body re-enters the broad phase.
    if (b.inWorld()) {
        // Coming back through addToWorld also decides again how the body is stepped: one that has
        // just gained its first solid child goes from being stepped alone to the dynamics world.
        removeFromWorld(b);
        addToWorld(b);
    }
}

bool PhysicsWorld::Impl::meetsNothing(const BodyEntry& b) const {
    // A kinematic body is never stepped alone, since stepAlone integrates forces and velocity and
    // a kinematic body is moved by its transform.
    if (!b.dynamic()) return false;
    for (const ColliderEntry* c : b.colliders) {
        if (c->inCompound) return false;
    }
    return std::none_of(joints.begin(), joints.end(), [&](const std::unique_ptr<JointEntry>& j) {
        return j->own == &b || j->other == &b;
    });
}

void PhysicsWorld::Impl::addToWorld(BodyEntry& b) {
    // Such a body is not given to Bullet at all; simulate advances it through stepAlone. Expects a
    // body that is currently in neither state, as removeFromWorld leaves it.
    if (meetsNothing(b)) {
        b.stepping = Stepping::Alone;
        b.rigid->setInterpolationWorldTransform(b.rigid->getWorldTransform());
    } else {
        b.stepping = Stepping::InWorld;
        bodyWorld.addRigidBody(b.rigid.get());
    }
    b.rigid->activate(true);
}

void PhysicsWorld::Impl::removeFromWorld(BodyEntry& b) {
    if (b.stepping == Stepping::InWorld) bodyWorld.removeRigidBody(b.rigid.get());
    b.stepping = Stepping::Off;
}

// What the dynamics world does each step to a body alone in its island with no contact and no
// constraint (a shot is a trigger on such a body): the broad phase, the solver and the islands would
// find nothing for it, and cost the most of its step. Its even inertia makes the gyroscopic term nil.
void PhysicsWorld::Impl::stepAlone(BodyEntry& b, float dt) {
    btRigidBody& rigid = *b.rigid;
    if (rigid.isActive()) rigid.applyGravity();
    // A damping of d keeps (1 - d)^dt of the velocity. Drag 0.5 is set as damping 0.393, so a step
    // of 0.02 keeps exp(-0.01), about 0.990.
    rigid.applyDamping(dt);
    // An island whose only body wants to sleep falls asleep before it is solved.
    if (rigid.getActivationState() == WANTS_DEACTIVATION) rigid.setActivationState(ISLAND_SLEEPING);
    if (rigid.isActive()) {
        // Velocity is updated before the pose, so the move uses the new velocity. From rest under
        // a gravity of -9.81, a step of 0.02 gives a velocity of -0.1962 and a move of -0.0039.
        rigid.setLinearVelocity(rigid.getLinearVelocity() + rigid.getTotalForce() * (rigid.getInvMass() * dt));
        rigid.setAngularVelocity(rigid.getAngularVelocity() +
                                 rigid.getTotalTorque() * rigid.getInvInertiaTensorWorld() * dt);
        btTransform next;
        rigid.predictIntegratedTransform(dt, next);
        rigid.proceedToTransform(next);
    }
    rigid.updateDeactivation(dt);
    if (rigid.wantsSleeping()) {
        // Falling asleep takes two steps. The first marks the body as wanting to sleep; the next
        // turns the mark into sleep above, unless something activated the body in between, and
        // then zeroes its velocities here.
        if (rigid.getActivationState() == ACTIVE_TAG) rigid.setActivationState(WANTS_DEACTIVATION);
        if (rigid.getActivationState() == ISLAND_SLEEPING) {
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
        }
    } else if (rigid.getActivationState() != DISABLE_DEACTIVATION) {
        rigid.setActivationState(ACTIVE_TAG);
    }
    // Gravity is added as a force each step, so without this it would pile up from one step to the
    // next.
    rigid.clearForces();
}

void PhysicsWorld::Impl::applySettings(BodyEntry& b) {
    btRigidBody& rigid = *b.rigid;
    const RigidBody& body = *b.body;
    const bool wasKinematic = rigid.isKinematicObject();
    if (body.isKinematic()) {
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0, btVector3(0, 0, 0));
        // A kinematic body must stay active for Bullet to keep following its pose. The forced call
        // is used in both branches because the ordinary setter refuses to leave the disabled
        // state.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(ACTIVE_TAG);
    }
    if (wasKinematic != body.isKinematic()) {
        // A kinematic body's velocity is only what its moves implied; the switch starts from rest.
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    }
    if (body.useGravity()) {
        // The flag and the vector go together: on a body without the flag, the dynamics world
        // overwrites the gravity whenever the body is added or the world's gravity changes.
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(toBt(gravity));
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    // Drag d per second: the velocity keeps exp(-d) of itself each second.
    rigid.setDamping(1.0f - std::exp(-body.drag()), 1.0f - std::exp(-body.angularDrag()));
    rigid.setSleepingThresholds(kSleepThreshold, kSleepThreshold);
    // Needed even when no collider changed: a mesh child is left out of a dynamic body but kept in
    // a kinematic one, and the mass of a dynamic body is set in there.
    rebuildCompound(b);
    // Contact rules depend on which side is dynamic.
    for (ColliderEntry* c : b.colliders) {
        if (!c->inContactWorld) continue;
        probeWorld.removeCollisionObject(&c->probe);
        probeWorld.addCollisionObject(&c->probe);
    }
}

void PhysicsWorld::Impl::clampSpin(BodyEntry& b) {
    const float limit = b.body->maxAngularVelocity();
    // Scales the whole vector, so the spin axis is kept: a spin of 14 with a limit of 7 is halved.
    btVector3 w = b.rigid->getAngularVelocity();
    if (w.length2() > limit * limit) b.rigid->setAngularVelocity(w * (limit / w.length()));
}

void PhysicsWorld::Impl::wakeBodiesAround(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    // An object outside the broad phase has no box to test with, so nothing is woken.
    if (!proxy) return;
    for (auto& b : bodies) {
        const btBroadphaseProxy* bp = b->rigid->getBroadphaseHandle();
        if (b->stepping != Stepping::InWorld || !bp || b->body->isKinematic()) continue;
        // Compares the boxes the broad phase last stored, so callers that move an object wake
        // before and after updating its box. Boxes overlapping is enough, and a body that was
        // merely near simply falls asleep again.
        if (TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, bp->m_aabbMin, bp->m_aabbMax)) {
            b->rigid->activate(true);
        }
    }
}

void PhysicsWorld::Impl::reattachUnder(Object& root) {
    for (Collider* c : root.getComponentsInChildren<Collider>()) {
        ColliderEntry* e = PhysicsWorld::entrySlot(*c);
        if (!e) continue;
        // Only colliders whose nearest body has changed are relinked; those below another
        // registered body further down keep it.
        BodyEntry* body = nearestBody(*c);
        if (body != e->body) setBody(*e, body);
    }
}

void PhysicsWorld::Impl::removeBody(BodyEntry& b) {
    // Constraints hold the Bullet body by reference: they go first and wait for the body to come back.
    for (auto& j : joints) {
        // The joint entry stays in the list without a constraint, and syncForStep tries to build
        // it again each step.
        if (j->own == &b || j->other == &b) unbuildJoint(*j);
    }
    RigidBody& body = *b.body;
    PhysicsWorld::entrySlot(body) = nullptr;  // so that its colliders look further up
    // A copy, because setBody erases each collider from the body's own list during the loop. The
    // body stays alive and in its world until the loop ends, since each unlink rebuilds its
    // compound.
    const std::vector<ColliderEntry*> attached = b.colliders;
    for (ColliderEntry* c : attached) setBody(*c, nearestBody(*c->collider));
    removeFromWorld(b);
    std::erase_if(bodies, [&](const std::unique_ptr<BodyEntry>& p) { return p.get() == &b; });
}

// ---------------------------------------------------------------------------------------------------------
// joints

void PhysicsWorld::Impl::buildJoint(JointEntry& j) {
    // May be called at any time: it returns when the constraint already exists, and does nothing
    // yet when a needed body is not registered. A joint with no connected body is tied to the
    // world.
    if (j.constraint) return;
    const CharacterJoint& joint = *j.joint;
    RigidBody* ownBody = joint.object().getComponent<RigidBody>();
    BodyEntry* own = ownBody ? PhysicsWorld::entrySlot(*ownBody) : nullptr;
    RigidBody* connected = joint.connectedBody();
    BodyEntry* other = connected ? PhysicsWorld::entrySlot(*connected) : nullptr;
    if (!own || (connected && !other) || own == other) return;

    // The twist axis is the frame's X, the swing axis its Y, both in the body's (unscaled) frame. Content
    // may leave the axis zero, which has no direction: the default X then stands in.
    Vec3 twist = joint.axis().normalized();
    if (twist == Vec3::zero()) twist = Vec3::right();
    // Removes the part of the swing axis that lies along the twist axis, leaving the two at right
    // angles. If they are parallel nothing is left, and a helper axis well away from the twist is
    // crossed with it instead: twist (1, 0, 0) with swing (2, 0, 0) ends up with swing (0, 0, 1).
    Vec3 swing = (joint.swingAxis() - Vec3::project(joint.swingAxis(), twist)).normalized();
    if (swing == Vec3::zero())
        swing = Vec3::cross(twist, std::fabs(twist.y) < 0.9f ? Vec3::up() : Vec3::right()).normalized();
    const Vec3 third = Vec3::cross(twist, swing);
    // The matrix constructor takes rows, so the three axes are written down the columns. The
    // anchor is scaled here because the Bullet body has no scale of its own.
    btTransform frameOwn(
        btMatrix3x3(twist.x, swing.x, third.x, twist.y, swing.y, third.y, twist.z, swing.z, third.z),
        toBt(Vec3::scale(joint.anchor(), own->transform->lossyScale())));
    // Bullet's twist range is symmetric about the other frame's zero: centre it between the two limits.
    constexpr float kRadians = 3.14159265f / 180.0f;
    // Limits of -20 and 70 degrees give a centre of 25, and the range passed to setLimit below is
    // 45 to either side.
    const float centre = (joint.lowTwistLimit() + joint.highTwistLimit()) * 0.5f * kRadians;
    const btTransform ownPose = transformPose(*own);
    const btTransform otherPose = other ? transformPose(*other) : btTransform::getIdentity();
    // Expresses the same world frame in the other body's space, so the pose at the moment of
    // building becomes the joint's neutral pose. Without another body its pose is the identity,
    // which makes this a world frame.
    btTransform frameOther = otherPose.inverse() * ownPose * frameOwn;
    frameOther.setBasis(frameOther.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), centre)));
    btRigidBody& otherRigid = other ? *other->rigid : btTypedConstraint::getFixedBody();
    j.constraint = std::make_unique<btConeTwistConstraint>(*own->rigid, otherRigid, frameOwn, frameOther);
    j.constraint->setLimit(joint.swing1Limit() * kRadians, joint.swing2Limit() * kRadians,
                           (joint.highTwistLimit() - joint.lowTwistLimit()) * 0.5f * kRadians);
    j.own = own;
    j.other = other;
    // A joint ties its bodies into the dynamics world.
    for (BodyEntry* b : {own, other}) {
        // The own and other fields must be set by now, since meetsNothing looks for the body among
        // the joints; otherwise the body would be put straight back to being stepped alone.
        if (b && b->stepping == Stepping::Alone) {
            removeFromWorld(*b);
            addToWorld(*b);
        }
    }
    // The second argument switches off collisions between the two linked bodies, whose shapes
    // commonly overlap at the joint.
    bodyWorld.addConstraint(j.constraint.get(), true);
    own->rigid->activate(true);
}

void PhysicsWorld::Impl::unbuildJoint(JointEntry& j) {
    if (!j.constraint) return;
    // The world holds a plain pointer to the constraint, so it is taken out before being
    // destroyed. The bodies stay in the dynamics world; whether one can be stepped alone is
    // decided when it is next added.
    bodyWorld.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.own = j.other = nullptr;
}

void PhysicsWorld::Impl::removeJoint(JointEntry& j) {
    unbuildJoint(j);
    PhysicsWorld::entrySlot(*j.joint) = nullptr;
    std::erase_if(joints, [&](const std::unique_ptr<JointEntry>& p) { return p.get() == &j; });
}

// ---------------------------------------------------------------------------------------------------------
// the step

void PhysicsWorld::Impl::syncForQuery() {
    // Queries come in bursts between which nothing moves; one counter read then stands for the walk.
    const std::uint64_t moved = Transform::anyChangeCount();
    if (moved == syncedAnyChange) return;
    syncedAnyChange = moved;
    for (auto& p : colliders) {
        ColliderEntry& e = *p;
        // The global counter only says that something moved; this one picks out the colliders it
        // concerns. Just pose and size are brought up to date here, while layer and attachment
        // changes are handled in the step.
        const std::uint64_t change = e.transform->changeCount();
        if (change == e.syncedChange) continue;
        e.syncedChange = change;
        place(e);
    }
}

void PhysicsWorld::Impl::syncForStep(float dt) {
    for (auto& j : joints) buildJoint(*j);
    // Moves first, so that the colliders below a moved body are placed where it goes.
    for (auto& p : bodies) {
        BodyEntry& b = *p;
        // Targets are written to the transform instead of to Bullet, so the body loop below sees
        // the changed counter and treats them like any other transform write.
        if (b.targetPosition) b.transform->setPosition(*b.targetPosition);
        if (b.targetRotation) b.transform->setRotation(*b.targetRotation);
        b.targetPosition.reset();
        b.targetRotation.reset();
    }
    // Colliders: layer, attachment, pose and size. Linking never adds or removes entries.
    for (auto& p : colliders) {
        ColliderEntry& e = *p;
        const int layer = e.collider->object().layer();
        const std::uint64_t change = e.transform->changeCount();
        if (layer == e.layer && change == e.syncedChange) continue;
        e.syncedChange = change;
        BodyEntry* body = nearestBody(*e.collider);
        // A layer change goes through setBody even when the body is the same, because the pairs
        // have to be filtered again under the new layer.
        if (layer != e.layer || body != e.body) {
            e.layer = layer;
            setBody(e, body);
        } else {
            place(e);
        }
    }
    // Bodies: follow transform writes, then spend the forces gathered since the last step.
    for (auto& p : bodies) {
        BodyEntry& b = *p;
        btRigidBody& rigid = *b.rigid;
        const std::uint64_t change = b.transform->changeCount();
        if (change != b.syncedChange) {
            // Recorded before the finite check, so a bad transform is reported once per write and
            // not on each step.
            b.syncedChange = change;
            const btTransform pose = transformPose(b);
            if (!finite(pose)) {
                log::warning("RigidBody on '" + b.body->object().name() +
                             "': its transform is not finite; the body stays where it was");
            } else {
                // A kinematic body keeps its previous pose as the start of the move, so Bullet gives it the
                // velocity that carries it there and it pushes what it meets. A jump no step could make (a
                // warp) is a teleport, as every move of a dynamic body is: nothing gets flung.
                const bool warp = !rigid.isKinematicObject() ||
                                  (pose.getOrigin() - rigid.getWorldTransform().getOrigin()).length2() >
                                      kKinematicWarp * kKinematicWarp;
                // The one-unit limit means 50 units per second at a step of 0.02. A kinematic move
                // of 0.1 units in that step gives the body a velocity of 5. Only distance counts:
                // a pure rotation of a kinematic body is never a warp.
                rigid.setWorldTransform(pose);
                if (warp) rigid.setInterpolationWorldTransform(pose);
                rigid.activate(true);
            }
        }
        if (!b.dynamic()) continue;
        const bool pushed = b.pendingAcceleration != Vec3::zero() || b.pendingTorque != Vec3::zero() ||
                            b.pendingAngularAcceleration != Vec3::zero();
        if (pushed) {
            // A force of 10 on mass 2 was gathered as an acceleration of 5, which adds 0.1 to the
            // velocity in a step of 0.02. Torque is converted only here because the world-space
            // inertia turns with the body.
            rigid.setLinearVelocity(rigid.getLinearVelocity() + toBt(b.pendingAcceleration * dt));
            const btVector3 spin =
                rigid.getInvInertiaTensorWorld() * toBt(b.pendingTorque) + toBt(b.pendingAngularAcceleration);
            rigid.setAngularVelocity(rigid.getAngularVelocity() + spin * dt);
            rigid.activate(true);
            b.pendingAcceleration = b.pendingTorque = b.pendingAngularAcceleration = Vec3::zero();
        }
        // Clamped before the step so that Bullet integrates a permitted spin, and again in
        // writeBack because contacts and joints can speed it up.
        clampSpin(b);
    }
}

void PhysicsWorld::Impl::writeBack() {
    // Parents before children: a parent's write moves its children's transforms, so theirs must come last.
    std::vector<std::pair<int, BodyEntry*>>& order = writeOrder;
    order.clear();
    for (auto& p : bodies) {
        // A sleeping body is not written, so its change counter stays still and the sync passes
        // skip it and its colliders.
        if (p->inWorld() && p->dynamic() && p->rigid->isActive())
            order.emplace_back(depthOf(*p->transform), p.get());
    }
    // Mostly all roots (shots, props): already in order, and sorting would take a buffer every step.
    const auto shallower = [](const auto& x, const auto& y) { return x.first < y.first; };
    if (!std::is_sorted(order.begin(), order.end(), shallower))
        std::stable_sort(order.begin(), order.end(), shallower);
    for (auto& [depth, b] : order) {
        btRigidBody& rigid = *b->rigid;
        clampSpin(*b);
        const btTransform& pose = rigid.getWorldTransform();
        if (!finite(pose)) {
            log::error("RigidBody on '" + b->body->object().name() +
                       "': the simulation lost its pose; it is put back at rest");
            // The transform was not overwritten, so it still holds the pose from before this step
            // and serves as the place to return to.
            const btTransform back = transformPose(*b);
            rigid.setWorldTransform(back);
            rigid.setInterpolationWorldTransform(back);
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        b->transform->setPositionAndRotation(fromBt(pose.getOrigin()), fromBt(pose.getRotation()));
        // Marks the write as already seen; otherwise the next step would take the simulation's own
        // result for an outside move and teleport the body.
        b->syncedChange = b->transform->changeCount();
    }
}

void PhysicsWorld::Impl::collectContacts() {
    // Pairs are formed first, then the narrow phase fills their manifolds. The probes must already
    // stand at their new poses.
    probeWorld.computeOverlappingPairs();
    probeDispatcher.dispatchAllCollisionPairs(probeWorld.getPairCache(), probeWorld.getDispatchInfo(),
                                              &probeDispatcher);
    tracker.beginStep();
    const int manifolds = probeDispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = probeDispatcher.getManifoldByIndexInternal(i);
        // A pair whose boxes overlap can have a manifold with no points in it, which is no touch.
        if (m->getNumContacts() == 0) continue;
        const ColliderEntry& a = *colliderOf(m->getBody0());
        const ColliderEntry& b = *colliderOf(m->getBody1());
        if (!contactWanted(a, b)) continue;
        Touch touch;
        touch.a = a.collider;
        touch.b = b.collider;
        touch.kind = (a.trigger || b.trigger) ? ContactKind::Trigger : ContactKind::Collision;
        const float tolerance = touch.kind == ContactKind::Trigger ? kTriggerTolerance : kCollisionTolerance;
        // Points beyond the room in the touch are dropped.
        for (int j = 0; j < m->getNumContacts() && touch.pointCount < static_cast<int>(touch.points.size());
             ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // The distance is negative when shapes penetrate. A gap of 0.01 is a touch for a solid
            // pair but not for a trigger, whose limit is 0.001.
            if (pt.getDistance() > tolerance) continue;
            touch.points[touch.pointCount++] = {
                fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                fromBt(pt.m_normalWorldOnB), pt.getDistance()};
        }
        if (touch.pointCount > 0) tracker.report(touch);
    }
    tracker.endStep();
}

void PhysicsWorld::Impl::simulate(float dt) {
    syncForStep(dt);
    // Zero substeps make Bullet advance once by exactly dt, without its own accumulator or pose
    // interpolation, so one call is one step.
    bodyWorld.stepSimulation(dt, 0);
    for (auto& b : bodies) {
        if (b->stepping == Stepping::Alone) stepAlone(*b, dt);
    }
    writeBack();
    // Also needed before contacts are collected; otherwise they would be found at the poses from
    // before the step.
    syncForQuery();  // the probes follow the bodies' new poses
    // Proxies inserted one by one make a lopsided tree; after a burst in one step (a level loaded, a
    // wave spawned) rebuild it, since every ray walks it. Shots that come and go a few a step are left
    // to the tree's own upkeep: rebuilding for them cost a spike every few steps.
    // Split top-down into small groups: the default bottom-up pass over groups of 128 costs far more than
    // the better tree saves.
    if (probeInserts > 0 && probeInserts * 4 >= colliders.size()) {
        // Reached when the insertions since the last step are at least a quarter of the colliders:
        // with 40 colliders, 10 are enough. Relinked colliders count as insertions too.
        constexpr int kBottomUpGroup = 8;
        for (btDbvt& set : probeBroadphase.m_sets) set.optimizeTopDown(kBottomUpGroup);
    }
    probeInserts = 0;
    collectContacts();
}

// ---------------------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() = default;

// The caller's name goes into the error message. Null means that no engine is running, so the
// result has to be checked.
PhysicsWorld* PhysicsWorld::get(const char* caller) {
    Engine* engine = Engine::current();
    if (!engine) {
        log::error(std::string(caller) + ": no engine is running, so there is no physics world");
        return nullptr;
    }
    return &engine->facility<PhysicsWorld>();
}

// Returns a reference to the component's private back pointer, so the implementation can both read
// and clear it.
ColliderEntry*& PhysicsWorld::entrySlot(Collider& collider) {
    return collider.entry_;
}

JointEntry*& PhysicsWorld::entrySlot(CharacterJoint& joint) {
    return joint.entry_;
}

BodyEntry*& PhysicsWorld::entrySlot(RigidBody& body) {
    return body.entry_;
}

void PhysicsWorld::release(Collider& collider) {
    // Goes through the entry's own world, so no engine needs to be running. A component that was
    // never registered or is already released has a null entry, and nothing happens.
    if (ColliderEntry* e = collider.entry_) e->world->removeCollider(*e);
}

void PhysicsWorld::release(RigidBody& body) {
    if (BodyEntry* b = body.entry_) b->world->removeBody(*b);
}

void PhysicsWorld::release(CharacterJoint& joint) {
    if (JointEntry* j = joint.entry_) j->world->removeJoint(*j);
}

void PhysicsWorld::rebuild(CharacterJoint& joint) {
    JointEntry* j = joint.entry_;
    if (!j) return;
    // Anchors, axes and limits are fixed when the constraint is made, so a change needs a new one.
    // Its neutral pose is then taken from where the bodies stand now.
    j->world->unbuildJoint(*j);
    j->world->buildJoint(*j);
}

void PhysicsWorld::addJoint(CharacterJoint& joint) {
    if (joint.entry_) return;
    auto entry = std::make_unique<JointEntry>();
    entry->world = impl_.get();
    entry->joint = &joint;
    joint.entry_ = entry.get();
    // The entry must be in the list before it is built, since meetsNothing searches that list to
    // learn that the bodies are now tied. If a body is not registered yet, the entry waits there.
    impl_->joints.push_back(std::move(entry));
    impl_->buildJoint(*joint.entry_);
}

const LayerTable& PhysicsWorld::layers() const {
    return impl_->layers;
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (impl_->layers.collides(a, b) == collide) return;
    impl_->layers.setCollides(a, b, collide);
    // Existing pairs keep the answer they were given when they formed, so every collider re-enters
    // to be filtered under the new table. An unchanged setting returns above because this is
    // costly.
    for (auto& e : impl_->colliders) impl_->relink(*e);
}

void PhysicsWorld::setLayerName(int layer, std::string name) {
    impl_->layers.setName(layer, std::move(name));
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    impl_->gravity = gravity;
    impl_->bodyWorld.setGravity(toBt(gravity));
    for (auto& b : impl_->bodies) {
        // The dynamics world hands its new gravity to its own bodies only.
        if (b->stepping == Stepping::Alone && b->body->useGravity()) b->rigid->setGravity(toBt(gravity));
        b->rigid->activate(true);
    }
}

void PhysicsWorld::ignore(const Collider& a, const Collider& b, bool on) {
    const IgnoreKey key = ignoreKey(identityOf(a), identityOf(b));
    // Returns when nothing changed: the pair was already ignored, or there was none to remove. The
    // condition also does the insertion or removal itself.
    if (on ? !impl_->ignored.insert(key).second : impl_->ignored.erase(key) == 0) return;
    // Pairs are filtered when they form, so the two re-enter the broad phase under the new rule.
    for (const Collider* c : {&a, &b}) {
        if (ColliderEntry* e = c->entry_) impl_->relink(*e);
    }
}

bool PhysicsWorld::isIgnored(const Collider& a, const Collider& b) const {
    return impl_->isIgnored(identityOf(a), identityOf(b));
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.entry_) return;
    auto entry = std::make_unique<ColliderEntry>();
    ColliderEntry& e = *entry;
    e.world = impl_.get();
    e.collider = &c;
    e.transform = &c.transform();
    e.identity = identityOf(c);
    e.sequence = impl_->nextSequence++;
    e.desc = c.shapeDesc();
    e.trigger = c.isTrigger();
    e.layer = c.object().layer();
    e.syncedChange = e.transform->changeCount();
    e.probe.setUserPointer(&e);
    // Bullet skips a pair when both objects are inactive. Probes are kept active so that contacts
    // are still found between colliders that are at rest.
    e.probe.setActivationState(DISABLE_DEACTIVATION);
    e.fixed.setUserPointer(&e);
    // The tag is what lets BodyFilter tell this object from a rigid body, whose user pointer has
    // another type.
    e.fixed.setUserIndex(kTagCollider);
    c.entry_ = &e;
    // Moving the unique_ptr does not move the entry, so the user pointers set above stay valid as
    // the list grows.
    impl_->colliders.push_back(std::move(entry));
    impl_->setBody(e, impl_->nearestBody(c));
}

void PhysicsWorld::rebuild(Collider& c) {
    ColliderEntry* e = c.entry_;
    if (!e) return;
    // Both worlds hold plain pointers to the shape, so the collider leaves them before it is
    // freed. Dropping the cooked mesh as well makes buildShape take the mesh from the new
    // description.
    e->world->unlink(*e);
    e->desc = c.shapeDesc();
    e->trigger = c.isTrigger();
    e->shape.reset();
    e->mesh.reset();
    e->world->link(*e);
}

void PhysicsWorld::addBody(RigidBody& body) {
    if (body.entry_) return;
    auto entry = std::make_unique<BodyEntry>();
    BodyEntry& b = *entry;
    b.world = impl_.get();
    b.body = &body;
    b.transform = &body.transform();
    b.compound = std::make_unique<btCompoundShape>();
    // The body starts with no colliders, so the placeholder gives its compound a valid box until
    // some are attached.
    b.compound->addChildShape(btTransform::getIdentity(), &b.placeholder);
    // The inertia passed here is provisional: applySettings sets the real one for a dynamic body,
    // or zero mass for a kinematic one.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, b.compound.get(), btVector3(1, 1, 1));
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setUserPointer(&b);
    b.rigid->setUserIndex(kTagBody);
    const btTransform pose = impl_->transformPose(b);
    b.rigid->setWorldTransform(pose);
    b.rigid->setInterpolationWorldTransform(pose);
    b.syncedChange = b.transform->changeCount();
    body.entry_ = &b;
    impl_->bodies.push_back(std::move(entry));
    impl_->applySettings(b);
    // A body registered as dynamic starts with the velocities stored in its component; a kinematic
    // one starts at rest.
    if (!body.isKinematic()) {
        b.rigid->setLinearVelocity(toBt(body.velocity_));
        b.rigid->setAngularVelocity(toBt(body.angularVelocity_));
    }
    impl_->addToWorld(b);
    // Comes last because it needs the slot set for nearestBody to find this body, and the body
    // added so that each rebuild can re-enter it. A dynamic body starts out stepped alone and
    // joins the dynamics world when its first solid collider attaches.
    impl_->reattachUnder(body.object());
}

void PhysicsWorld::applySettings(RigidBody& body) {
    if (BodyEntry* b = body.entry_) b->world->applySettings(*b);
}

Vec3 PhysicsWorld::velocity(const RigidBody& body) {
    // Expects a registered body, as do the velocity, force, target and sleep methods below: the
    // entry is used without a null check.
    return fromBt(body.entry_->rigid->getLinearVelocity());
}

void PhysicsWorld::setVelocity(RigidBody& body, Vec3 velocity) {
    btRigidBody& rigid = *body.entry_->rigid;
    rigid.setLinearVelocity(toBt(velocity));
    // Setting a velocity does not wake a sleeping body by itself. The argument forces activation
    // and restarts the sleep timer.
    rigid.activate(true);
}

Vec3 PhysicsWorld::angularVelocity(const RigidBody& body) {
    return fromBt(body.entry_->rigid->getAngularVelocity());
}

void PhysicsWorld::setAngularVelocity(RigidBody& body, Vec3 velocity) {
    BodyEntry& b = *body.entry_;
    b.rigid->setAngularVelocity(toBt(velocity));
    b.world->clampSpin(b);
    b.rigid->activate(true);
}

void PhysicsWorld::addForce(RigidBody& body, Vec3 force, ForceMode mode) {
    BodyEntry& b = *body.entry_;
    btRigidBody& rigid = *b.rigid;
    // Continuous modes are gathered and spent once by the next step, multiplied by its length; the
    // other two change the velocity at once. On mass 2, a Force of 10 is kept as an acceleration
    // of 5, while an Impulse of 10 adds 5 straight away.
    switch (mode) {
        case ForceMode::Force:
            b.pendingAcceleration += force / body.mass();
            break;
        case ForceMode::Acceleration:
            b.pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            rigid.setLinearVelocity(rigid.getLinearVelocity() + toBt(force / body.mass()));
            break;
        case ForceMode::VelocityChange:
            rigid.setLinearVelocity(rigid.getLinearVelocity() + toBt(force));
            break;
    }
    rigid.activate(true);
}

void PhysicsWorld::addTorque(RigidBody& body, Vec3 torque, ForceMode mode) {
    BodyEntry& b = *body.entry_;
    btRigidBody& rigid = *b.rigid;
    switch (mode) {
        case ForceMode::Force:
            // Kept as a torque instead of an acceleration, so the inertia used is the one at the
            // time of the step.
            b.pendingTorque += torque;
            break;
        case ForceMode::Acceleration:
            b.pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            rigid.setAngularVelocity(rigid.getAngularVelocity() +
                                     rigid.getInvInertiaTensorWorld() * toBt(torque));
            b.world->clampSpin(b);
            break;
        case ForceMode::VelocityChange:
            rigid.setAngularVelocity(rigid.getAngularVelocity() + toBt(torque));
            b.world->clampSpin(b);
            break;
    }
    rigid.activate(true);
}

void PhysicsWorld::setTargetPosition(RigidBody& body, Vec3 position) {
    // Nothing moves until the next step; of several calls before it, the last one counts.
    body.entry_->targetPosition = position;
}

void PhysicsWorld::setTargetRotation(RigidBody& body, Quat rotation) {
    body.entry_->targetRotation = rotation;
}

void PhysicsWorld::sleep(RigidBody& body) {
    btRigidBody& rigid = *body.entry_->rigid;
    // A kinematic body has to stay active, so it cannot be put to sleep.
    if (rigid.isKinematicObject()) return;
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    // Forces gathered earlier are still pending, and the next step wakes the body again if there
    // are any.
    rigid.setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::wakeUp(RigidBody& body) {
    body.entry_->rigid->activate(true);
}

bool PhysicsWorld::isSleeping(const RigidBody& body) {
    // A body that only wants to sleep still counts as awake.
    return body.entry_->rigid->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace platform::detail
