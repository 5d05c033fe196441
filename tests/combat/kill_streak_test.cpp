/*
 * Checks the kill streak popup from its own timing up to the level that shows it. Show writes the
 * line and TextEffect starts the pop, the fade and the hiding; the popups built by hand are
 * started by calling it, while the shipped one must start from its own clip. The last test lets a
 * running level count kills and reads the chosen lines back from the popups it placed under the
 * HUD.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "combat/KillStreak.h"
#include "level/Gameplay.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Templates.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/core/CoreTest.h"
#include "tests/level/LevelTest.h"

namespace {

constexpr int kTwoGuardsLevel = 6;

// A popup in the template's shape: a background and a text.
Kivo::KillStreak& MakePopup(platform::Object* parent = nullptr) {
    // Without a parent the popup is live at once. Under an inactive parent it stays dormant and
    // can serve as a template, which is how the streak test uses it.
    platform::Object* o = platform::Object::create("KillStreakPopup", parent);
    auto* popup = o->addComponent<Kivo::KillStreak>();
    popup->bg = platform::Ref<platform::ui::Image>(platform::Object::create("Bg", o)->addComponent<platform::ui::Image>());
    popup->_text =
        platform::Ref<platform::ui::Text>(platform::Object::create("Text", o)->addComponent<platform::ui::Text>());
    return *popup;
}

using StreakPopup = core_test::CoreTest;

TEST_F(StreakPopup, ShowsItsLineThenPopsInFadesAndHidesOnItsOwnClock) {
    Kivo::KillStreak& first = MakePopup();
    first.Show({"TRIPLE KILL", "streak_3"});
    EXPECT_EQ(first._text->text(), "TRIPLE KILL");
    first.TextEffect();
    // TextEffect sets its starting values at once: no frame has passed, and the scale is already 0
    // with the background fully opaque.
    EXPECT_FLOAT_EQ(first.transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(first.bg->color().a, 1.0f);
    // The second popup starts 0.5 s after the first, which sets the times below. At 1.5 s the
    // first is fading; at 1.95 s it is past its 1.9 s and hidden, while the second is only 1.45 s
    // old; at 2.45 s the second is 1.95 s old and hidden too.
    world.run(0.5);
    Kivo::KillStreak& second = MakePopup();
    second.TextEffect();
    EXPECT_NEAR(first.transform().localScale().x, 1.0f, 1e-4f) << "popped in over 0.3 s";
    EXPECT_FLOAT_EQ(first._text->color().a, 1.0f) << "the fade waits 0.8 s";
    world.run(1.0);
    EXPECT_LT(first._text->color().a, 1.0f);
    EXPECT_TRUE(first.object().activeSelf());
    world.run(0.45);
    EXPECT_FALSE(first.object().activeSelf()) << "hidden 1.9 s after its pop began";
    EXPECT_TRUE(second.object().activeSelf()) << "the later popup keeps its own time";
    world.run(0.5);
    EXPECT_FALSE(second.object().activeSelf());
}

TEST_F(StreakPopup, TheShippedPopupPopsFromItsOwnShowClipAndHidesItself) {
    // The shipped root is needed only for the load, so the previous one is put back before
    // anything else can load from the wrong place.
    const std::filesystem::path previous = platform::Resources::contentRoot();
    platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_CONTENT_ROOT) / "Resources");
    const platform::Ref<Kivo::KillStreak> source(
        platform::Resources::load<platform::Object>("Fx/KillStreakPopup")->getComponent<Kivo::KillStreak>());
    platform::Resources::setContentRoot(previous);
    ASSERT_TRUE(source);
    Kivo::KillStreak* popup = platform::instantiate(source);
    popup->Show({"DOUBLE KILL", "streak_2"});
    // TextEffect is not called in this test, so a scale below 0.5 after a single step can only
    // come from the popup itself.
    world.step();
    EXPECT_LT(popup->transform().localScale().x, 0.5f) << "the clip's first frame starts the pop";
    world.run(0.4);
    EXPECT_NEAR(popup->transform().localScale().x, 1.0f, 1e-4f);
    // With the step and the 0.4 s before it, the popup is now about 2 s old, just past the 1.9 s
    // at which it hides.
    world.run(1.6);
    EXPECT_FALSE(popup->object().activeSelf());
}

class StreakLines : public level_test::LevelTest {};

TEST_F(StreakLines, EachKillFromAStreaksSecondOnShowsTheNextLineAndTheLastOneAfterThat) {
    StartLevel(kTwoGuardsLevel);
    platform::Object* hud = platform::Object::create("HUD");
    gameplay->UIPanel = platform::Ref<platform::Transform>(&hud->transform());
    // The template sits on an inactive shelf outside the HUD, so it neither plays nor turns up
    // among the children read below.
    platform::Object* shelf = platform::Object::create("Templates");
    shelf->setActive(false);
    gameplay->killStreakTemplate = &MakePopup(shelf);
    gameplay->killStreaks = {{"DOUBLE KILL", "streak_2"}, {"TRIPLE KILL", "streak_3"}, {"RAMPAGE", "streak_5"}};
    // Five kills a second apart, close enough to stay one streak. The first shows nothing, the
    // second and third take the first two lines, the fourth takes the last line and the fifth
    // repeats it, which makes four popups from three lines.
    for (int kill = 0; kill < 5; ++kill) {
        gameplay->KillRedmans(1);
        world.run(1.0);
    }
    std::vector<std::string> lines;
    // The children are read in order, whether or not they are still showing, so the list is the
    // history of the streak.
    for (int i = 0; i < hud->transform().childCount(); ++i) {
        const auto* popup = hud->transform().child(i)->object().getComponent<Kivo::KillStreak>();
        ASSERT_NE(popup, nullptr);
        lines.push_back(popup->_text->text());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"DOUBLE KILL", "TRIPLE KILL", "RAMPAGE", "RAMPAGE"}));
}

}  // namespace
