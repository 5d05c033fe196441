/*
 * Checks two helpers of the tween code: a curve through waypoints that is sampled by distance or
 * by progress, and a text that can be cut after a number of visible characters. The curve tests
 * use shapes whose lengths and midpoints can be worked out by hand. The text tests pin what counts
 * as visible and how markup is closed at the cut.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/tween/TypedText.h"
#include "platform/tween/WaypointCurve.h"
#include "tests/platform/math/MathPrint.h"

namespace platform {
namespace {

TEST(WaypointCurve, StraightSegmentsAreWalkedAtConstantSpeed) {
    const WaypointCurve open({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, PathType::Linear, false);
    EXPECT_FLOAT_EQ(open.length(), 7.0f);
    EXPECT_VEC_NEAR(open.pointAtDistance(1.5f), Vec3(1.5f, 0, 0), 1e-4f);
    // Progress is a share of the length: half of 7 is 3.5, which is the whole first side of 3 and
    // 0.5 up the second.
    EXPECT_VEC_NEAR(open.pointAt(0.5f), Vec3(3, 0.5f, 0), 1e-4f);
    // Distances outside the curve are held at its ends.
    EXPECT_VEC_NEAR(open.pointAtDistance(-1.0f), Vec3(0, 0, 0), 1e-4f);
    EXPECT_VEC_NEAR(open.pointAtDistance(99.0f), Vec3(3, 4, 0), 1e-4f);

    const WaypointCurve closed({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, PathType::Linear, true);
    EXPECT_FLOAT_EQ(closed.length(), 12.0f);
    // Closing the path adds a side of length 5 from (3, 4) back to the origin. Distance 9.5 is 2.5
    // past the last waypoint, half way along that side.
    EXPECT_VEC_NEAR(closed.pointAtDistance(9.5f), Vec3(1.5f, 2.0f, 0), 1e-4f);
}

TEST(WaypointCurve, CatmullRomPassesThroughItsWaypoints) {
    // Evenly spaced points on a line: the spline is the line itself, walked evenly.
    const WaypointCurve line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, PathType::CatmullRom, false);
    EXPECT_NEAR(line.length(), 3.0f, 1e-4f);
    EXPECT_VEC_NEAR(line.pointAt(0.5f), Vec3(1.5f, 0, 0), 1e-4f);

    // A symmetric arch: half way along is its top waypoint.
    const WaypointCurve arch({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, PathType::CatmullRom, false);
    // The two straight chords measure sqrt(2) each, so a curve that bends between the waypoints
    // must be longer.
    EXPECT_GT(arch.length(), 2.0f * std::sqrt(2.0f));
    EXPECT_VEC_NEAR(arch.pointAt(0.5f), Vec3(1, 1, 0), 1e-3f);
    EXPECT_VEC_NEAR(arch.pointAt(1.0f), Vec3(2, 0, 0), 1e-4f);

    // A closed loop comes back to where it began.
    const WaypointCurve ring({{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {1, 0, -1}}, PathType::CatmullRom, true);
    EXPECT_VEC_NEAR(ring.pointAt(0.0f), ring.pointAt(1.0f), 1e-4f);
    EXPECT_VEC_NEAR(ring.pointAt(0.5f), Vec3(2, 0, 0), 1e-3f);
}

TEST(WaypointCurve, DegenerateInputsStayFinite) {
    log::Capture capture;
    const WaypointCurve empty({}, PathType::CatmullRom, false);
    EXPECT_EQ(capture.count(LogSeverity::Error, "at least one waypoint"), 1);
    EXPECT_VEC_NEAR(empty.pointAt(0.5f), Vec3(0, 0, 0), 1e-4f);

    // Both waypoints coincide, so the length is zero; dividing by it to find a position would give
    // NaN.
    const WaypointCurve still({{1, 2, 3}, {1, 2, 3}}, PathType::CatmullRom, true, 0);
    EXPECT_EQ(still.length(), 0.0f);
    EXPECT_VEC_NEAR(still.pointAt(0.7f), Vec3(1, 2, 3), 1e-4f);
}

TEST(TypedText, PrefixesCountVisibleUnitsAndKeepTagsWhole) {
    struct Case {
        const char* text;
        int units;
        const char* expected;
    };
    // Tags cost no units, and those still open at the cut are closed in reverse order. A tag with
    // no visible character before the cut is left out, so one unit of "a<color=...>" is just "a".
    // Units are UTF-16 code units, and a surrogate pair is never split: with one unit left the
    // emoji is dropped.
    const Case cases[] = {
        {"Hello", 2, "He"},
        {"Hello", 0, ""},
        {"Hello", 9, "Hello"},
        {"<b>Hi</b> there", 1, "<b>H</b>"},
        {"<b>Hi</b> there", 3, "<b>Hi</b> "},
        {"a<color=#FF0000>bc</color>d", 1, "a"},
        {"a<color=#FF0000>bc</color>d", 2, "a<color=#FF0000>b</color>"},
        {"<size=20><i>xy</i></size>", 1, "<size=20><i>x</i></size>"},
        {"x<3 and a < b", 3, "x<3"},                           // not tags: '<' stays a visible character
        {"\xEF\xBC\xA8\xF0\x9F\x98\x80z", 2, "\xEF\xBC\xA8"},  // the emoji needs two units
        {"\xEF\xBC\xA8\xF0\x9F\x98\x80z", 3, "\xEF\xBC\xA8\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypedText(c.text).prefix(c.units), c.expected) << c.text << " / " << c.units;
    }
    EXPECT_EQ(TypedText("<b>Hi</b> there").visibleLength(), 8);
    EXPECT_EQ(TypedText("\xEF\xBC\xA8\xF0\x9F\x98\x80z").visibleLength(), 4);
    // Without rich text every character is typed, brackets included.
    EXPECT_EQ(TypedText("<b>Hi</b>", false).visibleLength(), 9);
    EXPECT_EQ(TypedText("<b>Hi</b>", false).prefix(2), "<b");
}

}  // namespace
}  // namespace platform
