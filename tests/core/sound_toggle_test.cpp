/*
 * Follows the sound switch from the stored option to the audio and back. MakeSwitch builds the
 * widget inactive, fills in its fields and activates it; a click, setIsOn or OnSwitch then drives
 * it. The option, the saved value, the music volume and the analytics event change at once, but
 * the handle and background move by tweens. That is why ExpectSettledLooks is called only after
 * the world has run for a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Preference.h"
#include "core/SoundManager.h"
#include "core/SoundToggle.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Testing.h"
#include "tests/core/CoreTest.h"

namespace {

using platform::Color;
using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Color kGreen{0.2f, 0.8f, 0.3f, 1.0f};
constexpr Vec2 kOffPlace{-30.0f, 0.0f};
// The widget is never given this place. It has to work it out from where the handle starts, by
// mirroring: x = -30 becomes 30.
constexpr Vec2 kOnPlace{30.0f, 0.0f};

// The switch as a settings screen would lay it out: "Canvas/Switch" with a toggle, a grey background
// holding the handle at its "off" place, and the on and off labels.
class SoundToggleTest : public core_test::CoreTest {
protected:
    // MakeSwitch looks the canvas up by name, so it has to exist before the first switch is built.
    SoundToggleTest() { Object::create("Canvas")->addComponent<ui::Canvas>(); }

    SoundToggle& MakeSwitch() {
        Object* root = Object::create("Switch", ui::testing::find("Canvas"));
        root->setActive(false);  // so the toggle wakes up with its editor fields in place
        ui::RectTransform::of(*root).setSizeDelta({120.0f, 60.0f});
        root->addComponent<ui::Image>();
        root->addComponent<ui::Toggle>();
        Object* background = Object::create("Background", root);
        ui::RectTransform::of(*background).setSizeDelta({120.0f, 60.0f});
        background->addComponent<ui::Image>()->setColor(kGrey);
        Object* handle = Object::create("Handle", background);
        ui::RectTransform::of(*handle).setSizeDelta({50.0f, 50.0f});
        ui::RectTransform::of(*handle).setAnchoredPosition(kOffPlace);
        handle->addComponent<ui::Image>();

        SoundToggle& widget = *root->addComponent<SoundToggle>();
        widget.on = Object::create("On", root);
        widget.off = Object::create("Off", root);
        widget.uiHandleRectTransform = &ui::RectTransform::of(*handle);
        // Only the "on" colour is handed over. The "off" colour has to come from the grey that the
        // background image already has.
        widget.backgroundActiveColor = kGreen;
        root->setActive(true);
        return widget;
    }

    // Where the handle and background stand once every tween has finished.
    static void ExpectSettledLooks(const SoundToggle& widget, bool on, const std::string& what) {
        EXPECT_EQ(widget.on->activeSelf(), on) << what;
        EXPECT_EQ(widget.off->activeSelf(), !on) << what;
        const Vec2 handle = widget.uiHandleRectTransform->anchoredPosition();
        const Vec2 place = on ? kOnPlace : kOffPlace;
        EXPECT_NEAR(handle.x, place.x, 1e-3f) << what;
        EXPECT_NEAR(handle.y, place.y, 1e-3f) << what;
        const Color tint = widget.backgroundImage->color();
        const Color want = on ? kGreen : kGrey;
        // Two channels are enough to tell the colours apart: green goes from 0.5 to 0.8 and red
        // from 0.5 to 0.2.
        EXPECT_NEAR(tint.g, want.g, 1e-3f) << what;
        EXPECT_NEAR(tint.r, want.r, 1e-3f) << what;
    }

    static Kivo::Preference& Options() { return *Kivo::Preference::Instance(); }

    platform::AnalyticsSink::Capture analytics;
};

TEST_F(SoundToggleTest, ItShowsTheStoredOptionAndKeepsIt) {
    // Both values are needed. A widget that wrote its toggle's initial state over the option would
    // pass one round and fail the other.
    for (bool stored : {false, true}) {
        Options().SetSfxOn(stored);
        SoundToggle& widget = MakeSwitch();
        world.run(1.0);  // its first frame and every tween
        const std::string what = stored ? "stored on" : "stored off";
        EXPECT_EQ(widget.toggle->isOn(), stored) << what;
        EXPECT_EQ(Options().SfxOn(), stored) << what;
        // The fallback of -1 keeps a key that was never saved apart from a saved 0.
        EXPECT_EQ(platform::PrefStore::getInt("OPTION_SFX", -1), stored ? 1 : 0) << what;
        ExpectSettledLooks(widget, stored, what);
        // Takes the whole switch away before the next round changes the option and builds another
        // one under the same name.
        platform::destroy(&widget.object());
        world.step();
    }
}

TEST_F(SoundToggleTest, SwitchingSetsTheOptionAndActsOnTheAudioAtOnce) {
    SoundManager& sound = *SoundManager::Instance();
    SoundToggle& widget = MakeSwitch();
    // Gives source 1 a running track, whose volume shows whether the switch reaches the audio.
    sound.PlayMusic1();
    // Forgets events from set-up, so the names compared below begin with the click.
    analytics.clear();

    ASSERT_TRUE(ui::testing::click("Canvas/Switch"));
    EXPECT_FALSE(Options().SfxOn());
    EXPECT_EQ(platform::PrefStore::getInt("OPTION_SFX", -1), 0);
    // The world has not been stepped since the click, so the volume has to change within the click
    // itself.
    EXPECT_FLOAT_EQ(sound.audioSources[1]->volume(), 0.0f);
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"sound_switch_off"}));
    world.run(1.0);
    ExpectSettledLooks(widget, false, "switched off");

    // Setting the toggle from code takes the same path as a click: the option, the audio and the
    // event all follow.
    widget.toggle->setIsOn(true);
    EXPECT_TRUE(Options().SfxOn());
    EXPECT_FLOAT_EQ(sound.audioSources[1]->volume(), SoundManager::MusicVolume);  // before the next track
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"sound_switch_off", "sound_switch_on"}));
    world.run(1.0);
    ExpectSettledLooks(widget, true, "switched on");
}

TEST_F(SoundToggleTest, ASwitchSetsTheOptionRatherThanFlippingIt) {
    SoundToggle& widget = MakeSwitch();
    // Each value comes twice in a row. An implementation that flipped the option would turn the
    // second true into false.
    for (bool value : {true, true, false, false}) {
        widget.OnSwitch(value);
        EXPECT_EQ(Options().SfxOn(), value);
    }
}

TEST_F(SoundToggleTest, WithoutAToggleItWarnsAndStaysInert) {
    // The option is on unless changed, so it is turned off first. An inert widget has to leave it
    // that way.
    Options().SetSfxOn(false);
    Object* bare = Object::create("Bare");
    bare->addComponent<SoundToggle>();
    world.step();
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "has no toggle"), 1);
    EXPECT_FALSE(Options().SfxOn());
    EXPECT_TRUE(analytics.events().empty());
}

TEST_F(SoundToggleTest, OnceDestroyedItNoLongerListens) {
    SoundToggle& widget = MakeSwitch();
    // Taken before the widget goes. Only the SoundToggle component is destroyed below, not its
    // object, so the toggle lives on and can be questioned.
    ui::Toggle& toggle = *widget.toggle;
    platform::destroy(&widget);
    world.step();
    EXPECT_EQ(toggle.onValueChanged.listenerCount(), 0u);
    toggle.setIsOn(false);
    // Still on, although the toggle now says off: the change no longer reaches the option.
    EXPECT_TRUE(Options().SfxOn());
}

}  // namespace
