/*
 * Pins the edge rules of the shape types, which differ: Bounds counts its whole surface as inside,
 * while Rect leaves out its maximum edges. Ray queries answer with an optional that is empty on a
 * miss, so has_value is asserted before the result is read. LayerMask keeps one bit for each layer
 * from 0 to 31.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/platform/math/MathPrint.h"

using platform::Bounds;
using platform::LayerMask;
using platform::Plane;
using platform::Ray;
using platform::Rect;
using platform::Vec2;
using platform::Vec3;

TEST(Bounds, ContainsAndIntersectsIncludeTheSurface) {
    const Bounds box = Bounds::fromMinMax({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    struct Case { Vec3 p; bool inside; };
    const Case cases[] = {{{1.0f, 1.0f, 1.0f}, true}, {{2.0f, 2.0f, 2.0f}, true}, {{0.0f, 1.0f, 0.0f}, true},
                          {{2.001f, 1.0f, 1.0f}, false}, {{1.0f, -0.001f, 1.0f}, false}};
    for (const Case& c : cases) EXPECT_EQ(box.contains(c.p), c.inside) << c.p.x << ", " << c.p.y << ", " << c.p.z;

    // Flat walkable tiles on the ground: zero height, overlapping or only touching in x-z.
    const Bounds tileA{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}};
    // The braces take centre and half size. tileA ends at x = 1, where tileB (1 to 2) and tileC (1
    // to 3) begin, and the heights are all zero, so a strict comparison would find no contact at
    // all.
    const Bounds tileB{{1.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}};
    const Bounds tileC{{2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}};
    const Bounds far{{5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}};
    EXPECT_TRUE(tileA.intersects(tileB));
    EXPECT_TRUE(tileA.intersects(tileC));
    EXPECT_FALSE(tileA.intersects(far));
    EXPECT_TRUE(tileA.contains({0.5f, 0.0f, -1.0f}));
}

TEST(Bounds, GrowAndMeasure) {
    Bounds box{Vec3::zero(), Vec3::zero()};
    box.encapsulate({2.0f, -1.0f, 0.0f});
    // This box spans (-1, -1, 2) to (1, 1, 4), and its corners count, not just its centre. The
    // origin stays inside because the box started as that single point.
    box.encapsulate(Bounds{{0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f}});
    EXPECT_EQ(box.min(), Vec3(-1.0f, -1.0f, 0.0f));
    EXPECT_EQ(box.max(), Vec3(2.0f, 1.0f, 4.0f));
    // The amount is added to the full size, half on each side: 3, 2, 4 becomes 5, 4, 6 and the
    // maximum x moves from 2 to 3.
    box.expand(2.0f);
    EXPECT_EQ(box.size(), Vec3(5.0f, 4.0f, 6.0f));
    EXPECT_EQ(box.closestPoint({10.0f, 0.0f, 1.0f}), Vec3(3.0f, 0.0f, 1.0f));
    EXPECT_EQ(box.sqrDistance({0.0f, 0.0f, 1.0f}), 0.0f);
    // x = 6 lies 3 beyond the new maximum of 3, and the squared distance is 9.
    EXPECT_FLOAT_EQ(box.sqrDistance({6.0f, 0.0f, 1.0f}), 9.0f);
    EXPECT_EQ(Bounds::fromCenterSize(Vec3::one(), {2.0f, 4.0f, 6.0f}).extents, Vec3(1.0f, 2.0f, 3.0f));
}

TEST(Plane, RaycastHitsOnlyInFront) {
    const Plane wall(Vec3{0.0f, 0.0f, -5.0f}, Vec3{0.0f, 0.0f, 10.0f});  // normal normalised to back
    EXPECT_EQ(wall.normal, Vec3::back());
    struct Case { Ray ray; bool hit; float distance; };
    // Distances run along the unit direction: (0, 3, 4) becomes (0, 0.6, 0.8), so reaching z = 10
    // takes 10 / 0.8 = 12.5.
    const Case cases[] = {
        {Ray(Vec3::zero(), Vec3::forward()), true, 10.0f},
        {Ray(Vec3::zero(), {0.0f, 3.0f, 4.0f}), true, 12.5f},
        {Ray(Vec3::zero(), Vec3::back()), false, 0.0f},   // leaving the plane
        {Ray(Vec3::zero(), Vec3::right()), false, 0.0f},  // parallel
    };
    for (const Case& c : cases) {
        const std::optional<float> enter = wall.raycast(c.ray);
        ASSERT_EQ(enter.has_value(), c.hit);
        if (c.hit) {
            EXPECT_FLOAT_EQ(*enter, c.distance);
        }
    }
    // The distance is signed, positive on the side the normal points to. The normal faces -Z from
    // z = 10, which puts z = 4 six units in front.
    EXPECT_FLOAT_EQ(wall.getDistanceToPoint({0.0f, 0.0f, 4.0f}), 6.0f);
    EXPECT_TRUE(wall.getSide(Vec3::zero()));
    EXPECT_FALSE(wall.getSide({0.0f, 0.0f, 11.0f}));
}

TEST(Plane, ZeroNormalMissesEveryRay) {
    // The dot product of a zero normal with a direction is 0, as for a parallel ray, so there is
    // no distance to solve for.
    const Plane none(Vec3::zero(), Vec3{1.0f, 2.0f, 3.0f});
    for (Vec3 dir : {Vec3::forward(), Vec3::down(), Vec3{1.0f, -1.0f, 1.0f}}) {
        EXPECT_FALSE(none.raycast(Ray({1.0f, 5.0f, 3.0f}, dir)).has_value());
    }
}

TEST(Ground, RayHitsTheGroundPlane) {
    const std::optional<Vec3> hit = platform::rayHitGround(Ray({1.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 1.0f}));
    ASSERT_TRUE(hit.has_value());
    // The ray drops 10 units to the ground and moves as far along z on the way.
    EXPECT_VEC_NEAR(*hit, Vec3(1.0f, 0.0f, 10.0f), 1e-4f);
    EXPECT_FALSE(platform::rayHitGround(Ray({0.0f, 10.0f, 0.0f}, Vec3::up())).has_value());
    EXPECT_FALSE(platform::rayHitGround(Ray({0.0f, 10.0f, 0.0f}, Vec3::forward())).has_value());
    // The direction is normalised, so 2 is a distance; left at length 5 it would give z = 10.
    EXPECT_EQ(Ray(Vec3::zero(), {0.0f, 0.0f, 5.0f}).getPoint(2.0f), Vec3(0.0f, 0.0f, 2.0f));
}

TEST(Rect, MinEdgesInsideMaxEdgesOut) {
    const Rect r = Rect::minMaxRect(0.0f, 0.0f, 4.0f, 2.0f);
    EXPECT_EQ(r.center(), Vec2(2.0f, 1.0f));
    EXPECT_EQ(r.size(), Vec2(4.0f, 2.0f));
    EXPECT_TRUE(r.contains({0.0f, 0.0f}));
    // With the maximum edges left out, a point on the border between two adjoining rectangles
    // belongs to just one of them.
    EXPECT_FALSE(r.contains({4.0f, 1.0f}));
    // The last two numbers are width and height, so this one spans x 3 to 8 and y 1 to 6.
    EXPECT_TRUE(r.overlaps({3.0f, 1.0f, 5.0f, 5.0f}));
    EXPECT_FALSE(r.overlaps({4.0f, 0.0f, 1.0f, 1.0f}));  // only an edge in common
}

TEST(LayerMask, BitsPerLayer) {
    const LayerMask previews = LayerMask::fromLayers({5, 12});
    EXPECT_EQ(previews.value, (1u << 5) | (1u << 12));
    EXPECT_TRUE(previews.contains(12));
    EXPECT_FALSE(previews.contains(6));
    // Layers outside 0..31 belong to no mask. They need a range check, as shifting a 32-bit value
    // by -1 or 32 is undefined.
    EXPECT_FALSE(previews.contains(-1));
    EXPECT_FALSE(previews.contains(32));
    EXPECT_TRUE(LayerMask::everything().contains(31));
    EXPECT_FALSE(LayerMask::nothing().contains(0));

    platform::log::Capture capture;
    // Layer 40 has no bit and is skipped with a warning, while layer 3 from the same list is still
    // set.
    EXPECT_EQ(LayerMask::fromLayers({3, 40}).value, 1u << 3);
    EXPECT_EQ(capture.count(platform::LogSeverity::Warning, "layer 40"), 1);
}
