#pragma once
// The settings popup with analytics: switches for sound effects and vibration, a remove-ads button that
// only reports its tap, and a button to the studio's social page. A player who taps a switch again and
// again still flips the option every time, but each switch reports at most one change per 2 s.
//
// The remove-ads and social buttons swap on the profile's VIP flag; nothing grants VIP in this game, so
// both keep the state the scene gives them.

#include <string>

#include "core/Popup.h"
#include "platform/event/Any.h"
#include "platform/object/Ref.h"

namespace platform::ui {
class RectTransform;
}

namespace Kivo {

class CustomToggle;

class UISettings : public Popup {
public:
    // Seconds after a reported change before the same switch reports again.
    static constexpr float kReportPause = 2.0f;
    // The studio's social page: the app link is tried first, then the web address.
    static constexpr const char* kSocialAppLink = "fb://page/meadowraid";
    static constexpr const char* kSocialWebAddress = "https://www.facebook.com/meadowraid";

    // Editor-set.
    platform::Ref<CustomToggle> sfxToggle;
    platform::Ref<CustomToggle> vibrateToggle;
    platform::Ref<platform::ui::RectTransform> noAdsButton;
    platform::Ref<platform::ui::RectTransform> fbButton;
    // Set while the switch may report its next change.
    bool vibrateCheck = true;
    bool sfxCheck = true;

    void onEnable() override;
    void onDisable() override;

    // Bound in the editor.
    void ToogleVibration();
    void ToggleSfx();
    void RemoveAds();
    void FB();
    void Close();

    void OnVipChanged(platform::Any data);

private:
    // Reports "<prefix>on" or "<prefix>off" when `check` allows it, and allows it again kReportPause later.
    void Report(bool UISettings::*check, const std::string& prefix, bool on);
};

}  // namespace Kivo
