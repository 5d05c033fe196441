/*
 * Checks how anchors, pivot, size delta and anchored position become a pixel size and a world
 * position, and how the root canvas turns the screen size into its own units. Panels are made
 * through the fixture, under the canvas or under a given parent, changed through setters and read
 * back. The expected figures start from a 1080 x 1920 screen whose middle is (540, 960). Where a
 * test checks the canvas layout after changing the display or the scale mode, it steps the world
 * before reading.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"
#include "tests/platform/ui/UiFixture.h"

namespace platform::ui {
namespace {

using test::kScreenMiddle;
using test::UiTest;

// Compares each axis within a thousandth of a unit. The checks are non-fatal, so a wrong x does
// not hide a wrong y.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(UiTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    // Size is the parent size times (anchorMax - anchorMin), plus sizeDelta: "stretched" is 400 -
    // 20 by 200 - 10. The pivot lands at the parent's corner, plus the parent size times the point
    // between the anchors that the pivot picks, plus the anchored position: the last case has y =
    // 860 + 200 - 5 = 1055.
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vec2 size;        // expected rect size
        Vec2 worldPivot;  // expected world position (pixels)
    };
    // The parent is 400 x 200, centred on the screen: its lower-left corner is at (340, 860).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {100, 50}, {550, 980}},
        {"lower-left anchor", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {5, 5}, {100, 50}, {345, 865}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {380, 190}, {540, 960}},
        {"stretched across, pivot at top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 30},
         {0, -5},
         {400, 30},
         {540, 1055}},
    };
    Object* parent = panel("Parent", Vec2::zero(), {400, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with zero position and size, so the expected figures come from the setters alone.
        RectTransform& rect = RectTransform::of(*panel(c.name, Vec2::zero(), Vec2::zero(), parent));
        rect.setAnchors(c.anchorMin, c.anchorMax);
        rect.setPivot(c.pivot);
        rect.setSizeDelta(c.sizeDelta);
        rect.setAnchoredPosition(c.anchored);
        expectNear(rect.size(), c.size);
        expectNear(rect.anchoredPosition(), c.anchored);
        Vec3 world = rect.transform().position();
        expectNear({world.x, world.y}, c.worldPivot);
        // The local rectangle is measured from the pivot: a centred 100 x 50 one starts at (-50,
        // -25).
        expectNear(rect.rect().position(), -Vec2::scale(c.pivot, c.size));
    }
}

TEST_F(UiTest, AParentThatResizesKeepsItsChildrenOnTheirAnchors) {
    Object* parent = panel("Parent", Vec2::zero(), {400, 200});
    RectTransform& corner = RectTransform::of(*panel("Corner", Vec2::zero(), {20, 20}, parent));
    corner.setAnchors({1, 1}, {1, 1});
    corner.setAnchoredPosition({-10, -10});
    RectTransform& fill = RectTransform::of(*panel("Fill", Vec2::zero(), Vec2::zero(), parent));
    fill.setAnchors(Vec2::zero(), Vec2::one());
    // A grandchild that takes the left half of "Fill", so the parent's new size has to travel down
    // two levels.
    RectTransform& inner = RectTransform::of(*panel("Inner", Vec2::zero(), Vec2::zero(), &fill.object()));
    inner.setAnchors({0, 0}, {0.5f, 1});

    // The parent grows about its centre and now spans x 240 to 840 and y 810 to 1110. The reads
    // below come with no world step in between.
    RectTransform::of(*parent).setSizeDelta({600, 300});

    expectNear(corner.anchoredPosition(), {-10, -10});
    Vec3 cornerWorld = corner.transform().position();
    expectNear({cornerWorld.x, cornerWorld.y}, {540 + 300 - 10, 960 + 150 - 10});
    expectNear(fill.size(), {600, 300});
    expectNear(inner.size(), {300, 300});
    Vec3 innerWorld = inner.transform().position();
    // The left half runs from x 240 to 540, so its centre is at 390.
    expectNear({innerWorld.x, innerWorld.y}, {540 - 150, 960});
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& rect = RectTransform::of(*panel("Box", {10, 10}));
    // The anchors sit at the canvas middle, so the anchored position is (600 - 540, 1000 - 960).
    rect.transform().setPosition({600, 1000, 0});
    expectNear(rect.anchoredPosition(), {60, 40});
}

TEST_F(UiTest, OffsetsAndSizeAlongAnAxis) {
    RectTransform& rect = RectTransform::of(*panel("Box", {0, 0}, {100, 100}));
    // The box first spans -50 to 50 on both axes. Moving one corner must leave the opposite one in
    // place, so the width becomes 50 + 60 and the height 50 + 40.
    rect.setOffsetMin({-60, -40});
    expectNear(rect.offsetMax(), {50, 50});
    expectNear(rect.size(), {110, 90});
    rect.setOffsetMax({70, 50});
    expectNear(rect.offsetMin(), {-60, -40});
    expectNear(rect.size(), {130, 90});

    RectTransform& stretched = RectTransform::of(*panel("Stretched", Vec2::zero(), Vec2::zero()));
    stretched.setAnchors({0, 0}, {1, 0});
    // With anchors spread over the full width, sizeDelta holds the difference from the canvas
    // width, so a width of 500 is stored as -580.
    stretched.setSizeWithCurrentAnchors(Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(stretched.size().x, 500);
    EXPECT_FLOAT_EQ(stretched.sizeDelta().x, 500 - 1080);
}

TEST_F(UiTest, WorldCornersAreScreenPixelsOnAnOverlayCanvas) {
    RectTransform& rect = RectTransform::of(*panel("Box", {0, 0}, {100, 50}));
    auto corners = rect.worldCorners();
    // Index 0 is the lower-left corner, (540 - 50, 960 - 25), and index 2 is the one diagonally
    // opposite.
    EXPECT_EQ(corners[0], Vec3(490, 935, 0));
    EXPECT_EQ(corners[2], Vec3(590, 985, 0));
}

TEST_F(UiTest, TheRootCanvasFollowsTheScreenAndItsScaleFactor) {
    RectTransform& canvasRect = RectTransform::of(*canvasObject);
    expectNear(canvasRect.size(), {1080, 1920});
    RectTransform& fill = RectTransform::of(*panel("Fill", Vec2::zero(), Vec2::zero()));
    fill.setAnchors(Vec2::zero(), Vec2::one());

    Display::setSize(720, 1280);
    world.step();
    expectNear(canvasRect.size(), {720, 1280});
    expectNear(fill.size(), {720, 1280});
    Vec3 middle = fill.transform().position();
    expectNear({middle.x, middle.y}, {360, 640});

    canvas->setScaleMode(ScaleMode::ScaleWithScreenSize);  // reference 1080 x 1920, matching the width
    world.step();
    EXPECT_NEAR(canvas->scaleFactor(), 720.0f / 1080.0f, 1e-5f);
    // The canvas is measured in reference units: 1280 pixels divided by 2/3 gives 1920, while the
    // factor itself shows up in the world scale below.
    expectNear(fill.size(), {1080, 1920});
    EXPECT_NEAR(fill.transform().lossyScale().x, 720.0f / 1080.0f, 1e-5f);
}

TEST_F(UiTest, ScaleWithScreenSizeBlendsWidthAndHeightInLogSpace) {
    canvas->setScaleMode(ScaleMode::ScaleWithScreenSize);
    canvas->setReferenceResolution({1000, 1000});
    canvas->setMatchWidthOrHeight(0.5f);
    Display::setSize(2000, 500);
    // The ratios are 2 for width and 0.5 for height. Their logarithms cancel at an even blend,
    // giving 1, where a plain average would give 1.25.
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5f);
    canvas->setMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5f);
}

TEST_F(UiTest, BadSizesAndScalesAreRefused) {
    // Must exist before the calls below, since it counts their warnings: one for each refused
    // value, with the earlier setting kept. A single zero component is enough to refuse a pair.
    log::Capture capture;
    Display::setSize(0, 100);
    canvas->setScaleFactor(0.0f);
    canvas->setReferenceResolution({0, 10});
    EXPECT_EQ(capture.count(LogSeverity::Warning), 3);
    EXPECT_EQ(Display::width(), RenderWorld::kDefaultWidth);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(canvas->referenceResolution(), Canvas::kReferenceResolution);
    EXPECT_EQ(kScreenMiddle,
              Vec2(static_cast<float>(Display::width()), static_cast<float>(Display::height())) * 0.5f);
}

}  // namespace
}  // namespace platform::ui
