/*
 * Pins the matrix conventions: column-major storage, column vectors on the right of the product,
 * and a camera space that looks down -Z. A world point goes through the view matrix and then the
 * projection, hence the order projection * view. Where no valid result exists a fixed value comes
 * back: zero for a singular inverse, identity for unusable camera settings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/Log.h"
#include "tests/platform/math/MathPrint.h"

using platform::Mat4;
using platform::Quat;
using platform::Vec3;
using platform::Vec4;

TEST(Mat4, ColumnMajorStorage) {
    const Mat4 t = Mat4::translate({1.0f, 2.0f, 3.0f});
    // The move sits in the fourth column, so x is at 3 * 4 + 0 = 12. The call operator takes row,
    // then column, which makes t(1, 3) the y offset.
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t(1, 3), 2.0f);
    EXPECT_EQ(t.getColumn(3), Vec4(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_EQ(t.getRow(2), Vec4(0.0f, 0.0f, 1.0f, 3.0f));
    EXPECT_EQ(t.transpose().getRow(3), t.getColumn(3));
    Mat4 edited;
    edited.setRow(0, {1.0f, 2.0f, 3.0f, 4.0f});
    // Row 0 and column 3 share one element. The column is written last, so its 9 replaces the 4.
    edited.setColumn(3, {9.0f, 8.0f, 7.0f, 6.0f});
    EXPECT_EQ(edited.getRow(0), Vec4(1.0f, 2.0f, 3.0f, 9.0f));
    EXPECT_EQ(edited.m[15], 6.0f);

    platform::log::Capture capture;
    EXPECT_EQ(t.getColumn(4), Vec4::zero());
    EXPECT_EQ(capture.count(platform::LogSeverity::Error, "getColumn"), 1);
}

TEST(Mat4, TrsMatchesScaleRotateMoveAndInverts) {
    const Vec3 position{3.0f, -1.0f, 7.0f};
    const Quat rotation = Quat::euler(20.0f, 130.0f, -40.0f);
    const Vec3 scale{2.0f, 0.5f, 3.0f};
    const Mat4 m = Mat4::trs(position, rotation, scale);
    const Vec3 p{1.0f, 2.0f, 3.0f};

    const Vec3 moved = m.multiplyPoint3x4(p);
    // Scale acts first, then rotation, then the move. multiplyVector below leaves the move out, as
    // a direction has no position.
    EXPECT_VEC_NEAR(moved, position + rotation * Vec3::scale(scale, p), 1e-4f);
    EXPECT_VEC_NEAR(m.multiplyPoint(p), moved, 1e-4f);
    EXPECT_VEC_NEAR(m.multiplyVector(p), rotation * Vec3::scale(scale, p), 1e-4f);
    EXPECT_VEC_NEAR(m.inverse().multiplyPoint3x4(moved), p, 1e-4f);
    EXPECT_TRUE(approxEqual(m * m.inverse(), Mat4::identity(), 1e-5f));
    // A rotation keeps volume, so the determinant is the product of the scales: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);
}

TEST(Mat4, SingularInvertsToZero) {
    const Mat4 flat = Mat4::scale({1.0f, 0.0f, 1.0f});
    EXPECT_EQ(flat.inverse(), Mat4::zero());
}

TEST(Mat4, PerspectiveAndLookAtAreLeftHanded) {
    // A camera at z = -10 looking along +Z at the origin.
    const Mat4 view = Mat4::lookAt({0.0f, 0.0f, -10.0f}, Vec3::zero());
    const Mat4 projection = Mat4::perspective(60.0f, 16.0f / 9.0f, 0.3f, 100.0f);
    const Mat4 viewProjection = projection * view;

    // Camera space looks down -Z, as the renderer and shadow maps expect.
    EXPECT_VEC_NEAR(view.multiplyPoint3x4(Vec3::zero()), Vec3(0.0f, 0.0f, -10.0f), 1e-5f);
    EXPECT_TRUE(approxEqual(view, Mat4::worldToCamera({0.0f, 0.0f, -10.0f}, Quat::identity())));
    // A camera turned to face +X sees a point further along +X in front of it, and +Z world to its left.
    const Mat4 turned = Mat4::worldToCamera(Vec3::zero(), Quat::euler(0.0f, 90.0f, 0.0f));
    EXPECT_VEC_NEAR(turned.multiplyPoint3x4({5.0f, 0.0f, 0.0f}), Vec3(0.0f, 0.0f, -5.0f), 1e-5f);
    EXPECT_VEC_NEAR(turned.multiplyPoint3x4({0.0f, 0.0f, 5.0f}), Vec3(-5.0f, 0.0f, 0.0f), 1e-5f);

    // ndcXSign is the expected side of the screen; 0 skips that check for points on the centre
    // line x = 0.
    struct Case { Vec3 world; bool inside; float ndcXSign; };
    const Case cases[] = {
        {Vec3::zero(), true, 0.0f},
        {{2.0f, 0.0f, 0.0f}, true, 1.0f},  // world right stays screen right
        {{-2.0f, 1.0f, 5.0f}, true, -1.0f},
        {{0.0f, 0.0f, -20.0f}, false, 0.0f},  // behind the camera
        {{0.0f, 0.0f, 200.0f}, false, 0.0f},  // beyond the far plane
    };
    for (const Case& c : cases) {
        const Vec4 clip = viewProjection * Vec4(c.world, 1.0f);
        // A point behind the camera has a negative w, so w is tested as well as the three ranges.
        // Comparing against w instead of dividing by it also keeps w = 0 harmless.
        const bool inside = clip.w > 0.0f && std::fabs(clip.x) <= clip.w && std::fabs(clip.y) <= clip.w &&
                            std::fabs(clip.z) <= clip.w;
        EXPECT_EQ(inside, c.inside) << c.world.x << ", " << c.world.y << ", " << c.world.z;
        if (c.ndcXSign != 0.0f) {
            EXPECT_GT(clip.x * c.ndcXSign, 0.0f);
        }
    }
    // The near and far planes land on clip z = -1 and +1.
    EXPECT_NEAR(viewProjection.multiplyPoint({0.0f, 0.0f, -9.7f}).z, -1.0f, 1e-4f);
    // From the camera at z = -10, world z = 90 is 100 units ahead, the far distance, just as -9.7
    // is 0.3 ahead. multiplyPoint supplies the divide by w that these values need.
    EXPECT_NEAR(viewProjection.multiplyPoint({0.0f, 0.0f, 90.0f}).z, 1.0f, 1e-4f);
}

TEST(Mat4, OrthoMapsTheBoxOntoTheClipCube) {
    const Mat4 o = Mat4::ortho(-4.0f, 4.0f, -2.0f, 2.0f, 1.0f, 11.0f);
    // Near and far are distances along -Z: near 1 is z = -1 and far 11 is z = -11.
    EXPECT_VEC_NEAR(o.multiplyPoint({4.0f, 2.0f, -1.0f}), Vec3(1.0f, 1.0f, -1.0f), 1e-5f);
    EXPECT_VEC_NEAR(o.multiplyPoint({-4.0f, -2.0f, -11.0f}), Vec3(-1.0f, -1.0f, 1.0f), 1e-5f);
}

TEST(Mat4, UnusableCameraSettingsGiveIdentity) {
    platform::log::Capture capture;
    // Each of these four settings would lead to a division by zero: no aspect, no field of view,
    // near equal to far, left equal to right.
    EXPECT_EQ(Mat4::perspective(60.0f, 0.0f, 0.3f, 100.0f), Mat4::identity());
    EXPECT_EQ(Mat4::perspective(0.0f, 1.0f, 0.3f, 100.0f), Mat4::identity());
    EXPECT_EQ(Mat4::perspective(60.0f, 1.0f, 5.0f, 5.0f), Mat4::identity());
    EXPECT_EQ(Mat4::ortho(1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f), Mat4::identity());
    EXPECT_EQ(capture.count(platform::LogSeverity::Warning), 4);
}
