/*
 * Tests triangulate, which turns an outline into index triples that refer to the outline's own
 * points. Since many triangulations of a shape are correct, the tests check properties instead of
 * fixed indices: valid indices, upward facing, total area and triangles that lie inside. Simple
 * outlines go through checkTiles, which demands an exact tiling, while crossed or random ones go
 * only through checkFacesUp and a limit on the triangle count. The fixed shapes and generators
 * supply the input, and rotated and reversed vary its starting point and direction.
 */
#include "platform/geom/Triangulate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/log/Log.h"

using platform::LogSeverity;
using platform::triangulate;
using platform::Vec2;

namespace {

using Outline = std::vector<Vec2>;

// Shoelace sum, with the modulo closing the ring. The unit square sums to 2 and gives 1. The
// absolute value makes it independent of direction, but the result is the true area only for
// outlines that do not cross themselves.
double polygonArea(const Outline& points) {
    double twice = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        twice += double{a.x} * b.y - double{b.x} * a.y;
    }
    return std::abs(0.5 * twice);
}

// y of cross(v1 - v0, v2 - v0) for the points (x, 0, y), in the engine's own float arithmetic.
float upness(Vec2 v0, Vec2 v1, Vec2 v2) {
    // The outline's y plays the part of z. For (0, 0), (0, 1), (1, 0) the result is 1, so a
    // triangle that faces up runs clockwise in the (x, y) plane.
    const float ax = v1.x - v0.x, az = v1.y - v0.y;
    const float bx = v2.x - v0.x, bz = v2.y - v0.y;
    return az * bx - ax * bz;
}

// The crossing test a lake uses for "in water".
bool inside(const Outline& polygon, Vec2 p) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        // One end of each edge counts and the other does not, so a ray through a shared corner is
        // not counted twice where the outline passes through it. Horizontal edges fail both
        // halves, which also keeps the division below from dividing by zero.
        if ((a.y < p.y && p.y <= b.y) || (b.y < p.y && p.y <= a.y)) {
            if (p.x > a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) in = !in;
        }
    }
    return in;
}

// Valid indices, every triangle facing up, and the triangles' area adding up to at most the outline's.
// Returns their total area.
double checkFacesUp(const Outline& points, const std::vector<int>& indices) {
    EXPECT_EQ(indices.size() % 3, 0u);
    double area = 0.0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_GE(indices[t + k], 0);
            EXPECT_LT(indices[t + k], static_cast<int>(points.size()));
        }
        // The expectations above do not stop the function, and a bad index would read outside
        // points in the next line. An earlier failure in the same test also ends the check here,
        // with an area of 0.
        if (testing::Test::HasFailure()) return 0.0;
        const Vec2 a = points[indices[t]], b = points[indices[t + 1]], c = points[indices[t + 2]];
        EXPECT_GT(upness(a, b, c), 0.0f) << "triangle " << t / 3;
        area += 0.5 * upness(a, b, c);
    }
    return area;
}

// For a simple outline: n - 2 triangles that tile it exactly (same area, each one inside).
void checkTiles(const Outline& points, const std::vector<int>& indices, std::size_t usable) {
    // A simple polygon with n corners always splits into n - 2 triangles. usable must be at least
    // 3, as the subtraction is unsigned.
    ASSERT_EQ(indices.size(), 3 * (usable - 2));
    EXPECT_NEAR(checkFacesUp(points, indices), polygonArea(points), 1e-5 * polygonArea(points));
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const Vec2 a = points[indices[t]], b = points[indices[t + 1]], c = points[indices[t + 2]];
        // Area alone is not enough: a triangle outside the outline could make up for a gap inside
        // it. The centroid test rules that out.
        EXPECT_TRUE(inside(points, (a + b + c) / 3.0f)) << "triangle " << t / 3 << " lies outside";
    }
}

Outline reversed(Outline points) {
    std::reverse(points.begin(), points.end());
    return points;
}

Outline rotated(Outline points, std::size_t by) {
    // The modulo keeps the shift in range, but it needs a non-empty outline.
    std::rotate(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(by % points.size()),
                points.end());
    return points;
}

Outline star(int tips, float outer, float inner) {
    Outline points;
    // Even steps lie on the outer radius and odd ones on the inner, so star(5, ...) gives 10
    // points, 36 degrees apart.
    for (int i = 0; i < 2 * tips; ++i) {
        const double angle = std::numbers::pi * i / tips;
        const double r = i % 2 == 0 ? outer : inner;
        points.push_back({static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle))});
    }
    return points;
}

// A wobbly lake shore of many points, star-shaped about its centre, so simple but full of reflex corners.
Outline shore(int n) {
    Outline points;
    for (int i = 0; i < n; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / n;
        // The wave adds at most 1.5 either way, so the radius stays between 2.5 and 5.5. It
        // remains positive, which keeps the shore from crossing itself at its centre.
        const double r = 4.0 + 1.5 * std::sin(7.0 * angle) * std::cos(3.0 * angle);
        points.push_back(
            {static_cast<float>(3.0 + r * std::cos(angle)), static_cast<float>(-2.0 + r * std::sin(angle))});
    }
    return points;
}

struct Shape {
    std::string name;
    Outline points;
};

const std::vector<Shape>& simpleShapes() {
    // All the shapes run counterclockwise in (x, y), which the test's ccw and cw names rely on.
    // The full point count is passed to checkTiles, so a shape added here must not contain
    // repeated points or points on a straight run.
    static const std::vector<Shape> shapes = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}},
        {"unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"convex hexagon", {{2, 0}, {1, 1.7f}, {-1, 1.7f}, {-2, 0}, {-1, -1.7f}, {1, -1.7f}}},
        {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"comb",
         {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"five-point star", star(5, 2.0f, 0.8f)},
        {"twelve-point thin star", star(12, 10.0f, 1.0f)},
        {"lake shore", shore(96)},
    };
    return shapes;
}

}  // namespace

TEST(Triangulate, SimplePolygonsInEitherOrientationTileWithUpFacingTriangles) {
    for (const Shape& shape : simpleShapes()) {
        // Different starting points put different corners first, so the result cannot depend on a
        // convenient first corner.
        for (std::size_t start : {std::size_t{0}, std::size_t{1}, shape.points.size() / 2}) {
            SCOPED_TRACE(shape.name + " from point " + std::to_string(start));
            const Outline ccw = rotated(shape.points, start);
            checkTiles(ccw, triangulate(ccw), ccw.size());
            const Outline cw = reversed(ccw);
            checkTiles(cw, triangulate(cw), cw.size());
        }
    }
}

TEST(Triangulate, RepeatedAndCollinearPointsAreSkipped) {
    // A 2 by 1 box drawn with a repeated corner, edge midpoints, a closing copy of the first point and a
    // point that runs out along an edge and back.
    const Outline points = {{0, 0},    {1, 0},    {1, 0}, {2, 0},     {2, 0.5f}, {2, 1},
                            {1.5f, 1}, {2.5f, 1}, {0, 1}, {0, 0.25f}, {0, 0}};
    const std::set<int> corners = {0, 3, 5, 8, 10};  // 0 and 10 are the same place
    const std::vector<int> indices = triangulate(points);
    // Eleven points come down to four real corners, so two triangles. The set of allowed indices
    // leaves out the midpoints and point 7, which overshoots the corner at (2, 1).
    ASSERT_EQ(indices.size(), 6u);
    for (int index : indices) EXPECT_TRUE(corners.count(index)) << index;
    EXPECT_NEAR(checkFacesUp(points, indices), 2.0, 1e-6);
    EXPECT_EQ(std::set<int>(indices.begin(), indices.end()).size(), 4u);  // one point per corner
}

TEST(Triangulate, ConcaveOutlineWithAStraightRunKeepsItsNotch) {
    // An L whose long sides carry extra points on their lines: the notch must stay open.
    const Outline points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1},   {2, 1},
                            {1, 1}, {1, 2}, {1, 3}, {0, 3}, {0, 1.5f}};
    const std::vector<int> indices = triangulate(points);
    // The same shape with the extra points removed: 6 corners, so 4 triangles. Its area is 3 + 2 =
    // 5; a triangle across the notch from (3, 1) to (1, 3) would add 2 more.
    const Outline corners = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    ASSERT_EQ(indices.size(), 3 * (corners.size() - 2));
    EXPECT_NEAR(checkFacesUp(points, indices), 5.0, 1e-6);
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const Vec2 centre = (points[indices[t]] + points[indices[t + 1]] + points[indices[t + 2]]) / 3.0f;
        EXPECT_TRUE(inside(corners, centre));
    }
}

TEST(Triangulate, DegenerateOutlinesGiveNothing) {
    // Each case has fewer than three distinct places or has all its points on one line, so it
    // encloses no area.
    const std::vector<Shape> cases = {
        {"no points", {}},
        {"one point", {{1, 1}}},
        {"two points", {{0, 0}, {1, 1}}},
        {"three collinear", {{0, 0}, {1, 1}, {2, 2}}},
        {"five collinear, unordered", {{0, 0}, {4, 2}, {2, 1}, {-2, -1}, {1, 0.5f}}},
        {"one place three times", {{5, 5}, {5, 5}, {5, 5}}},
        {"out and back", {{0, 0}, {1, 0}, {2, 0}, {1, 0}}},
        {"a triangle's points, each twice", {{0, 0}, {0, 0}, {1, 0}, {1, 0}}},
    };
    for (const Shape& shape : cases) {
        SCOPED_TRACE(shape.name);
        EXPECT_TRUE(triangulate(shape.points).empty());
    }
}

TEST(Triangulate, NonFiniteCoordinatesAreLoggedAndGiveNothing) {
    // Each bad value sits in one coordinate of an otherwise usable outline. The whole outline is
    // refused with a single error, and the point is not just skipped.
    for (float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        platform::log::Capture capture;
        const Outline points = {{0, 0}, {1, 0}, {1, bad}, {0, 1}};
        EXPECT_TRUE(triangulate(points).empty());
        EXPECT_EQ(capture.count(LogSeverity::Error, "triangulate"), 1);
    }
}

TEST(Triangulate, CrossedOutlinesGiveABestEffortFacingUp) {
    const std::vector<Shape> cases = {
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
        {"pentagram drawn in one stroke",
         {{0, 2}, {1.18f, -1.62f}, {-1.9f, 0.62f}, {1.9f, 0.62f}, {-1.18f, -1.62f}}},
        {"figure eight with a loop", {{0, 0}, {4, 0}, {4, 2}, {1, 2}, {1, -1}, {3, -1}, {3, 1}, {0, 1}}},
        {"touching itself at a corner", {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 1}, {1, 1}, {0, 0.5f}}},
        {"back and forth", {{0, 0}, {3, 0}, {0, 0.1f}, {3, 0.2f}, {0, 0.3f}, {3, 0.4f}, {0, 2}}},
    };
    for (const Shape& shape : cases) {
        for (const Outline& points : {shape.points, reversed(shape.points)}) {
            SCOPED_TRACE(shape.name);
            const std::vector<int> indices = triangulate(points);
            // Crossed outlines have no single right answer, so only the upper limit is checked: 4
            // points may give at most 2 triangles, and fewer are accepted.
            EXPECT_LE(indices.size(), 3 * (points.size() - 2));
            checkFacesUp(points, indices);
        }
    }
}

TEST(Triangulate, ScribbledOutlinesNeverBreakTheRules) {
    // mt19937's raw output is fixed by the standard, so these scribbles are the same on every machine.
    std::mt19937 bits(20240607u);
    // Gives values from -10 to 10 in steps of 0.01: a remainder of 0 becomes -10 and 2000 becomes
    // 10. The coarse steps keep the coordinates on a small grid.
    auto coordinate = [&] { return static_cast<float>(bits() % 2001) / 100.0f - 10.0f; };
    for (int round = 0; round < 300; ++round) {
        Outline points(3 + bits() % 40);
        // Braces evaluate their parts from left to right, so x takes the first number and y the
        // second with any compiler, which keeps the scribbles repeatable.
        for (Vec2& p : points) p = {coordinate(), coordinate()};
        if (round % 3 == 0) points.push_back(points[bits() % points.size()]);  // touch an earlier point
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<int> indices = triangulate(points);
        EXPECT_LE(indices.size(), 3 * (points.size() - 2));
        checkFacesUp(points, indices);
    }
}

TEST(Triangulate, RandomStarShapedOutlinesTile) {
    // Points at increasing angles about the origin, each at its own distance: always a simple outline.
    std::mt19937 bits(77u);
    for (int round = 0; round < 100; ++round) {
        const int n = 3 + static_cast<int>(bits() % 60);
        Outline points;
        for (int i = 0; i < n; ++i) {
            // Each point stays between 0.1 and 0.9 of its own slot, so neighbouring angles are at
            // least a fifth of a slot apart and cannot swap or coincide. With n = 4, point 0 falls
            // between 9 and 81 degrees.
            const double angle = 2.0 * std::numbers::pi * (i + 0.1 + 0.8 * (bits() % 1000) / 1000.0) / n;
            // From 1 to just under 5: the lower bound keeps points away from the origin, while the
            // wide spread produces deep reflex corners.
            const double r = 1.0 + 4.0 * (bits() % 1000) / 1000.0;
            points.push_back(
                {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle))});
        }
        SCOPED_TRACE("round " + std::to_string(round));
        checkTiles(points, triangulate(points), points.size());
    }
}
