/*
 * Tests the interactive controls and the event type through which they report changes. Controls
 * are built on the shared canvas fixture, a listener records what they announce, and then setters
 * or simulated pointer input drive them frame by frame. Comparing the record with the control's
 * state separates real changes from repeated, clamped, refused or silent ones. The slider and
 * scroll tests have fixtures of their own, whose listeners append to a member that tests clear
 * between phases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Testing.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEvent.h"
#include "tests/platform/ui/UiFixture.h"

namespace platform::ui {
namespace {

using test::kScreenMiddle;
using test::UiTest;

TEST(UiEventTest, ListenersChangedWhileFiringCountFromTheNextFiring) {
    UiEvent<> event;
    int late = 0;
    // Declared before the listener because the lambda captures it by reference, and the id is
    // known only once addListener returns.
    UiEvent<>::ListenerId self = 0;
    self = event.addListener([&] {
        event.addListener([&] { ++late; });
        event.removeListener(self);
    });
    event.raise();
    EXPECT_EQ(late, 0);
    event.raise();
    // The first listener removed itself during the first firing, so the second firing runs just
    // the one added then. Had it stayed, the count of listeners below would be higher too.
    EXPECT_EQ(late, 1);
    event.removeListener(12345);  // unknown: nothing
    EXPECT_EQ(event.listenerCount(), 1);
}

TEST_F(UiTest, AToggleNotifiesOnlyRealChanges) {
    auto* toggle = add<Image>("Toggle")->object().addComponent<Toggle>();
    auto* check = add<Image>("Check", Vec2::zero(), {20, 20}, &toggle->object());
    toggle->setGraphic(check);
    std::vector<bool> changes;
    toggle->onValueChanged.addListener([&](bool on) { changes.push_back(on); });

    toggle->setIsOn(true);  // already on
    toggle->setIsOn(false);
    toggle->setIsOn(false);
    EXPECT_FLOAT_EQ(check->rendererAlpha(), 0.0f);
    // The silent setter still updates the check mark, and only the callback is left out.
    toggle->setIsOnWithoutNotify(true);
    EXPECT_FLOAT_EQ(check->rendererAlpha(), 1.0f);
    EXPECT_TRUE(testing::click("Canvas/Toggle"));
    EXPECT_FALSE(toggle->isOn());
    toggle->setInteractable(false);
    testing::click("Canvas/Toggle");
    // The two entries come from the first setIsOn(false) and from the click. The repeated call,
    // the silent setter and the click on the non-interactable toggle add nothing.
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
}

class SliderTest : public UiTest {
protected:
    SliderTest() {
        slider = add<Image>("Slider", Vec2::zero(), {200, 20})->object().addComponent<Slider>();
        slider->onValueChanged.addListener([this](float v) { changes.push_back(v); });
    }
    Slider* slider;
    std::vector<float> changes;
};

TEST_F(SliderTest, TheValueIsClampedAndNotifiesOnlyWhenItChanges) {
    // One change to the slider, with the value and notification expected after it. The steps share
    // one slider, so each starts from the value and range the previous one left, and reordering
    // them changes the expected results.
    struct Step {
        const char* what;
        void (*apply)(Slider&);
        float value;
        bool notified;
    };
    // The range begins as 0 to 1 and ends as 2 to 10, which is why a normalised 1 gives 10 in the
    // last step.
    const Step steps[] = {
        {"inside", [](Slider& s) { s.setValue(0.25f); }, 0.25f, true},
        {"same again", [](Slider& s) { s.setValue(0.25f); }, 0.25f, false},
        {"above the maximum", [](Slider& s) { s.setValue(7.0f); }, 1.0f, true},
        {"above it again", [](Slider& s) { s.setValue(9.0f); }, 1.0f, false},
        {"a lower maximum pushes it", [](Slider& s) { s.setMaxValue(0.5f); }, 0.5f, true},
        {"a higher maximum leaves it", [](Slider& s) { s.setMaxValue(10.0f); }, 0.5f, false},
        {"a higher minimum pushes it", [](Slider& s) { s.setMinValue(2.0f); }, 2.0f, true},
        {"whole numbers round it",
         [](Slider& s) {
             // This call notifies as well, with 3.4, and then rounding notifies with 3. The loop
             // compares the last notification, so the step still expects 3.
             s.setValue(3.4f);
             s.setWholeNumbers(true);
         },
         3.0f, true},
        {"without notifying", [](Slider& s) { s.setValueWithoutNotify(5.0f); }, 5.0f, false},
        {"normalised", [](Slider& s) { s.setNormalizedValue(1.0f); }, 10.0f, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Drops what earlier steps recorded, so that a silent step is seen as silent.
        changes.clear();
        step.apply(*slider);
        EXPECT_FLOAT_EQ(slider->value(), step.value);
        EXPECT_EQ(!changes.empty(), step.notified);
        // Calling back() on an empty vector is undefined, so silent steps must skip this check.
        if (!changes.empty()) {
            EXPECT_FLOAT_EQ(changes.back(), step.value);
        }
    }
}

TEST_F(SliderTest, NonFiniteValuesAreRefused) {
    log::Capture capture;
    slider->setValue(0.5f);
    slider->setValue(std::numeric_limits<float>::quiet_NaN());
    slider->setMinValue(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(slider->minValue(), 0.0f);
    // One warning for the NaN value and one for the infinite minimum; both settings keep what they
    // had.
    EXPECT_EQ(capture.count(LogSeverity::Warning, "not finite"), 2);
}

TEST_F(SliderTest, PressingAndDraggingSetsTheValueAndTheVisualsFollow) {
    RectTransform* fill = &add<Image>("Fill", Vec2::zero(), Vec2::zero(), &slider->object())->rectTransform();
    RectTransform* handle = &add<Image>("Handle", Vec2::zero(), {10, 20}, &slider->object())->rectTransform();
    slider->setFillRect(fill);
    slider->setHandleRect(handle);
    // The slider spans x 440..640 on screen.
    ScriptedInput input;
    // Four frames are queued: press, move inside, move far past the right end, release.
    input.press({490, 960})
        .nextFrame()
        .moveTo({590, 960})
        .nextFrame()
        .moveTo({900, 960})
        .nextFrame()
        .release();
    steps(1);
    // The press alone sets the value: (490 - 440) / 200 is 0.25.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    steps(1);  // no drag threshold: the first move counts
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-5f);
    EXPECT_NEAR(handle->anchorMin().x, 0.75f, 1e-5f);
    // Runs the move to x 900, which is held at the maximum, and the release, which changes
    // nothing. That leaves three notifications: 0.25, 0.75 and 1.
    steps(2);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(changes.size(), 3u);

    slider->setDirection(SliderDirection::RightToLeft);
    testing::clickAt({490, 960});
    // With the direction reversed the same point counts from the right end, 1 - 0.25. The fill
    // then covers the right three quarters, so its left anchor sits at 0.25.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    EXPECT_NEAR(fill->anchorMin().x, 0.25f, 1e-5f);
}

TEST_F(UiTest, ADropdownKeepsItsValueInsideItsOptions) {
    auto* caption = add<Text>("Label", Vec2::zero(), {200, 40});
    auto* dropdown = add<Image>("Levels", Vec2::zero(), {200, 40})->object().addComponent<Dropdown>();
    caption->transform().setParent(&dropdown->transform(), false);
    dropdown->setCaptionText(caption);
    std::vector<int> changes;
    dropdown->onValueChanged.addListener([&](int v) { changes.push_back(v); });

    dropdown->setValue(3);  // no options: nothing
    dropdown->addOptions(std::vector<std::string>{"Level 1", "Level 2", "Level 3"});
    EXPECT_EQ(caption->text(), "Level 1");
    dropdown->setValue(9);
    dropdown->setValue(2);
    dropdown->setValue(-4);
    // 9 is held at the last index, 2, so the following setValue(2) is no change, and -4 is held at
    // 0.
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    dropdown->setValueWithoutNotify(1);
    EXPECT_EQ(caption->text(), "Level 2");
    dropdown->clearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "");
    // Clearing the options moves the value from 1 to 0 without telling the listener.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(UiTest, ADropdownListIsPickedFromByClicks) {
    auto* dropdown = add<Image>("Levels", {0, 300}, {200, 40})->object().addComponent<Dropdown>();
    dropdown->addOptions(std::vector<std::string>{"One", "Two", "Three"});
    int picked = -1;
    dropdown->onValueChanged.addListener([&](int v) { picked = v; });
    EXPECT_TRUE(testing::click("Canvas/Levels"));
    ASSERT_TRUE(dropdown->isExpanded());
    // A list entry's object is named after its index and its text, so this path changes when the
    // options do.
    EXPECT_TRUE(testing::click("Canvas/Levels/Dropdown List/Item 2: Three"));
    EXPECT_EQ(picked, 2);
    EXPECT_FALSE(dropdown->isExpanded());
    // The dropdown counts as closed at once, but its list object is looked for only after another
    // frame has run.
    world.step();
    EXPECT_EQ(testing::find("Canvas/Levels/Dropdown List"), nullptr);

    testing::click("Canvas/Levels");
    testing::click("Canvas/Levels");  // a second click closes it
    EXPECT_FALSE(dropdown->isExpanded());
    // Closing without a choice leaves the earlier pick as it was.
    EXPECT_EQ(picked, 2);
}

class ScrollTest : public UiTest {
protected:
    // A 400 x 400 view onto a 400 x 1000 column whose top starts at the view's top.
    ScrollTest() {
        scroll = add<Image>("View", Vec2::zero(), {400, 400})->object().addComponent<ScrollRect>();
        content = &add<Image>("Content", Vec2::zero(), {0, 1000}, &scroll->object())->rectTransform();
        // Anchored along the view's top edge with the pivot at its own top, the content is as wide
        // as the view, and its anchored y is the distance scrolled: 0 at the top, 600 (1000 - 400)
        // at the bottom.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setAnchoredPosition(Vec2::zero());
        scroll->setContent(content);
        scroll->horizontal = false;
        scroll->onValueChanged.addListener([this](Vec2 p) { positions.push_back(p); });
        world.step();
    }
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<Vec2> positions;
};

TEST_F(ScrollTest, DraggingScrollsAndTheValueChangesOnlyWithIt) {
    EXPECT_TRUE(positions.empty());  // the first look is no change
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    // With inertia on, the content could keep moving after the release and upset the exact
    // positions and the quiet frames below.
    scroll->inertia = false;
    testing::dragFrom(test::kScreenMiddle, {0, 400}, 4);  // the drag begins after the first 100
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300.0f);
    // The normalised position runs from 1 at the top to 0 at the bottom, so 300 of 600 is 0.5.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
    EXPECT_FALSE(positions.empty());
    positions.clear();
    steps(3);
    EXPECT_TRUE(positions.empty());

    scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600.0f);
    steps(1);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_NEAR(positions[0].y, 0.0f, 1e-5f);
}

TEST_F(ScrollTest, ClampedContentStopsAtItsEdgeAndElasticContentSpringsBack) {
    scroll->movementType = MovementType::Clamped;
    testing::dragFrom(test::kScreenMiddle, {0, -200}, 2);  // pulls the top edge down into the view
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);

    scroll->movementType = MovementType::Elastic;
    // The drag is fed by hand so that the position can be read while the button is still held,
    // before the content springs back.
    Input::feedPointerPosition(test::kScreenMiddle);
    Input::feedPointerButton(0, true);
    steps(1);
    Input::feedPointerPosition(test::kScreenMiddle + Vec2{0, -20});  // the drag begins here
    steps(1);
    Input::feedPointerPosition(test::kScreenMiddle + Vec2{0, -200});
    steps(1);
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -200.0f);  // pulled past the edge, but less than the pointer moved
    Input::feedPointerButton(0, false);
    // Sixty frames give the spring time to settle; the check allows one unit of remaining offset.
    steps(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1.0f);
}

TEST_F(UiTest, AButtonsRunTimeListenersCanBeReplaced) {
    auto* button = add<Image>("Ok")->object().addComponent<Button>();
    std::vector<int> order;
    button->onClick.addListener([&] { order.push_back(1); });
    button->onClick.addListener([&] { order.push_back(2); });
    EXPECT_TRUE(testing::click("Canvas/Ok"));
    button->onClick.removeAllListeners();
    button->onClick.addListener([&] { order.push_back(3); });
    EXPECT_TRUE(testing::click("Canvas/Ok"));
    // Listeners run in the order they were added. The first click gives 1 and 2, and after the
    // removal the second gives 3 alone.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(button->isPressed());
}

}  // namespace
}  // namespace platform::ui
