/*
 * Builds widgets from JSON templates on disk and checks their layout, stored values, button wiring
 * and handling of missing assets. The fixture writes the templates into a temporary content root
 * and points Resources at it; a test then loads one by its path without folder root or suffix,
 * instantiates it under the canvas and clicks it by its hierarchy path. The final test uses
 * neither world nor content and only queries the type registry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Testing.h"
#include "tests/platform/storage/TempDirectory.h"
#include "tests/platform/ui/UiFixture.h"

namespace platform::ui {
namespace {

// What a popup's buttons are wired to.
class Tally final : public Behaviour {
public:
    // Bound by name from the template's onClick entry. Each popup copy carries its own tally, so
    // the counts also show which copy a click reached.
    void Count() { ++count; }
    int count = 0;
};

}  // namespace
}  // namespace platform::ui

// The registered names are what the template refers to: "UiTestTally" as a component type and as
// the onClick component, "Count" as the operation. Renaming either here breaks the popup's wiring.
MEADOWRAID_TYPE(platform::ui::Tally, "UiTestTally") {
    type.operation("Count", &platform::ui::Tally::Count);
}

namespace platform::ui {
namespace {

using test::UiTest;

// A popup laid out for any screen: stretched over its parent, with a button in the bottom-right corner
// wired to the popup's tally, and a slider whose stored value lies outside its range.
constexpr const char* kPopup = R"({
  "components": [
    { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
    { "type": "UiTestTally" }
  ],
  "children": [
    { "name": "Ok", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                               "sizeDelta": [200, 80], "anchoredPosition": [-20, 20] } },
        { "type": "Image", "fields": { "color": "#FF0000", "raycastTarget": true } },
        { "type": "Button", "fields": { "onClick": [ { "object": "", "component": "UiTestTally", "operation": "Count" } ] } }
    ] },
    { "name": "Volume", "components": [
        { "type": "RectTransform", "fields": { "anchoredPosition": [0, 300] } },
        { "type": "Image", "fields": { "type": "Filled", "fillMethod": "Horizontal" } },
        { "type": "Slider", "fields": { "maxValue": 10, "value": 42, "wholeNumbers": true } }
    ] }
  ]
})";

// A label and a picture whose font and sprite are not in the content.
constexpr const char* kBadge = R"({
  "components": [ { "type": "RectTransform" } ],
  "children": [
    { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image", "fields": { "sprite": { "asset": "UI/NoSuchSprite" } } } ] },
    { "name": "Count", "components": [ { "type": "RectTransform" }, { "type": "Text", "fields": { "text": "9", "font": { "asset": "UI/NoSuchFont" } } } ] }
  ]
})";

// The content root is static state shared by every test in the process, so it is saved on the way
// in and put back on the way out. TearDown runs before the members are destroyed, so Resources
// stops pointing at content_ while that object still exists.
class UiContentTest : public UiTest {
protected:
    void SetUp() override {
        previousRoot_ = Resources::contentRoot();
        // An output file stream does not create directories, so they have to exist before the
        // files are opened.
        std::filesystem::create_directories(content_ / "Resources" / "UI");
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before anything can load it.
        std::ofstream(content_ / "Resources" / "UI" / "Popup.tpl.json") << kPopup;
        std::ofstream(content_ / "Resources" / "UI" / "Badge.tpl.json") << kBadge;
        Resources::setContentRoot(content_ / "Resources");
    }
    void TearDown() override { Resources::setContentRoot(previousRoot_); }

    TempDirectory content_;
    std::filesystem::path previousRoot_;
};

TEST_F(UiContentTest, APopupTemplateLaysOutAndItsButtonCallsWhatItIsWiredTo) {
    // Made before the load so that errors raised while reading the template are counted.
    log::Capture capture;
    Ref<Object> popup = Resources::load<Object>("UI/Popup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(capture.count(LogSeverity::Error), 0);
    Object* copy = instantiate(popup, canvasObject);
    ASSERT_NE(copy, nullptr);

    auto* ok = copy->transform().findChild("Ok")->object().getComponent<RectTransform>();
    auto corners = ok->worldCorners();
    // The pivot is the button's own bottom-right corner, at 1080 - 20 = 1060, and the width of 200
    // puts the left edge at 860.
    EXPECT_EQ(corners[0], Vec3(860, 20, 0));  // 20 pixels in from the bottom-right corner
    // The stored 42 is brought down to the slider's maximum.
    EXPECT_FLOAT_EQ(copy->transform().findChild("Volume")->object().getComponent<Slider>()->value(), 10.0f);

    auto* tally = copy->getComponent<Tally>();
    // The path uses the name of the instance, which has " (copy)" added to the template's name.
    EXPECT_TRUE(testing::click("Canvas/Popup (copy)/Ok"));
    EXPECT_EQ(tally->count, 1);
    auto* button = ok->getComponent<Button>();
    button->onClick.removeAllListeners();  // run-time listeners only: the wiring stays
    EXPECT_TRUE(testing::click("Canvas/Popup (copy)/Ok"));
    EXPECT_EQ(tally->count, 2);
}

TEST_F(UiContentTest, ACopyKeepsItsLayoutUnderANewParentAndItsWiringPointsAtTheCopy) {
    Object* first = instantiate(Resources::load<Object>("UI/Popup"), canvasObject);
    // Centred on the screen, this parent spans x 270 to 810 and y 480 to 1440.
    Object* half = panel("Half", Vec2::zero(), {540, 960});
    // Clones a live instance instead of the template, so its name gains a second " (copy)" and its
    // wiring has to be redirected from the first popup to the new one.
    Object* second = cloneObject(*first, half);
    world.step();
    auto corners =
        second->transform().findChild("Ok")->object().getComponent<RectTransform>()->worldCorners();
    // Right edge 810, less the inset of 20 and the width of 200, gives 590; the bottom is 480 + 20
    // = 500.
    EXPECT_EQ(corners[0], Vec3(540 + 270 - 20 - 200, 480 + 20, 0));
    testing::click("Canvas/Half/Popup (copy) (copy)/Ok");
    EXPECT_EQ(second->getComponent<Tally>()->count, 1);
    // A clone still wired to its source would have raised this count instead.
    EXPECT_EQ(first->getComponent<Tally>()->count, 0);
}

TEST_F(UiContentTest, AMissingSpriteOrFontIsOneLineEachAndTheWidgetsStillDraw) {
    log::Capture capture;
    Object* badge = instantiate(Resources::load<Object>("UI/Badge"), canvasObject);
    ASSERT_NE(badge, nullptr);
    // The count is exact, so a repeated report of the same missing asset fails too.
    EXPECT_EQ(capture.count(LogSeverity::Error, "NoSuchSprite"), 1);
    EXPECT_EQ(capture.count(LogSeverity::Error, "NoSuchFont"), 1);
    std::vector<UiDrawItem> items = collectDrawItems();
    // Fatal, because the lines below index into the list. The items follow the child order: the
    // picture first, then the label.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].sprite, nullptr);  // a plain rectangle
    EXPECT_EQ(items[1].font, nullptr);    // the engine's UI font
    EXPECT_EQ(items[1].runs[0].text, "9");
}

TEST(UiTypes, TheWidgetsAreRegisteredWithTheirFields) {
    for (const char* name : {"RectTransform", "Canvas", "CanvasGroup", "Image", "RawImage", "Text", "Button",
                             "Toggle", "Slider", "Dropdown", "ScrollRect", "HorizontalLayoutGroup",
                             "VerticalLayoutGroup", "GridLayoutGroup", "LayoutElement"}) {
        SCOPED_TRACE(name);
        const TypeInfo* type = TypeRegistry::find(name);
        // Fatal, so the first unknown name ends the whole test, and the field checks after the
        // loop can use their lookups without testing for null.
        ASSERT_NE(type, nullptr);
        // Finding the name is not enough: the type must also be able to create a component.
        EXPECT_NE(type->makeComponent(), nullptr);
    }
    EXPECT_NE(TypeRegistry::find("Button")->field("interactable"), nullptr);
    EXPECT_NE(TypeRegistry::find("Image")->field("color"), nullptr);
    EXPECT_NE(TypeRegistry::find("HorizontalLayoutGroup")->field("padding"), nullptr);
}

}  // namespace
}  // namespace platform::ui
