// The popup shield, the loading shield and the splash: one fade at a time, a killed fade never completes,
// and hidden overlays end inactive.

#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "tests/core/navigator/NavigatorTest.h"

namespace navigator_test {
namespace {

using platform::LogSeverity;
using platform::Object;

// Binary-exact, so four frames make exactly one fade.
constexpr double kFrame = 0.125;

// Drives the overlays directly, mostly with no request queued, so the timing seen is that of the
// fades alone. The helpers read the loading icon's colour, active flag and rotation.
class ShieldTest : public NavigatorTest {
protected:
    // Steps by kFrame so that a fade ends exactly on a frame: a run of 0.375 is three frames and
    // still fading, and 0.125 more completes the half second.
    void Run(double seconds) { world.run(seconds, kFrame); }
    float IconAlpha() const { return loadingShield->icon->color().a; }
    bool IconActive() const { return loadingShield->icon->object().activeSelf(); }
    float IconTurn() const { return loadingShield->icon->transform().localRotation().eulerAngles().z; }
};

TEST_F(ShieldTest, ThePopupShieldStartsTransparentBlackAndFadesInToTheOpacityAsked) {
    int completions = 0;
    popupShield->Show(0.6f, [&] { ++completions; });
    EXPECT_TRUE(ShieldActive());
    EXPECT_EQ(shieldImage->color(), platform::Color::clear()) << "reset as it came alive";
    Run(0.375);
    EXPECT_GT(ShieldAlpha(), 0.0f);
    EXPECT_LT(ShieldAlpha(), 0.6f);
    EXPECT_EQ(completions, 0);
    Run(0.125);
    EXPECT_FLOAT_EQ(ShieldAlpha(), 0.6f);
    EXPECT_EQ(completions, 1);
    // Running on past the end shows that the completion is not called again.
    Run(1.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(ShieldTest, AShowDuringAHideKeepsTheShieldUpAtTheNewOpacity) {
    popupShield->Show();
    Run(1.0);
    popupShield->Hide();
    // Stops halfway through the hide. Had that hide survived the new Show, it would have switched
    // the shield off at its end.
    Run(0.25);
    popupShield->Show(0.5f);
    Run(1.0);
    EXPECT_TRUE(ShieldActive());
    EXPECT_FLOAT_EQ(ShieldAlpha(), 0.5f);
}

TEST_F(ShieldTest, AHideKillsThePendingShowSoItsCompletionNeverRuns) {
    int completions = 0;
    popupShield->Show(0.8f, [&] { ++completions; });
    Run(0.25);
    popupShield->Hide();
    // The hide takes its full half second although it starts from a half-faded shield: three
    // frames leave it active and the fourth ends it.
    Run(0.375);
    EXPECT_TRUE(ShieldActive()) << "still fading out";
    Run(0.125);
    EXPECT_FALSE(ShieldActive());
    EXPECT_FLOAT_EQ(ShieldAlpha(), 0.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(ShieldTest, AShieldWithoutAnImageStillTakesItsTimeAndGoes) {
    // Callers wait on the completion, so with nothing to draw it must still come after the usual
    // half second and not at once or never.
    popupShield->image = nullptr;
    int completions = 0;
    popupShield->Show(0.8f, [&] { ++completions; });
    Run(0.375);
    EXPECT_EQ(completions, 0);
    Run(0.125);
    EXPECT_EQ(completions, 1);
    popupShield->Hide();
    Run(0.5);
    EXPECT_FALSE(ShieldActive());
}

TEST_F(ShieldTest, TheLoadingShieldKeepsItsOwnColourUntilItFades) {
    // Unlike the popup shield, this one is not reset to transparent when shown, so it can cover
    // the screen from the first frame.
    EXPECT_EQ(loadingShield->image->color(), platform::Color::black());
    Navigator().ShowLoading(false, 1.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(loadingShield->image->color().a, 1.0f);
    EXPECT_FALSE(IconActive()) << "no loading animation asked";
}

// The icon gets two frames of fade-in, then the hide's four. The spin must outlast the start of
// the hide, or the icon would freeze while still visible.
TEST_F(ShieldTest, AHideWhileTheIconFadesInFadesItOutAndPausesTheSpinOnceItIsGone) {
    Navigator().ShowLoading(true, 0.7f);
    EXPECT_TRUE(IconActive());
    Run(0.25);
    const float halfIn = IconAlpha();
    EXPECT_GT(halfIn, 0.0f);
    EXPECT_NE(IconTurn(), 0.0f) << "spinning";

    Navigator().HideLoading();
    Run(0.25);
    EXPECT_LT(IconAlpha(), halfIn) << "the fade-in was stopped";
    EXPECT_GT(IconAlpha(), 0.0f);
    const float turning = IconTurn();
    Run(0.125);
    EXPECT_NE(IconTurn(), turning) << "still spinning while it fades out";

    Run(0.125);  // the fade-out ends
    EXPECT_FLOAT_EQ(IconAlpha(), 0.0f);
    const float resting = IconTurn();
    Run(0.5);
    // Half a second with no change in angle tells a paused spin from a slow one.
    EXPECT_FLOAT_EQ(IconTurn(), resting);
    EXPECT_FALSE(loadingShield->object().activeSelf());
}

TEST_F(ShieldTest, WithoutALoadingShieldWhoeverWaitsForItGoesOnAtOnce) {
    navigator->loadingShield = nullptr;
    int completions = 0;
    Navigator().ShowLoading(false, 1.0f, [&] { ++completions; });
    // No time is run first, so the completion must be called inside ShowLoading.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log.count(LogSeverity::Warning, "no loading shield"), 1);
    Navigator().HideLoading();
}

TEST_F(ShieldTest, TheSplashFadesOutOnceAndThenItsParentIsInactive) {
    // The splash needs a parent of its own, because it is the parent that gets switched off. Its
    // fade takes two frames, half as long as a shield's.
    Object* holder = Object::create("SplashCanvas");
    auto* splash = Object::create("Splash", holder)->addComponent<platform::ui::Image>();
    navigator->loadingScreen = splash;

    Navigator().HideSplash();
    Run(0.125);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_LT(splash->color().a, 1.0f);
    Run(0.125);
    EXPECT_FLOAT_EQ(splash->color().a, 0.0f);
    EXPECT_FALSE(holder->activeSelf());

    // Back to opaque white, so that a second fade would be visible as a drop in alpha.
    splash->setColor(platform::Color::white());
    Navigator().HideSplash();
    Run(0.5);
    EXPECT_FLOAT_EQ(splash->color().a, 1.0f) << "a later call finds the parent inactive";
}

}  // namespace
}  // namespace navigator_test
