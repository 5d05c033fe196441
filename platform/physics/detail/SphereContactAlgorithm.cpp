/*
 * Reduces a sphere paired with a box or a capsule to one contact point per call. processCollision
 * works out which body is the sphere, nearestTo hands the other shape to its own helper, and the
 * Nearest that comes back in world space gives the separation, normal and surface point passed to
 * Bullet. The manifold is the only state held between calls: the constructor takes it from the
 * dispatcher and the destructor gives it back. registerWith connects all this to a dispatcher.
 */
#include "platform/physics/detail/SphereContactAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <initializer_list>

namespace platform::detail {

namespace {

// Where the other shape's core comes nearest to the sphere's centre: that point, the outward unit
// direction from it towards the centre, the signed distance along it (below zero inside a box's core)
// and the margin round the core.
struct Nearest {
    btVector3 point;
    btVector3 normal;
    btScalar gap;
    btScalar margin;
};

// Any unit direction across `axis`, for a centre lying on a segment.
btVector3 across(const btVector3& axis) {
    // This fixed direction serves an axis of no length, which cannot be normalised.
    btVector3 out(1, 0, 0);
    if (axis.length2() > SIMD_EPSILON) {
        btVector3 unused;
        btPlaneSpace1(axis.normalized(), out, unused);
    }
    return out;
}

Nearest nearestOnCapsule(const btCapsuleShape& capsule, const btTransform& pose, const btVector3& centre) {
    // The half height leaves out the round caps, so the segment ends at the cap centres and the
    // radius comes back as the margin.
    const btVector3 half = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    const btVector3 a = pose.getOrigin() - half;
    const btVector3 along = half * 2;
    const btScalar length2 = along.length2();
    // Clamping keeps the point on the segment. With a at (0, -1, 0), along (0, 2, 0) and the
    // centre at (0.5, 3, 0), 8 / 4 gives 2, cut to 1: the top end. A segment of no length uses its
    // start.
    const btScalar t =
        length2 > SIMD_EPSILON ? btClamped((centre - a).dot(along) / length2, btScalar(0), btScalar(1)) : 0;
    const btVector3 point = a + along * t;
    const btVector3 gap = centre - point;
    const btScalar distance = gap.length();
    return {point, distance > SIMD_EPSILON ? gap / distance : across(along), distance, capsule.getRadius()};
}

Nearest nearestOnBox(const btBoxShape& box, const btTransform& pose, const btVector3& centre) {
    // The margin is left out here because processCollision subtracts it later; full extents would
    // count it twice.
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    const btVector3 local = pose.invXform(centre);
    // A centre inside the core is left unchanged by the clamp, so a zero gap is what tells inside
    // from outside.
    const btVector3 clamped(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                            btClamped(local.z(), -half.z(), half.z()));
    const btVector3 gap = local - clamped;
    const btScalar distance = gap.length();
    if (distance > SIMD_EPSILON) {
        return {pose * clamped, pose.getBasis() * (gap / distance), distance, box.getMargin()};
    }
    // Inside the core: out through the nearest face.
    int axis = 0;
    // The least depth wins and a tie keeps the earlier axis. With half (1, 2, 3) and local (0.5,
    // -1.9, 0) the depths are 0.5, 0.1 and 3, so the way out is through the -y face with a gap of
    // -0.1.
    btScalar depth = half[0] - btFabs(local[0]);
    for (int i = 1; i < 3; ++i) {
        const btScalar d = half[i] - btFabs(local[i]);
        if (d < depth) {
            depth = d;
            axis = i;
        }
    }
    btVector3 face = local;
    btVector3 outward(0, 0, 0);
    // Zero counts as positive, so a centre exactly in the middle still gets a unit normal.
    const btScalar side = local[axis] < 0 ? btScalar(-1) : btScalar(1);
    face[axis] = side * half[axis];
    outward[axis] = side;
    return {pose * face, pose.getBasis() * outward, -depth, box.getMargin()};
}

Nearest nearestTo(const btCollisionObjectWrapper& other, const btVector3& centre) {
    const btCollisionShape* shape = other.getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        return nearestOnBox(*static_cast<const btBoxShape*>(shape), other.getWorldTransform(), centre);
    }
    // The cast holds because registerWith names no shapes but boxes and capsules as partners.
    return nearestOnCapsule(*static_cast<const btCapsuleShape*>(shape), other.getWorldTransform(), centre);
}

}  // namespace

SphereContactAlgorithm::SphereContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                               const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(ci, body0, body1),
      manifold_(m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject())) {}

SphereContactAlgorithm::~SphereContactAlgorithm() {
    m_dispatcher->releaseManifold(manifold_);
}

void SphereContactAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                              const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                              btManifoldResult* result) {
    // Must come first: the contact point and the refresh below both go to this manifold.
    result->setPersistentManifold(manifold_);
    const bool sphereFirst = body0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper& sphereBody = sphereFirst ? *body0 : *body1;
    const btCollisionObjectWrapper& other = sphereFirst ? *body1 : *body0;
    const btVector3& centre = sphereBody.getWorldTransform().getOrigin();
    const btScalar radius = static_cast<const btSphereShape*>(sphereBody.getCollisionShape())->getRadius();
    const Nearest n = nearestTo(other, centre);
    // Negative means overlap: a gap of 0.3 with margin 0.04 and radius 0.5 gives -0.24.
    const btScalar distance = n.gap - n.margin - radius;
    // Bullet's manifold wants the normal on the second body, pointing at the first, and the point on the
    // second body's surface; it keeps what lies within its breaking distance, as for the general search.
    if (sphereFirst) {
        result->addContactPoint(n.normal, n.point + n.normal * n.margin, distance);
    } else {
        // Here the sphere is the second body, so the normal flips and the point lies on the
        // sphere's own surface.
        result->addContactPoint(-n.normal, centre - n.normal * radius, distance);
    }
    // Moves older points along with the bodies and drops those that have drifted too far apart.
    result->refreshContactPoints();
}

void SphereContactAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    manifolds.push_back(manifold_);
}

btCollisionAlgorithm* SphereContactAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The memory belongs to the dispatcher, hence the placement new; it must not be freed with
    // delete.
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereContactAlgorithm));
    return new (memory) SphereContactAlgorithm(ci, body0, body1);
}

// The dispatcher keeps the address of `create`, which must therefore outlive its use there.
void SphereContactAlgorithm::registerWith(btCollisionDispatcher& dispatcher, CreateFunc& create) {
    for (int other : {BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, other, &create);
        dispatcher.registerCollisionCreateFunc(other, SPHERE_SHAPE_PROXYTYPE, &create);
    }
}

}  // namespace platform::detail
