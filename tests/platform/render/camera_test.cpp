/*
 * Checks the camera's matrices and its conversions between world points, screen points and rays
 * against values worked out by hand. The fixture's numbers keep the sums short: with a 90 degree
 * view the visible half-width at depth d is d, so an offset x lands on pixel 50 + 50 * x / d. The
 * tests then vary one thing at a time, such as rotation, orthographic view, output size or
 * viewport, and the last covers how the main camera is chosen.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/render/RenderWorld.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using test::EngineTest;

// Allows for rounding in the matrix products and inversions, so it suits coordinates and pixels of
// ordinary size only.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A 100 x 100 display and a camera at the origin looking along +Z with a 90 degree view.
class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        Display::setSize(100, 100);
        camera = Object::create("Main Camera")->addComponent<Camera>();
        camera->setFieldOfView(90.0f);
        camera->nearClip = 1.0f;
        camera->farClip = 101.0f;
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ProjectionFollowsTheGlConvention) {
    const Mat4 p = camera->projectionMatrix();
    // The scale is 1 / tan(45 degrees) = 1, the same on both axes because the display is square.
    EXPECT_NEAR(p(0, 0), 1.0f, 1e-6f);
    EXPECT_NEAR(p(1, 1), 1.0f, 1e-6f);
    // With near 1 and far 101 the depth terms are -(101 + 1) / 100 = -1.02 and -2 * 101 * 1 / 100
    // = -2.02.
    EXPECT_NEAR(p(2, 2), -1.02f, 1e-6f);
    EXPECT_NEAR(p(2, 3), -2.02f, 1e-6f);
    EXPECT_EQ(p(3, 2), -1.0f);
    // Camera space looks down -Z; the near and far planes land on clip z -1 and 1.
    expectNear(camera->worldToCameraMatrix().multiplyPoint({0, 0, 10}), {0, 0, -10});
    expectNear((p * camera->worldToCameraMatrix()).multiplyPoint({0, 0, 1}), {0, 0, -1});
    // multiplyPoint divides by w: at depth 101 the raw z is 1.02 * 101 - 2.02 = 101, and 101 / 101
    // gives 1.
    expectNear((p * camera->worldToCameraMatrix()).multiplyPoint({0, 0, 101}), {0, 0, 1});
}

TEST_F(CameraTest, WorldToScreenKnownPoints) {
    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    // Screen y grows upwards, and z keeps the depth in world units, which is what lets the way
    // back find the same point. For (-2, 2, 4): 50 - 50 * 2 / 4 = 25 and 50 + 50 * 2 / 4 = 75.
    const Case cases[] = {
        {{0, 0, 10}, {50, 50, 10}},
        {{10, 0, 10}, {100, 50, 10}},
        {{0, -5, 10}, {50, 25, 10}},
        {{-2, 2, 4}, {25, 75, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.x);
        expectNear(camera->worldToScreenPoint(c.world), c.screen);
        expectNear(camera->screenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
    const Ray centre = camera->screenPointToRay({50, 50, 0});
    expectNear(centre.origin, {0, 0, 1});
    expectNear(centre.direction, {0, 0, 1});
    // The right edge lies 45 degrees off the axis, so the ray meets the near plane at x = 1. Its
    // origin is there and not at the camera, and its direction has length 1.
    const Ray edge = camera->screenPointToRay({100, 50, 0});
    expectNear(edge.origin, {1, 0, 1});
    expectNear(edge.direction, Vec3(1, 0, 1).normalized());
}

TEST_F(CameraTest, ATurnedCameraMapsItsOwnRightToTheRightEdge) {
    camera->transform().setRotation(Quat::euler(0, 90, 0));  // looking along +X, its right is -Z
    expectNear(camera->worldToScreenPoint({10, 0, 0}), {50, 50, 10});
    // The point is 10 ahead along +X and 10 to the camera's right, so it sits at x = d, the edge.
    expectNear(camera->worldToScreenPoint({10, 0, -10}), {100, 50, 10});
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheHeight) {
    camera->orthographic = true;
    // Ten units fill the 100 pixels whatever the depth, so 5 units from the centre is 50 pixels,
    // the very edge.
    camera->orthographicSize = 5.0f;
    expectNear(camera->worldToScreenPoint({5, 0, 3}), {100, 50, 3});
    expectNear(camera->worldToScreenPoint({0, 5, 3}), {50, 100, 3});
    // Orthographic rays are parallel: the pixel moves the origin, here to the lower left corner,
    // and not the direction.
    const Ray ray = camera->screenPointToRay({0, 0, 0});
    expectNear(ray.origin, {-5, -5, 1});
    expectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, AspectFollowsTheOutputUntilSet) {
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    Display::setSize(200, 100);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->setAspect(0.5f);
    // A set aspect outranks the display until resetAspect, after which 300 x 100 gives 3.
    Display::setSize(300, 100);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    camera->resetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 3.0f);
    // The texture replaces the display as the output: 64 / 32 = 2, although the display is still
    // 300 x 100.
    camera->setTargetTexture(RenderTarget::create(64, 32));
    EXPECT_EQ(camera->pixelWidth(), 64);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST_F(CameraTest, ViewportRectNarrowsTheOutput) {
    // The right half of the display is 50 x 100 pixels, hence aspect 0.5, and its centre lies at
    // 50 + 25 = 75. Screen points still count from the corner of the whole display.
    camera->viewportRect = Rect(0.5f, 0, 0.5f, 1);
    EXPECT_EQ(camera->pixelWidth(), 50);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    expectNear(camera->worldToScreenPoint({0, 0, 10}), {75, 50, 10});
    expectNear(camera->screenPointToRay({75, 50, 0}).direction, {0, 0, 1});
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMain) {
    // The camera exists and is enabled, but without the tag it does not qualify.
    EXPECT_EQ(Camera::mainCamera(), nullptr);
    auto* other = Object::create("Preview")->addComponent<Camera>();
    camera->object().setTag("MainCamera");
    EXPECT_EQ(Camera::mainCamera(), camera);
    other->object().setTag("MainCamera");
    // Both cameras carry the tag now, so being enabled alone decides. Further down, an inactive
    // object rules out its camera in the same way.
    camera->setEnabled(false);
    EXPECT_EQ(Camera::mainCamera(), other);
    other->object().setActive(false);
    EXPECT_EQ(Camera::mainCamera(), nullptr);
}

}  // namespace
}  // namespace platform
