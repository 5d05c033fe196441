/*
 * Runs tweens and animation bindings on UI widgets and reads the results back from the widgets
 * themselves. A tween call returns a handle, stepping the world advances it, and the handle's
 * isActive() tells whether it still runs. The tests also cover how tweens end: with their widget,
 * through killAll, or by never starting when the target is unset.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/anim/AnimBindings.h"
#include "platform/log/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace platform::ui {
namespace {

using UiTweenTest = test::UiTest;

TEST_F(UiTweenTest, WidgetKindsMoveFadeAndFill) {
    Image* bar = add<Image>("Bar", {0, 0});
    // Starts empty so that halfway to 1 reads as 0.5.
    bar->setFillAmount(0.0f);
    auto* label = add<Text>("Label");
    auto* group = canvasObject->addComponent<CanvasGroup>();
    RectTransform& rect = RectTransform::of(bar->object());

    tween::anchorPosTo(&rect, Vec2(100, 40), 1.0f).setEase(Ease::Linear);
    tween::fillTo(bar, 1.0f, 1.0f).setEase(Ease::Linear);
    tween::fadeTo(static_cast<Graphic*>(label), 0.0f, 1.0f).setEase(Ease::Linear);
    tween::fadeTo(group, 0.0f, 1.0f).setEase(Ease::Linear);
    // Half of each one-second tween, in quarter-second steps. With linear easing every value is at
    // its midpoint, such as (50, 20) on the way to (100, 40).
    world.run(0.5, 0.25);

    EXPECT_EQ(rect.anchoredPosition(), Vec2(50, 20));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(label->color().a, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);

    TweenHandle y = tween::anchorPosYTo(&rect, 0.0f, 1.0f);
    destroy(&bar->object());
    // The handle is checked only after a step has followed the destruction.
    world.step();
    EXPECT_FALSE(y.isActive()) << "dies with its widget";
}

TEST_F(UiTweenTest, TheTransformAndTheRectTransformOfOneObjectAreOneTargetForKillAll) {
    struct Case {
        const char* killedThrough;
        bool throughRect;
    };
    // The same three tweens are killed once through each component.
    for (const Case& c : {Case{"transform", false}, Case{"rect transform", true}}) {
        SCOPED_TRACE(c.killedThrough);
        Image* panel = add<Image>("Panel", {0, 0});
        RectTransform& rect = RectTransform::of(panel->object());
        TweenHandle slide = tween::anchorPosTo(&rect, Vec2(100, 40), 1.0f);
        TweenHandle lift = tween::anchorPosYTo(&rect, 10.0f, 1.0f);
        // This one is started on the Transform, the two above on the RectTransform. If the
        // components counted as separate targets, killAll would report 1 or 2, not 3.
        TweenHandle grow = tween::scaleTo(&panel->transform(), Vec3::one() * 2.0f, 1.0f);
        const int killed = c.throughRect ? tween::killAll(&rect) : tween::killAll(&panel->transform());
        EXPECT_EQ(killed, 3);
        EXPECT_FALSE(slide.isActive() || lift.isActive() || grow.isActive());
        // Clears the panel away so the next round begins without it.
        destroy(&panel->object());
        world.step();
    }
}

TEST_F(UiTweenTest, AnUnsetWidgetMakesNoTween) {
    platform::log::Capture capture;
    EXPECT_FALSE(tween::fadeTo(Ref<Graphic>(), 0.0f, 1.0f).isActive());
    EXPECT_FALSE(tween::fillTo(Ref<Image>(), 1.0f, 1.0f).isActive());
    // Runs past the one-second duration, so a tween that had started after all would have time to
    // add warnings to the two expected.
    world.run(1.5, 0.25);
    EXPECT_EQ(capture.count(platform::LogSeverity::Warning, "missing or destroyed target"), 2);
}

TEST_F(UiTweenTest, ClipsDriveAnchoredPositionAndGraphicColour) {
    Image* dot = add<Image>("Dot");
    // Values are passed as flat floats, in the order x, y here and red, green, blue, alpha below.
    const std::array<float, 2> position{12, -8};
    const std::array<float, 4> colour{1, 0, 0, 0.25f};
    EXPECT_TRUE(AnimBindings::write("anchoredPosition", dot->object(), position));
    EXPECT_TRUE(AnimBindings::write("color", dot->object(), colour));
    EXPECT_EQ(RectTransform::of(dot->object()).anchoredPosition(), Vec2(12, -8));
    EXPECT_EQ(dot->color(), Color(1, 0, 0, 0.25f));
}

}  // namespace
}  // namespace platform::ui
