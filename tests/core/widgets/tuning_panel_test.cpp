/*
 * Tests a panel of developer sliders by adding options in code and clicking its controls as a user
 * would. The fixture builds the object tree under an inactive root and then activates it; each
 * test then adds rows by key, moves them or clicks Save and Load, and checks the rows, the
 * callbacks, the log and the stored preferences. Values are stored under the row's key with the
 * prefix "tunning_", and the same key finds the row in the panel's map.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UISlider.h"
#include "core/UITuning.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Testing.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::UISlider;
using Kivo::UITuning;
using platform::Object;
namespace ui = platform::ui;

// The developer scene's panel: "Canvas/Tuning" with its toggle, Save and Load buttons, the panel with
// the rows' parent, and one slider row kept aside as the template.
class TuningPanelTest : public core_test::CoreTest {
protected:
    TuningPanelTest() {
        Object* canvas = Object::create("Canvas");
        canvas->addComponent<ui::Canvas>();
        Object* root = Object::create("Tuning", canvas);
        root->setActive(false);  // so the panel wakes with its editor fields in place
        tuning = root->addComponent<UITuning>();
        // The three controls are 80 wide and sit 100 apart, so a gap of 20 keeps one from covering
        // another.
        tuning->toggleHide = Control<ui::Toggle>("Show", root, -100.0f);
        tuning->btnSave = Control<ui::Button>("Save", root, 0.0f);
        tuning->btnLoad = Control<ui::Button>("Load", root, 100.0f);
        Object* panel = Object::create("Panel", root);
        tuning->TunningPanel = panel;
        // New rows go under this transform, so its child count is the number of rows. The template
        // hangs under the root instead and is not counted.
        tuning->content = &Object::create("Rows", panel)->transform();
        tuning->sliderTemplate = MakeRowTemplate(root);
        root->setActive(true);
    }

    template <class C>
    static C* Control(const std::string& name, Object* parent, float x) {
        Object* control = Object::create(name, parent);
        ui::RectTransform::of(*control).setSizeDelta({80.0f, 40.0f});
        ui::RectTransform::of(*control).setAnchoredPosition({x, 300.0f});
        control->addComponent<ui::Image>();
        return control->addComponent<C>();
    }

    static UISlider* MakeRowTemplate(Object* parent) {
        Object* row = Object::create("RowTemplate", parent);
        // The root is activated at the end of the constructor, so the template needs its own
        // inactive flag to stay asleep and unseen.
        row->setActive(false);
        auto* slider = row->addComponent<UISlider>();
        slider->slider = row->addComponent<ui::Slider>();
        slider->txtName = Object::create("Name", row)->addComponent<ui::Text>();
        slider->txtNumb = Object::create("Number", row)->addComponent<ui::Text>();
        return slider;
    }

    // at() does not insert, so asking for a key that was never added cannot leave an empty entry
    // in the panel's map.
    UISlider& Row(const std::string& key) { return *tuning->dictUISlider.at(key); }
    std::string Shown(const std::string& key) { return Row(key).txtNumb->text(); }

    UITuning* tuning = nullptr;
};

// The toggle is a sibling of the panel, not its child, so it can still be clicked while the panel
// is hidden.
TEST_F(TuningPanelTest, TheToggleShowsThePanelWhichStartsHidden) {
    EXPECT_FALSE(tuning->TunningPanel->activeSelf());
    ASSERT_TRUE(ui::testing::click("Canvas/Tuning/Show"));
    EXPECT_TRUE(tuning->TunningPanel->activeSelf());
    ASSERT_TRUE(ui::testing::click("Canvas/Tuning/Show"));
    EXPECT_FALSE(tuning->TunningPanel->activeSelf());
}

// The second call differs from the first in value, maximum and callback, so if one of them
// replaced the first row's own, a check below would fail.
TEST_F(TuningPanelTest, AKeyAddedTwiceLogsOnceAndKeepsItsFirstRow) {
    std::vector<float> first;
    std::vector<float> second;
    tuning->AddNewTunningOption("speed", 0.5f, 0.0f, 1.0f, [&](float v) { first.push_back(v); });
    tuning->AddNewTunningOption("speed", 0.8f, 0.0f, 2.0f, [&](float v) { second.push_back(v); });

    EXPECT_EQ(log.count(platform::LogSeverity::Error, "Already added this key: speed"), 1);
    EXPECT_EQ(tuning->listKey, (std::vector<std::string>{"speed"}));
    EXPECT_EQ(tuning->content->childCount(), 1);
    EXPECT_EQ(tuning->content->child(0)->object().name(), "speed");
    EXPECT_EQ(Row("speed").txtName->text(), "speed");
    Row("speed").SetValue(0.75f);
    // Adding a row already calls its callback with the starting value: 0.5 comes from the add and
    // 0.75 from SetValue.
    EXPECT_EQ(first, (std::vector<float>{0.5f, 0.75f}));
    EXPECT_TRUE(second.empty());
    EXPECT_FLOAT_EQ(Row("speed").slider->maxValue(), 1.0f);
}

TEST_F(TuningPanelTest, SaveKeepsEveryRowAndLoadSkipsAKeyWithoutAStoredValue) {
    std::vector<float> jumps;
    // A row may have no callback; it is still saved and loaded like the others.
    tuning->AddNewTunningOption("speed", 0.5f, 0.0f, 1.0f, nullptr);
    tuning->AddNewTunningOption("jump", 2.0f, 0.0f, 5.0f, [&](float v) { jumps.push_back(v); });
    ASSERT_TRUE(ui::testing::click("Canvas/Tuning/Save"));
    // The fallback of -1 lies outside both rows' ranges, so a key that was never written cannot
    // pass for a saved value.
    EXPECT_FLOAT_EQ(platform::PrefStore::getFloat("tunning_speed", -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(platform::PrefStore::getFloat("tunning_jump", -1.0f), 2.0f);
    EXPECT_TRUE(log.contains("Save speed = 0.5"));
    EXPECT_TRUE(log.contains("Save jump = 2"));

    platform::PrefStore::deleteKey("tunning_speed");
    platform::PrefStore::setFloat("tunning_jump", 3.25f);
    // The row moves away from the 0.5 it was added and saved with, so a Load that reset it to
    // either would be noticed.
    Row("speed").SetValue(0.25f);
    ASSERT_TRUE(ui::testing::click("Canvas/Tuning/Load"));
    EXPECT_FLOAT_EQ(Row("speed").value(), 0.25f) << "no stored value leaves the row as it is";
    EXPECT_TRUE(log.contains("Doesn't has key speed"));
    EXPECT_FLOAT_EQ(Row("jump").value(), 3.25f);
    EXPECT_EQ(Shown("jump"), "3.25");
    // Load reports through the callback as a moved slider does, while Save does not: 2.0 is from
    // the add, 3.25 from the load.
    EXPECT_EQ(jumps, (std::vector<float>{2.0f, 3.25f}));
    EXPECT_TRUE(log.contains("Load jump = 3.25"));
}

TEST_F(TuningPanelTest, ARowShowsAtMostTwoDecimals) {
    tuning->AddNewTunningOption("size", 1.0f, 0.0f, 10.0f, nullptr);
    struct Case {
        float value;
        const char* shown;
    };
    // 0.125 is exact in binary and lies halfway between two results, so it pins rounding up to
    // 0.13. The others show that trailing zeros and a bare decimal point are dropped.
    for (const Case& c : {Case{0.125f, "0.13"}, Case{2.0f, "2"}, Case{2.5f, "2.5"}, Case{0.0f, "0"}}) {
        Row("size").SetValue(c.value);
        EXPECT_EQ(Shown("size"), c.shown) << c.value;
    }
}

}  // namespace
