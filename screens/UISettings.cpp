/*
 * Shows the sound and vibration options and turns taps into stored choices and analytics events. A
 * toggle tap flips the value in Preference, reads it back to draw the toggle and hands it to
 * Report, which logs it unless that same option was logged moments ago. While enabled, the popup
 * also listens for the VIP event, which swaps two buttons.
 */
#include "screens/UISettings.h"

#include "core/Analytics.h"
#include "core/CustomToggle.h"
#include "core/EventManager.h"
#include "core/Preference.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Application.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace Kivo {
namespace {

// The page's app link counts as opened unless this much level time passed while it opened.
constexpr float kAppLinkGrace = 1.0f;

// Subscribing and unsubscribing both build their handler here, so that the two always name the
// same object and method.
EventManager::Handler vipHandler(UISettings* settings) {
    return EventManager::Handler::bind(settings, &UISettings::OnVipChanged);
}

void show(const platform::Ref<CustomToggle>& toggle, bool on) {
    if (CustomToggle* shown = toggle.get()) shown->Set(on);
}

void logEvent(const std::string& name) {
    if (Analytics* analytics = Analytics::Instance()) analytics->LogEvent(name);
}

}  // namespace

void UISettings::onEnable() {
    if (EventManager* bus = EventManager::Instance()) bus->Subscribe(EventType::VipChanged, vipHandler(this));
    // Without a Preference the toggles keep the look they were laid out with.
    if (const Preference* options = Preference::Instance()) {
        show(sfxToggle, options->SfxOn());
        show(vibrateToggle, options->VibrationOn());
    }
}

void UISettings::onDisable() {
    if (EventManager* bus = EventManager::Instance()) bus->Unsubscribe(EventType::VipChanged, vipHandler(this));
}

void UISettings::ToggleSfx() {
    Preference* options = Preference::Instance();
    if (!options) return;
    options->SetSfxOn(!options->SfxOn());
    // Draws the value read back from Preference, so the toggle shows what is stored and not what
    // was asked for.
    show(sfxToggle, options->SfxOn());
    Report(&UISettings::sfxCheck, "settings_sound_", options->SfxOn());
}

void UISettings::ToogleVibration() {
    Preference* options = Preference::Instance();
    if (!options) return;
    options->SetVibrationOn(!options->VibrationOn());
    show(vibrateToggle, options->VibrationOn());
    Report(&UISettings::vibrateCheck, "settings_vibrate_", options->VibrationOn());
}

// Limits how often one option is logged. The caller passes its own flag as a member pointer, so a
// sound report does not hold back a vibration report. The first change is logged, for example as
// "settings_sound_off"; further changes within kReportPause are stored but not logged.
void UISettings::Report(bool UISettings::*check, const std::string& prefix, bool on) {
    if (!(this->*check)) return;
    this->*check = false;
    logEvent(prefix + (on ? "on" : "off"));
    // Reopens the same flag after the pause. The Ref is checked because the popup may be gone by
    // then.
    platform::tween::delayedCall(kReportPause, [self = platform::refTo(this), check] {
        if (UISettings* live = self.get()) live->*check = true;
    });
}

void UISettings::RemoveAds() {
    logEvent("button_click_no_ads");
}

void UISettings::FB() {
    logEvent("button_click_facebook");
    const float noted = platform::Time::timeSinceSceneLoad();
    platform::Application::openUrl(kSocialAppLink);
    // Without the app the link goes nowhere; the level clock cannot tell within one frame, so the web
    // address always opens too.
    if (platform::Time::timeSinceSceneLoad() - noted <= kAppLinkGrace)
        platform::Application::openUrl(kSocialWebAddress);
}

void UISettings::Close() {
    if (SceneManager* navigator = SceneManager::Instance()) navigator->ClosePopup();
}

void UISettings::OnVipChanged(platform::Any /*data*/) {
    const Profile* profile = Profile::Instance();
    // The event's data is ignored and the state read from the profile; no profile counts as not
    // VIP. When both buttons are set, exactly one is left showing.
    const bool vip = profile && profile->Vip();
    if (platform::ui::RectTransform* button = noAdsButton.get()) button->object().setActive(!vip);
    if (platform::ui::RectTransform* button = fbButton.get()) button->object().setActive(vip);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::UISettings, "UISettings") {
    type.inherits<Kivo::Popup>();
    type.field("sfxToggle", &Kivo::UISettings::sfxToggle);
    type.field("vibrateToggle", &Kivo::UISettings::vibrateToggle);
    type.field("noAdsButton", &Kivo::UISettings::noAdsButton);
    type.field("fbButton", &Kivo::UISettings::fbButton);
    type.field("vibrateCheck", &Kivo::UISettings::vibrateCheck);
    type.field("sfxCheck", &Kivo::UISettings::sfxCheck);
    // Registered with the method's own spelling, which a caller by name must match exactly.
    type.operation("ToogleVibration", &Kivo::UISettings::ToogleVibration);
    type.operation("ToggleSfx", &Kivo::UISettings::ToggleSfx);
    type.operation("RemoveAds", &Kivo::UISettings::RemoveAds);
    type.operation("FB", &Kivo::UISettings::FB);
    type.operation("Close", &Kivo::UISettings::Close);
}
