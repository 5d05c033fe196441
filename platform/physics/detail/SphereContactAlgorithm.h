#pragma once
// Engine-internal: the contact of a sphere with a box or a capsule, found in closed form for the contact
// world. Without it Bullet runs its general convex search (GJK) on these pairs, several times dearer:
// shots (spheres) skimming the ground and walls (boxes) or meeting characters (capsules) make them the
// busiest pairs of a fight. Each shape is a core (a point, a box, a segment) grown by a margin, as the
// general search sees it, so the nearest point of the core to the centre gives the same answer.

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCollisionDispatcher;
class btPersistentManifold;

namespace platform::detail {

class SphereContactAlgorithm : public btActivatingCollisionAlgorithm {
public:
    SphereContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                           const btCollisionObjectWrapper* body1);
    ~SphereContactAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Registered for sphere-box and sphere-capsule, in both orders.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };
    static void registerWith(btCollisionDispatcher& dispatcher, CreateFunc& create);

private:
    btPersistentManifold* manifold_;
};

}  // namespace platform::detail
