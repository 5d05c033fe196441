/*
 * Puts colliders into a live world and asks it questions through the static Physics calls: nearest
 * ray hit, hits along a ray, sphere overlaps, bounds and layer names. Expected numbers follow from
 * the shapes' geometry, and most tests query straight after a change, without a physics step,
 * because queries must see current transforms. The derived fixtures add a mesh cube and a fixed
 * row of shapes that a table of rays is fired at. Refused input is checked twice over, by the
 * result and by counting captured log lines.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>

#include "platform/log/Log.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace platform::test {
namespace {

class Queries : public PhysicsTest {
protected:
    // A closed unit cube centred at `at`, its faces wound clockwise seen from outside.
    MeshCollider* cubeMesh(const std::string& name, Vec3 at) {
        auto mesh = std::make_shared<CollisionMesh>();
        // The three bits of i pick the signs of x, y and z, so vertex 5 (binary 101) is (0.5,
        // -0.5, 0.5). The face table below relies on this numbering.
        for (int i = 0; i < 8; ++i) {
            mesh->vertices.push_back(
                Vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f));
        }
        // Each face as two triangles, wound so that cross(v1 - v0, v2 - v0) points outward.
        const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                 {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        // Each quad is split along the diagonal from q[0] to q[2]. The first, {0, 2, 3, 1},
        // becomes 0, 2, 3 and 0, 3, 1; its cross product is (0, 1, 0) x (1, 1, 0) = (0, 0, -1),
        // outward for the face at z = -0.5. Reversing the order would turn the faces inward, and
        // rays from outside would pass through them.
        for (const auto& q : quads) {
            for (int t : {q[0], q[1], q[2], q[0], q[2], q[3]}) mesh->indices.push_back(t);
        }
        MeshCollider* c = make<MeshCollider>(name, at);
        c->setMesh(mesh);
        return c;
    }
};

TEST_F(Queries, RaycastReturnsTheNearestHitWithPointNormalAndDistance) {
    // The far box is created first, so returning the first collider made would fail the test.
    box("far", Vec3(0, 0, 10));
    BoxCollider* nearBox = box("near", Vec3(0, 0, 5));
    RaycastHit hit;
    // The near face is at z = 4.5. Measured in units of the raw direction the distance would come
    // out as 1.5, so 4.5 below proves it is in world units.
    ASSERT_TRUE(Physics::raycast(Vec3::zero(), Vec3(0, 0, 3), hit));  // the direction is normalised inside
    EXPECT_EQ(hit.collider, nearBox);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_TRUE(approxEqual(hit.point, Vec3(0, 0, 4.5f)));
    EXPECT_TRUE(approxEqual(hit.normal, Vec3(0, 0, -1)));
    EXPECT_EQ(hit.transform(), &nearBox->transform());
    // A reach of 4 stops half a unit short of that face.
    EXPECT_FALSE(Physics::raycast(Vec3::zero(), Vec3::forward(), 4.0f));
    EXPECT_FALSE(Physics::raycast(Vec3::zero(), Vec3::back()));
}

struct ShapeCase {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    float distance;  // < 0: a miss
    Vec3 normal;
};

// GoogleTest finds this overload by argument-dependent lookup and names the case in its output;
// without it the struct would be printed as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.what;
}

class RayShapes : public Queries, public ::testing::WithParamInterface<ShapeCase> {
protected:
    void SetUp() override {
        // One of each at its own spot: a box at x=0, a sphere at x=10, capsules along X, Y, Z at x=20, 30,
        // 40, a box turned 45 degrees about Y at x=50, a mesh cube at x=60.
        box("box", Vec3(0, 0, 0), Vec3(2, 2, 2));
        sphere("sphere", Vec3(10, 0, 0), 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            CapsuleCollider* c =
                make<CapsuleCollider>("capsule", Vec3(20.0f + 10.0f * static_cast<float>(axis), 0, 0));
            c->setDirection(axis);
            c->setRadius(0.5f);
            // The height includes both round caps: the capsule reaches 1.5 from its centre, of
            // which the straight part covers 1.0 and the cap radius 0.5.
            c->setHeight(3.0f);
        }
        BoxCollider* turned = box("turned", Vec3(50, 0, 0));
        turned->transform().setRotation(Quat::euler(0, 45, 0));
        cubeMesh("mesh", Vec3(60, 0, 0));
    }
};

TEST_P(RayShapes, HitEachShapeExactly) {
    const ShapeCase& c = GetParam();
    RaycastHit hit;
    const bool found = Physics::raycast(c.origin, c.direction, hit, 100.0f);
    // A miss has no hit to compare, so the row's normal is left empty and the check ends here.
    if (c.distance < 0.0f) {
        EXPECT_FALSE(found) << c.what;
        return;
    }
    ASSERT_TRUE(found) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    EXPECT_TRUE(approxEqual(hit.normal, c.normal, 1e-4f))
        << c.what << ": " << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
}

// Distances follow from the layout in SetUp. The off-centre sphere ray is 0.6 and 0.8 from the
// axis, and 0.36 + 0.64 = 1, so it just touches the radius-1 sphere at z = 0, and touching counts
// as a hit. The turned box has its corner 0.7071 in front of its centre; moving 0.2 sideways along
// the 45-degree face loses 0.2, giving 5 - 0.5071. The Y capsule's side ray at y = 0.9 is still
// below 1.0, where the cap begins, so its normal is purely along z.
INSTANTIATE_TEST_SUITE_P(
    Table, RayShapes,
    ::testing::Values(
        ShapeCase{"box face", {0, 0, -5}, {0, 0, 1}, 4.0f, {0, 0, -1}},
        ShapeCase{"box from above", {0.5f, 5, 0.5f}, {0, -1, 0}, 4.0f, {0, 1, 0}},
        ShapeCase{"box grazed past", {1.01f, 0, -5}, {0, 0, 1}, -1, {}},
        ShapeCase{"sphere", {10, 0, -5}, {0, 0, 1}, 4.0f, {0, 0, -1}},
        ShapeCase{"sphere off centre", {10.6f, 0.8f, -5}, {0, 0, 1}, 5.0f, {0.6f, 0.8f, 0}},
        ShapeCase{"capsule X side", {20, 0, -5}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        ShapeCase{"capsule X cap", {15, 0, 0}, {1, 0, 0}, 3.5f, {-1, 0, 0}},
        ShapeCase{"capsule Y cap", {30, 5, 0}, {0, -1, 0}, 3.5f, {0, 1, 0}},
        ShapeCase{"capsule Y side", {30, 0.9f, -5}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        ShapeCase{"capsule Z cap", {40, 0, -5}, {0, 0, 1}, 3.5f, {0, 0, -1}},
        ShapeCase{
            "turned box face", {50.2f, 0, -5}, {0, 0, 1}, 5.0f - 0.50710678f, {0.70710678f, 0, -0.70710678f}},
        ShapeCase{"mesh front face", {60, 0, -5}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        ShapeCase{"mesh from above", {60.2f, 5, 0.1f}, {0, -1, 0}, 4.5f, {0, 1, 0}}));

TEST_F(Queries, ARayStartingInsideAColliderPassesThroughIt) {
    // Sparks are born inside their target: the ray sees the wall behind, not the target around it.
    sphere("target", Vec3::zero(), 1.0f);
    box("inner box", Vec3::zero(), Vec3(0.5f, 0.5f, 0.5f));
    // The ray leaves this cube through the inner side of its face at z = 0.5, and back faces do
    // not stop rays.
    cubeMesh("shell", Vec3::zero());
    BoxCollider* wall = box("wall", Vec3(0, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3::zero(), Vec3::forward(), hit));
    EXPECT_EQ(hit.collider, wall);
    // From just outside, the sphere is the first thing met.
    ASSERT_TRUE(Physics::raycast(Vec3(0, 0, -3), Vec3::forward(), hit));
    // The sphere's surface at z = -1 comes before the mesh face at -0.5 and the inner box at
    // -0.25.
    EXPECT_EQ(hit.collider->object().name(), "target");
}

TEST_F(Queries, RaysHitTriggersAndFilterByLayerMask) {
    BoxCollider* zone = box("zone", Vec3(0, 0, 3));
    zone->setTrigger(true);
    zone->object().setLayer(14);
    BoxCollider* glass = box("glass", Vec3(0, 0, 6));
    glass->object().setLayer(30);
    BoxCollider* hidden = box("hidden", Vec3(0, 0, 9));
    hidden->object().setLayer(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3::zero(), Vec3::forward(), hit));
    EXPECT_EQ(hit.collider, zone);
    // With layer 30 alone in the mask, the nearer zone on layer 14 no longer blocks the ray.
    ASSERT_TRUE(Physics::raycast(Vec3::zero(), Vec3::forward(), hit, 100.0f, LayerMask::fromLayers({30})));
    EXPECT_EQ(hit.collider, glass);
    // Layer 2 is left out of the default mask, not out of an explicit one.
    EXPECT_TRUE(Physics::raycast(Vec3(0, 0, 7), Vec3::forward(), hit, 100.0f, LayerMask::everything()));
    EXPECT_EQ(hit.collider, hidden);
    // Same start and direction as the hit above; only the mask differs, so the miss comes from the
    // default mask leaving out layer 2.
    EXPECT_FALSE(Physics::raycast(Vec3(0, 0, 7), Vec3::forward(), 100.0f));
}

TEST_F(Queries, RaycastAllGivesOneHitPerColliderNearestFirst) {
    // Created out of order, so the sorted result cannot come from creation order.
    box("b9", Vec3(0, 0, 9));
    box("b3", Vec3(0, 0, 3));
    box("b6", Vec3(0, 0, 6));
    cubeMesh("mesh", Vec3(0, 0, 12));  // enters one face, leaves through a back face: one hit
    std::vector<RaycastHit> hits = Physics::raycastAll(Vec3::zero(), Vec3::forward(), 100.0f);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider->object().name(), "b3");
    EXPECT_EQ(hits[1].collider->object().name(), "b6");
    EXPECT_EQ(hits[2].collider->object().name(), "b9");
    EXPECT_EQ(hits[3].collider->object().name(), "mesh");
    std::array<RaycastHit, 2> buffer;
    // The return value is the number of hits stored, not the number found: four colliders are in
    // reach, and the nearest two fill the buffer.
    EXPECT_EQ(Physics::raycastAll(Vec3::zero(), Vec3::forward(), buffer, 100.0f), 2);
    EXPECT_EQ(buffer[1].collider->object().name(), "b6");
    // The near faces are at 2.5, 5.5, 8.5 and 11.5, so a reach of 7 takes in two of them.
    EXPECT_EQ(Physics::raycastAll(Vec3::zero(), Vec3::forward(), 7.0f).size(), 2u);
}

TEST_F(Queries, OverlapSphereFillsTheBufferInWorldOrderByMask) {
    BoxCollider* a = box("a", Vec3(1, 0, 0));
    SphereCollider* b = sphere("b", Vec3(0, 0, 1.4f));
    CapsuleCollider* c = make<CapsuleCollider>("c", Vec3(0, 3, 0));  // reaches down to y = 2
    MeshCollider* d = cubeMesh("d", Vec3(-1.4f, 0, 0));
    BoxCollider* trigger = box("trigger", Vec3(0, -1, 0));
    trigger->setTrigger(true);
    box("far", Vec3(10, 0, 0));
    std::array<Collider*, 10> found{};
    ASSERT_EQ(Physics::overlapSphere(Vec3::zero(), 1.0f, found), 4);
    // The order is that in which the colliders were made, not by distance: the trigger, made last,
    // comes last although its face is as close as that of the first box.
    EXPECT_EQ(found[0], a);
    EXPECT_EQ(found[1], b);
    EXPECT_EQ(found[2], d);
    EXPECT_EQ(found[3], trigger);
    // The nearest point of the first box is (0.5, 0.5, 0), about 0.71 away. The capsule's tip at y
    // = 2 is exactly 1 away, so touching counts. The mesh's nearest edge, at (-0.9, 0.5), is about
    // 1.03 away and stays out.
    EXPECT_EQ(Physics::overlapSphere(Vec3(0, 1, 0), 1.0f, found), 2);  // a's top edge and c's lower tip
    EXPECT_EQ(found[1], c);
    std::array<Collider*, 2> small{};
    // A full buffer ends the count at its size, so a caller cannot tell from the result that more
    // colliders overlapped.
    EXPECT_EQ(Physics::overlapSphere(Vec3::zero(), 1.0f, small), 2);
    trigger->object().setLayer(14);
    EXPECT_EQ(Physics::overlapSphere(Vec3::zero(), 1.0f, found, LayerMask::fromLayers({14})), 1);
    EXPECT_EQ(found[0], trigger);
}

TEST_F(Queries, QueriesSeeTransformsAsTheyAreNowAndOnlyCollidersInTheWorld) {
    BoxCollider* door = box("door", Vec3(0, 0, 5));
    EXPECT_TRUE(Physics::raycast(Vec3::zero(), Vec3::forward()));
    door->transform().setPosition(Vec3(5, 0, 5));  // no step in between
    EXPECT_FALSE(Physics::raycast(Vec3::zero(), Vec3::forward()));
    door->transform().setPosition(Vec3(0, 0, 5));
    // Disabling the collider and deactivating its object must each hide it from queries at once,
    // and undoing either must bring it back without a step.
    door->setEnabled(false);
    EXPECT_FALSE(Physics::raycast(Vec3::zero(), Vec3::forward()));
    door->setEnabled(true);
    door->object().setActive(false);
    EXPECT_FALSE(Physics::raycast(Vec3::zero(), Vec3::forward()));
    door->object().setActive(true);
    door->setSize(Vec3(1, 1, 8));  // now reaches back to z = 1
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3::zero(), Vec3::forward(), hit));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-5f);
    door->transform().setLocalScale(Vec3(1, 1, 0.5f));  // and the scale halves that: z = 3
    ASSERT_TRUE(Physics::raycast(Vec3::zero(), Vec3::forward(), hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
}

TEST_F(Queries, BadInputMissesWithALogLine) {
    box("wall", Vec3(0, 0, 5));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    log::Capture capture;
    std::array<Collider*, 4> found{};
    // Each of these three calls logs one error. NaN compares false with everything, so it would
    // slip past ordinary range checks.
    EXPECT_FALSE(Physics::raycast(Vec3(nan, 0, 0), Vec3::forward()));
    EXPECT_FALSE(Physics::raycast(Vec3::zero(), Vec3(0, 0, nan)));
    // The sphere is centred on the wall, so zero results must come from the radius and not from
    // the wall being out of reach.
    EXPECT_EQ(Physics::overlapSphere(Vec3(0, 0, 5), nan, found), 0);
    EXPECT_EQ(capture.count(LogSeverity::Error), 3);
    // A zero direction or a negative reach is simply nothing to hit.
    EXPECT_FALSE(Physics::raycast(Vec3::zero(), Vec3::zero()));
    EXPECT_FALSE(Physics::raycast(Vec3::zero(), Vec3::forward(), -1.0f));
    EXPECT_EQ(Physics::overlapSphere(Vec3(0, 0, 5), -1.0f, found), 0);
    // Still 3: the zero direction and the negative reaches are quiet misses.
    EXPECT_EQ(capture.count(LogSeverity::Error), 3);
}

TEST_F(Queries, AColliderWithANonFiniteTransformLeavesTheWorldUntilItIsFiniteAgain) {
    BoxCollider* wall = box("wall", Vec3(0, 0, 5));
    RigidBody* body = wall->object().addComponent<RigidBody>();
    body->setKinematic(true);
    log::Capture capture;
    wall->transform().setPosition(Vec3(std::numeric_limits<float>::quiet_NaN(), 0, 5));
    // The wall is already gone for this query, before any step has run.
    EXPECT_FALSE(Physics::raycast(Vec3::zero(), Vec3::forward()));
    // The world has to keep stepping while the position is NaN. At least one warning is expected,
    // with no exact number promised.
    stepPhysics(2);
    EXPECT_GE(capture.count(LogSeverity::Warning, "not finite"), 1);
    // A finite position is enough to bring the wall back; nothing is re-added or re-enabled.
    wall->transform().setPosition(Vec3(0, 0, 5));
    EXPECT_TRUE(Physics::raycast(Vec3::zero(), Vec3::forward()));
    stepPhysics();
}

TEST_F(Queries, DegenerateTrianglesAreLeftOutAndAnEmptyMeshHitsNothing) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1},
                      {1, 0, -1},  {0, 0, 0},  {std::numeric_limits<float>::infinity(), 0, 0}};
    // The five left out are two without area, one with index 9 where the last vertex is 5, one
    // using the infinite vertex, and the incomplete group at the end, which counts as one.
    mesh->indices = {0, 1, 2,  // kept: faces up
                     0, 2, 3,  // kept
                     0, 4, 2,  // zero area: on the diagonal
                     1, 1, 2,  // zero area: a repeated vertex
                     0, 1, 9,  // index out of range
                     0, 1, 5,  // non-finite vertex
                     3};       // a stray index
    log::Capture capture;
    MeshCollider* ground = make<MeshCollider>("ground", Vec3::zero());
    // The warning is logged while the mesh is being set, so the capture has to exist before this
    // call.
    ground->setMesh(mesh);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "left out 5 malformed"), 1);
    RaycastHit hit;
    // The square is split along x = z, and (0.3, 0.2) lies off that line, inside the second kept
    // triangle. This shows that the bad entries after it do not cost the good ones.
    ASSERT_TRUE(Physics::raycast(Vec3(0.3f, 5, 0.2f), Vec3::down(), hit));
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
    EXPECT_FALSE(Physics::raycast(Vec3(0.3f, -5, 0.2f), Vec3::up()));  // the back face

    auto flat = std::make_shared<CollisionMesh>();
    // Three points on one line enclose no area, so no triangle is left and the collider has no
    // shape to overlap.
    flat->vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    flat->indices = {0, 1, 2};
    MeshCollider* line = make<MeshCollider>("line", Vec3(0, 0, 20));
    line->setMesh(flat);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "no usable triangles"), 1);
    std::array<Collider*, 4> found{};
    EXPECT_EQ(Physics::overlapSphere(Vec3(0, 0, 20), 3.0f, found), 0);
    stepPhysics();  // and the world steps on without it
}

TEST_F(Queries, ThinAndZeroSizedBoxesStayHittable) {
    BoxCollider* sheet = box("sheet", Vec3(0, 0, 5), Vec3(4, 4, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3::zero(), Vec3::forward(), hit));
    EXPECT_EQ(hit.collider, sheet);
    // The tolerance is looser than in the other distance checks, leaving room for the surface to
    // sit slightly in front of z = 5.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    log::Capture capture;
    sheet->setSize(Vec3(std::numeric_limits<float>::quiet_NaN(), 1, 1));
    EXPECT_EQ(capture.count(LogSeverity::Warning, "not finite"), 1);
    // One bad component refuses the whole vector: the valid 1s are not taken over, and the earlier
    // size stays, its zero depth included.
    EXPECT_EQ(sheet->size(), Vec3(4, 4, 0));
}

TEST_F(Queries, BoundsFollowTheTransform) {
    BoxCollider* b = box("b", Vec3(1, 2, 3), Vec3(2, 2, 2));
    b->transform().setRotation(Quat::euler(0, 45, 0));
    const Bounds bounds = b->bounds();
    EXPECT_TRUE(approxEqual(bounds.center, Vec3(1, 2, 3)));
    // Turned 45 degrees, each half side of 1 adds cos 45 + sin 45 = 1.4142 along x and z, while y,
    // the axis of the turn, keeps 1.
    EXPECT_TRUE(approxEqual(bounds.extents, Vec3(1.41421356f, 1, 1.41421356f), 1e-4f));
    // x = 2.3 is inside the turned bounds, which end at 2.414, but would be outside the unturned
    // ones, which end at 2.
    EXPECT_TRUE(bounds.contains(Vec3(2.3f, 2, 3)));
    SphereCollider* s = sphere("s", Vec3::zero(), 0.5f);
    s->transform().setLocalScale(Vec3(1, 4, 2));
    // A sphere stays round under uneven scale: the largest factor, 4, applies to every axis, so
    // 0.5 becomes 2.
    EXPECT_TRUE(approxEqual(s->bounds().extents, Vec3(2, 2, 2)));
}

TEST_F(Queries, LayersHaveNames) {
    EXPECT_EQ(Physics::layerFromName("UI"), 5);
    EXPECT_EQ(Physics::layerFromName("Characters"), -1);
    Physics::setLayerName(10, "Characters");
    EXPECT_EQ(Physics::layerFromName("Characters"), 10);
    EXPECT_EQ(Physics::layerName(10), "Characters");
    // Asking for the name of a layer outside 0..31 yields an empty string, whereas setting a
    // collision for one, below, logs an error.
    EXPECT_EQ(Physics::layerName(40), "");
    EXPECT_EQ(Physics::layerFromName(""), -1);
    log::Capture capture;
    Physics::setLayerCollision(40, 1, false);
    EXPECT_EQ(capture.count(LogSeverity::Error, "outside 0..31"), 1);
    EXPECT_TRUE(Physics::layerCollision(3, 4));
}

}  // namespace
}  // namespace platform::test
