// The settings popups: the switches flip the player's options and show them, the analytics popup reports
// each switch at most once per 2 s, and the shipped popup's page and close buttons act once per tap
// however often it has been shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CustomToggle.h"
#include "core/Popup.h"
#include "core/Preference.h"
#include "core/Scene.h"
#include "platform/engine/Application.h"
#include "platform/object/Object.h"
#include "platform/prefs/PrefStore.h"
#include "screens/SettingUI.h"
#include "screens/UISettings.h"
#include "tests/screens/ScreensTest.h"

namespace {

using Kivo::Preference;
using Kivo::UISettings;

// The publisher configuration's addresses of the two pages.
const std::string kPrivacy = "https://example.com/meadowraid/privacy";
const std::string kTerms = "https://example.com/meadowraid/agreement";

// Catches page addresses in opened instead of letting them reach a browser, and can build a bare
// analytics popup where the shipped one is not wanted.
class SettingsTest : public screens_test::ScreensTest {
protected:
    SettingsTest() {
        platform::Application::setUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    // The opener holds this and is set application-wide, so it has to go before the fixture does.
    ~SettingsTest() override { platform::Application::setUrlOpener(nullptr); }

    static Kivo::CustomToggle* MakeToggle(platform::Object* parent, const char* name) {
        platform::Object* root = platform::Object::create(name, parent);
        auto* toggle = root->addComponent<Kivo::CustomToggle>();
        toggle->on = platform::Object::create("On", root);
        toggle->off = platform::Object::create("Off", root);
        return toggle;
    }
    // Builds the popup with its root switched off and activates it last, so that both toggles are
    // in place when the popup is first enabled and shows the stored options.
    UISettings& MakeAnalyticsPopup() {
        platform::Object* root = platform::Object::create("UISettings");
        root->setActive(false);
        auto* popup = root->addComponent<UISettings>();
        popup->sfxToggle = MakeToggle(root, "Sfx");
        popup->vibrateToggle = MakeToggle(root, "Vibrate");
        root->setActive(true);
        return *popup;
    }
    // Hands over the event names and clears the record, so each call covers only what happened
    // since the one before. A call whose result is ignored just empties it.
    std::vector<std::string> Events() {
        std::vector<std::string> names = analytics.names();
        analytics.clear();
        return names;
    }
    static Preference& Options() { return *Preference::Instance(); }

    std::vector<std::string> opened;
};

// Flipping and reporting are separate: every tap changes the option, while the report is held back
// for 2 s after the last one sent.
TEST_F(SettingsTest, EachSwitchFlipsOnEveryTapButReportsAtMostOncePerTwoSeconds) {
    struct Case {
        const char* what;
        // Member pointers let the sound and vibration switches go through exactly the same steps.
        void (UISettings::*tap)();
        bool (Preference::*option)() const;
        const char* event;
    };
    const Case cases[] = {
        {"sound", &UISettings::ToggleSfx, &Preference::SfxOn, "settings_sound_"},
        {"vibration", &UISettings::ToogleVibration, &Preference::VibrationOn, "settings_vibrate_"},
    };
    for (const Case& c : cases) {
        UISettings& popup = MakeAnalyticsPopup();
        Events();
        // The taps fall at 0, 0.5 and 1 s and flip the option off, on and off again. Only the
        // first is reported, which is why a single off event is expected.
        for (int tap = 0; tap < 3; ++tap) {
            (popup.*c.tap)();
            Run(0.5);
        }
        EXPECT_FALSE((Options().*c.option)()) << c.what << ": three flips from on";
        EXPECT_EQ(Events(), std::vector<std::string>{std::string(c.event) + "off"}) << c.what;
        // The loop ended 1.5 s after the first tap; another 0.6 makes 2.1 s, just past the limit,
        // so the fourth tap is reported again.
        Run(0.6);
        (popup.*c.tap)();
        EXPECT_TRUE((Options().*c.option)()) << c.what;
        EXPECT_EQ(Events(), std::vector<std::string>{std::string(c.event) + "on"}) << c.what << ": 2 s later";
    }
}

TEST_F(SettingsTest, TheAnalyticsPopupShowsTheStoredOptionsAndItsOtherButtonsOnlyReport) {
    // Stored before the popup is made, because the popup has to pick it up when activated. Sound
    // is left on, so the two toggles must show different states.
    Options().SetVibrationOn(false);
    UISettings& popup = MakeAnalyticsPopup();
    EXPECT_TRUE(popup.sfxToggle->on->activeSelf());
    EXPECT_FALSE(popup.vibrateToggle->on->activeSelf());
    EXPECT_TRUE(popup.vibrateToggle->off->activeSelf());
    Events();
    popup.RemoveAds();
    popup.FB();
    EXPECT_EQ(Events(), (std::vector<std::string>{"button_click_no_ads", "button_click_facebook"}));
    // No frame is run between the calls and this check, so both addresses must have been opened
    // within them, the app link first.
    EXPECT_EQ(opened, (std::vector<std::string>{UISettings::kSocialAppLink, UISettings::kSocialWebAddress}))
        << "the web address opens as well within the same frame";
}

// The second showing is the point: a button handler added again at each showing would make one tap
// act twice, and the exact lists below would then differ.
TEST_F(SettingsTest, TheSettingsPopupShownTwiceOpensAPageOncePerTapAndClosesOnlyItself) {
    // A popup underneath gives the close button something it must leave alone.
    Navigator().OpenPopup(Kivo::SceneID::LosePopup);
    Settle();
    for (int showing = 0; showing < 2; ++showing) {
        Navigator().OpenPopup(Kivo::SceneID::Settings);
        Settle();
        ASSERT_EQ(Navigator().VisiblePopups().back()->object().name(), "Settings");
        // Drops the SDK calls made while the popup was opening, so the list after the taps holds
        // only theirs.
        SdkCalls();
        ASSERT_TRUE(platform::ui::testing::click("SceneManager/popups/Settings/Canvas/Panel/PrivacyPolicyButton"));
        ASSERT_TRUE(platform::ui::testing::click("SceneManager/popups/Settings/Canvas/Panel/TermOfUseButton"));
        EXPECT_EQ(SdkCalls(), (std::vector<std::string>{"openPrivacy()", "openAgreement()"})) << showing;
        EXPECT_EQ(opened, (std::vector<std::string>{kPrivacy, kTerms})) << "the desktop opens the addresses too";
        // opened keeps growing across showings, so it is emptied for the next round to compare
        // against the same two addresses.
        opened.clear();
        ASSERT_TRUE(platform::ui::testing::click("SceneManager/popups/Settings/Canvas/Panel/CloseButton"));
        Settle();
        // One popup left means that the close button took away the settings and nothing else.
        ASSERT_EQ(Navigator().VisiblePopups().size(), 1u) << showing;
        EXPECT_EQ(Navigator().VisiblePopups().back()->object().name(), "LosePopup") << showing;
    }
}

TEST_F(SettingsTest, TheSettingsPopupsSwitchesKeepTheOptionsAndShowThem) {
    Navigator().OpenPopup(Kivo::SceneID::Settings);
    Settle();
    const std::string sound = "SceneManager/popups/Settings/Canvas/Panel/SoundRow/Switch";
    const std::string vibration = "SceneManager/popups/Settings/Canvas/Panel/VibrationRow/Switch";
    ASSERT_TRUE(platform::ui::testing::click(sound));
    EXPECT_FALSE(Options().SfxOn());
    EXPECT_TRUE(Options().VibrationOn());
    // The fallback is 1, so reading 0 proves that the switch really wrote the option and that it
    // was not just missing.
    EXPECT_EQ(platform::PrefStore::getInt(Preference::OPTION_SFX, 1), 0);
    EXPECT_FALSE(platform::ui::testing::find(sound + "/On")->activeSelf());
    EXPECT_TRUE(platform::ui::testing::find(sound + "/Off")->activeSelf());
    ASSERT_TRUE(platform::ui::testing::click(vibration));
    // The second tap on sound comes after vibration was switched off. Sound returns to on while
    // vibration stays off, so neither switch carries the other along.
    ASSERT_TRUE(platform::ui::testing::click(sound));
    EXPECT_TRUE(Options().SfxOn());
    EXPECT_FALSE(Options().VibrationOn());
    EXPECT_TRUE(analytics.names().empty()) << "this popup reports nothing";
}

}  // namespace
