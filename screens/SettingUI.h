#pragma once
// The settings popup the HUD's settings button opens: switches for sound effects and vibration, kept in
// the player's preferences, and the publisher's privacy policy and terms of use.
//
// The popup is pooled and enabled again at every opening, so its three buttons are bound once, on the
// first showing: a tap opens a page once however often the popup has been shown, and close closes only
// the top popup.

#include "core/Popup.h"
#include "platform/object/Ref.h"

namespace platform::ui {
class Button;
}

namespace Kivo {

class CustomToggle;

class SettingUI : public Popup {
public:
    // Editor-set.
    platform::Ref<CustomToggle> sfxToggle;
    platform::Ref<CustomToggle> vibrateToggle;
    platform::Ref<platform::ui::Button> privacyPolicyButton;
    platform::Ref<platform::ui::Button> termOfUseButton;
    platform::Ref<platform::ui::Button> closeButton;

    void onEnable() override;

    // Bound in the editor: each flips its option and shows the new value.
    void ToogleVibration();
    void ToggleSfx();
    void Close();
    void OnBackButtonPressed() override;

private:
    void BindButtons();
    void ShowOptions();

    bool buttonsBound = false;
};

}  // namespace Kivo
