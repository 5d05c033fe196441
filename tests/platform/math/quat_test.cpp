/*
 * Pins the rotation conventions and edge cases of the quaternion type. Angles are in degrees and a
 * quaternion times a vector rotates the vector. As q and -q are the same rotation, near
 * comparisons go through EXPECT_QUAT_NEAR, which measures the angle between two rotations instead
 * of comparing components. Inputs that define no direction or axis give the identity.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/platform/math/MathPrint.h"

using platform::Quat;
using platform::Vec3;

TEST(Quat, HandednessPins) {
    // Positive yaw turns forward to the right, positive pitch tips it down and positive roll lifts
    // right towards up. A flipped sign in one of them shows here first, before the composed cases
    // below.
    EXPECT_VEC_NEAR(Quat::angleAxis(90.0f, Vec3::up()) * Vec3::forward(), Vec3::right(), 1e-6f);
    EXPECT_VEC_NEAR(Quat::euler(0.0f, 90.0f, 0.0f) * Vec3::forward(), Vec3::right(), 1e-6f);
    EXPECT_VEC_NEAR(Quat::euler(90.0f, 0.0f, 0.0f) * Vec3::forward(), Vec3::down(), 1e-6f);
    EXPECT_VEC_NEAR(Quat::euler(0.0f, 0.0f, 90.0f) * Vec3::right(), Vec3::up(), 1e-6f);
    EXPECT_QUAT_NEAR(Quat::lookRotation(Vec3::right()), Quat::euler(0.0f, 90.0f, 0.0f), 1e-3f);
}

TEST(Quat, EulerReadsBackCanonically) {
    struct Case { Vec3 written, read; };
    // Angles read back within 0..360, with pitch kept off the far side: 100 becomes 180 - 100 = 80
    // with yaw and roll turned by 180. At pitch 90 only yaw minus roll can be recovered, 0 - 30 =
    // 330; at -90 it is their sum, 10 + 20 = 30.
    const Case cases[] = {
        {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
        {{0.0f, 400.0f, 0.0f}, {0.0f, 40.0f, 0.0f}},
        {{-30.0f, 0.0f, 0.0f}, {330.0f, 0.0f, 0.0f}},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{0.0f, -90.0f, -45.0f}, {0.0f, 270.0f, 315.0f}},
        // Straight down: yaw and roll share an axis, so the whole turn reads as yaw.
        {{90.0f, 0.0f, 30.0f}, {90.0f, 330.0f, 0.0f}},
        {{-90.0f, 10.0f, 20.0f}, {270.0f, 30.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Quat q = Quat::euler(c.written);
        const Vec3 read = q.eulerAngles();
        EXPECT_VEC_NEAR(read, c.read, 2e-3f) << "written (" << c.written.x << ", " << c.written.y << ", " << c.written.z << ")";
        // Several angle triples describe one rotation, so the numbers read must also rebuild the
        // rotation they came from.
        EXPECT_QUAT_NEAR(Quat::euler(read), q, 1e-2f);
    }
}

TEST(Quat, AngleIgnoresTheDoubleCover) {
    const Quat yaw = Quat::euler(0.0f, 90.0f, 0.0f);
    EXPECT_NEAR(Quat::angle(Quat::identity(), yaw), 90.0f, 1e-3f);
    // Negating all four components leaves the rotation unchanged, so the angle is 0 and not 360.
    EXPECT_EQ(Quat::angle(yaw, Quat(-yaw.x, -yaw.y, -yaw.z, -yaw.w)), 0.0f);
    EXPECT_EQ(Quat::angle(yaw, yaw), 0.0f);
    EXPECT_QUAT_NEAR(yaw * Quat::inverse(yaw), Quat::identity(), 1e-3f);
}

TEST(Quat, SlerpAndLerp) {
    const Quat from = Quat::identity();
    const Quat to = Quat::euler(0.0f, 90.0f, 0.0f);
    EXPECT_QUAT_NEAR(Quat::slerp(from, to, 0.5f), Quat::euler(0.0f, 45.0f, 0.0f), 1e-3f);
    EXPECT_QUAT_NEAR(Quat::slerp(from, to, 2.0f), to, 1e-3f);
    // Without the clamp t = 2 carries on past the target to 2 * 90 = 180 degrees, where slerp
    // above stops at 90.
    EXPECT_QUAT_NEAR(Quat::slerpUnclamped(from, to, 2.0f), Quat::euler(0.0f, 180.0f, 0.0f), 1e-2f);
    // Halfway, a straight blend points the same way as slerp by symmetry, so 45 degrees holds
    // here; at other values of t the two would part slightly.
    EXPECT_QUAT_NEAR(Quat::lerp(from, to, 0.5f), Quat::euler(0.0f, 45.0f, 0.0f), 1e-3f);
    // Takes the short way round even when handed the other cover of the target.
    const Quat flipped{-to.x, -to.y, -to.z, -to.w};
    EXPECT_QUAT_NEAR(Quat::slerp(from, flipped, 0.5f), Quat::euler(0.0f, 45.0f, 0.0f), 1e-3f);
}

TEST(Quat, RotateTowardsNeverOvershoots) {
    const Quat to = Quat::euler(0.0f, 90.0f, 0.0f);
    const Quat step = Quat::rotateTowards(Quat::identity(), to, 30.0f);
    EXPECT_NEAR(Quat::angle(Quat::identity(), step), 30.0f, 1e-2f);
    EXPECT_NEAR(Quat::angle(step, to), 60.0f, 1e-2f);
    // A step of 200 exceeds the 90 degrees left, so the result must be the target, with no angle
    // remaining.
    const Quat last = Quat::rotateTowards(Quat::identity(), to, 200.0f);
    EXPECT_EQ(Quat::angle(last, to), 0.0f);
}

TEST(Quat, DegenerateInputsGiveIdentity) {
    EXPECT_EQ(Quat::angleAxis(45.0f, Vec3::zero()), Quat::identity());
    EXPECT_EQ(Quat::fromToRotation(Vec3::zero(), Vec3::up()), Quat::identity());
    EXPECT_EQ(Quat::normalize({0.0f, 0.0f, 0.0f, 0.0f}), Quat::identity());

    platform::log::Capture capture;
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
    EXPECT_EQ(capture.count(platform::LogSeverity::Warning, "lookRotation"), 1);
}

TEST(Quat, LookAndFromToRotations) {
    const Vec3 dir = Vec3{1.0f, 2.0f, -3.0f}.normalized();
    const Quat look = Quat::lookRotation(dir);
    EXPECT_VEC_NEAR(look * Vec3::forward(), dir, 1e-5f);
    EXPECT_NEAR(Vec3::dot(look * Vec3::right(), Vec3::up()), 0.0f, 1e-5f);  // no roll
    // Up parallel to forward still points forward where asked.
    EXPECT_VEC_NEAR(Quat::lookRotation(Vec3::up()) * Vec3::forward(), Vec3::up(), 1e-5f);
    struct Case { Vec3 from, to; };
    // Opposite directions have a zero cross product and so no unique axis; only the turned vector
    // is checked, as different axes are equally right. The last pair shows that input lengths
    // don't matter.
    const Case cases[] = {{Vec3::forward(), Vec3::right()}, {Vec3::forward(), Vec3::back()},
                          {Vec3::up(), Vec3::down()}, {{1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 5.0f}}};
    for (const Case& c : cases) {
        EXPECT_VEC_NEAR(Quat::fromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized(), 1e-5f);
    }
}

TEST(Quat, AngleAxisRoundTrip) {
    const Vec3 axis = Vec3{1.0f, 2.0f, 3.0f}.normalized();
    float degrees = 0.0f;
    Vec3 readAxis;
    // The axis is four times unit length, yet it must read back as a unit vector with the angle
    // still 70.
    Quat::angleAxis(70.0f, axis * 4.0f).toAngleAxis(degrees, readAxis);
    EXPECT_NEAR(degrees, 70.0f, 1e-3f);
    EXPECT_VEC_NEAR(readAxis, axis, 1e-5f);
    // No turn means no axis to recover, so a fixed one, right, is reported with 0 degrees.
    Quat::identity().toAngleAxis(degrees, readAxis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_EQ(readAxis, Vec3::right());
}
