/*
 * Tests how interface elements map to the screen when the canvas is seen through a camera, and how
 * images turn into drawn rectangles and vertices. The camera tests share a fixture that hooks the
 * canvas to a camera and runs one frame, after which they convert points both ways and send
 * pointer rays and clicks. The last two tests use the plain canvas and check sliced and
 * aspect-preserving images in numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/Scalar.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/Testing.h"
#include "tests/platform/ui/UiFixture.h"

namespace platform::ui {
namespace {

using test::kScreenMiddle;
using test::UiTest;

void expectNear(Vec2 actual, Vec2 expected, float eps = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// The fixture's canvas seen through a perspective camera at the origin looking down +Z.
class CameraCanvasTest : public UiTest {
protected:
    CameraCanvasTest() {
        Object* eye = Object::create("Eye");
        // The tag matters to the world-space test, which gives its canvas no camera and relies on
        // the main one being found.
        eye->setTag(std::string(Camera::kMainTag));
        camera = eye->addComponent<Camera>();
        canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->setWorldCamera(camera);
        canvas->setPlaneDistance(10.0f);
        // One frame runs here, before the tests read the canvas's position and scale.
        world.step();
    }
    Camera* camera;
};

TEST_F(CameraCanvasTest, TheCanvasFillsTheViewAtItsPlaneDistance) {
    Transform& t = canvasObject->transform();
    EXPECT_NEAR(t.position().z, 10.0f, 1e-4f);
    // The view is 2 * 10 * tan(30 degrees) high there, over 1920 pixels.
    EXPECT_NEAR(t.lossyScale().x, 2.0f * 10.0f * std::tan(mathf::kDeg2Rad * 30.0f) / 1920.0f, 1e-6f);
    auto* ring = add<Image>("Ring", {200, -100});
    // The ring's offset counts from the screen's middle, (540, 960), so it lands at 540 + 200 and
    // 960 - 100.
    expectNear(worldToScreenPoint(camera, ring->transform().position()), {740, 860});
    std::optional<Vec2> local = screenToRectLocal(ring->rectTransform(), {790, 860}, camera);
    ASSERT_TRUE(local.has_value());
    expectNear(*local, {50, 0});
    // Measured from the ring's centre at x 740, 45 pixels is inside and 60 is outside.
    EXPECT_TRUE(rectContainsScreenPoint(ring->rectTransform(), {785, 860}, camera));
    EXPECT_FALSE(rectContainsScreenPoint(ring->rectTransform(), {800, 860}, camera));
}

TEST_F(CameraCanvasTest, ThePointerReachesItThroughTheCamera) {
    auto* button = add<Image>("Fire", {-300, 500})->object().addComponent<Button>();
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    EXPECT_TRUE(testing::click("Canvas/Fire"));
    EXPECT_EQ(clicks, 1);
    // 540 - 300 and 960 + 500 give the screen point of the button.
    EXPECT_EQ(EventSystem::raycast({240, 1460})->name(), "Fire");
    EXPECT_EQ(EventSystem::raycast(kScreenMiddle), nullptr);
}

TEST_F(CameraCanvasTest, AWorldSpaceCanvasIsSeenThroughTheMainCamera) {
    Object* board = Object::create("Board");
    auto* boardCanvas = board->addComponent<Canvas>();
    boardCanvas->setRenderMode(RenderMode::WorldSpace);
    board->transform().setPosition({1, 0, 5});
    // At this scale the 100-unit sign is one world unit wide, small enough to fit in the view at
    // distance 5.
    board->transform().setLocalScale({0.01f, 0.01f, 0.01f});
    add<Image>("Sign", Vec2::zero(), {100, 100}, board);
    Vec2 onScreen = worldToScreenPoint(camera, {1, 0, 5});
    EXPECT_EQ(EventSystem::raycast(onScreen)->name(), "Sign");
    camera->object().setActive(false);  // nothing sees it now
    EXPECT_EQ(EventSystem::raycast(onScreen), nullptr);
}

TEST_F(UiTest, ASlicedImageKeepsItsCornersAndStretchesItsMiddle) {
    auto texture = Texture::create(100, 100, Color32(255, 255, 255, 255));
    auto* frame = add<Image>("Frame", Vec2::zero(), {300, 50});
    // The borders are left 10, bottom 20, right 10 and top 40, in texture pixels.
    frame->setSprite(Sprite::create(texture, {0, 0, 100, 100}, {0.5f, 0.5f}, 100.0f, {10, 20, 10, 40}));
    frame->setType(ImageType::Sliced);
    std::vector<UiDrawItem> items = collectDrawItems();
    ASSERT_EQ(items.size(), 1u);
    const UiDrawItem& item = items[0];
    ASSERT_EQ(item.vertices.size(), 16u);
    // Four columns by four rows make 16 vertices, and nine cells of two triangles make 54 indices.
    EXPECT_EQ(item.triangles.size(), 54u);
    // Columns at the rectangle's edges and 10 in; rows shrunk to fit 50 (20 + 40 is 60).
    EXPECT_EQ(item.vertices[1].position, Vec3(400, 935, 0));
    EXPECT_EQ(item.vertices[2].position, Vec3(680, 935, 0));
    EXPECT_NEAR(item.vertices[4].position.y, 935 + 20 * 50.0f / 60.0f, 1e-3f);
    // The texture coordinate keeps the unshrunk border, 20 of 100, though the row on screen is
    // only about 16.7 high.
    EXPECT_EQ(item.vertices[5].uv, Vec2(0.1f, 0.2f));
}

TEST_F(UiTest, PreservingTheAspectNarrowsThePictureAroundThePivot) {
    auto* icon = add<Image>("Icon", Vec2::zero(), {200, 100});
    icon->setSprite(Sprite::fromTexture(Texture::create(50, 50)));
    icon->setPreserveAspect(true);
    // A square picture in a 200 x 100 rectangle is limited by the height, so it becomes 100 x 100.
    EXPECT_EQ(icon->drawnRect(), Rect(-50, -50, 100, 100));
    icon->rectTransform().setPivot({0, 0.5f});
    EXPECT_EQ(icon->drawnRect(), Rect(0, -50, 100, 100));
}

}  // namespace
}  // namespace platform::ui
