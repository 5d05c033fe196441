/*
 * Mirrors two stored preferences in a pair of switches and routes the popup's buttons to the
 * publisher's pages or to closing. Each enabling binds the buttons if that is still to be done,
 * then reads the preferences again, so the switches match the current values. Preference holds the
 * state; the popup keeps no copy of either option.
 */
#include "screens/SettingUI.h"

#include "core/CustomToggle.h"
#include "core/Preference.h"
#include "core/SceneManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "publisher/ZRVSDKManager.h"

namespace Kivo {
namespace {

// Shared by the close button, the Close operation and the back button, so the three act alike. It
// does nothing without a SceneManager.
void closeTopPopup() {
    if (SceneManager* navigator = SceneManager::Instance()) navigator->ClosePopup();
}

void show(const platform::Ref<CustomToggle>& toggle, bool on) {
    if (CustomToggle* shown = toggle.get()) shown->Set(on);
}

}  // namespace

void SettingUI::onEnable() {
    BindButtons();
    ShowOptions();
}

void SettingUI::BindButtons() {
    if (buttonsBound) return;
    // Set before the buttons are looked up, so they must be assigned before the first enabling;
    // one that is null then is not bound by a later showing.
    buttonsBound = true;
    if (platform::ui::Button* button = privacyPolicyButton.get()) {
        button->onClick.addListener([] {
            // The manager is looked up at the tap, not at binding, so the listener holds no
            // pointer that could go stale.
            if (ZRVSDKManager* sdk = ZRVSDKManager::Instance()) sdk->OpenPrivacyURL();
        });
    }
    if (platform::ui::Button* button = termOfUseButton.get()) {
        button->onClick.addListener([] {
            if (ZRVSDKManager* sdk = ZRVSDKManager::Instance()) sdk->OpenUserTermURL();
        });
    }
    if (platform::ui::Button* button = closeButton.get()) button->onClick.addListener(closeTopPopup);
}

void SettingUI::ShowOptions() {
    const Preference* options = Preference::Instance();
    if (!options) return;
    show(sfxToggle, options->SfxOn());
    show(vibrateToggle, options->VibrationOn());
}

void SettingUI::ToggleSfx() {
    Preference* options = Preference::Instance();
    if (!options) return;
    options->SetSfxOn(!options->SfxOn());
    // Read back from the preference instead of reusing the flipped value, so the switch shows what
    // was really stored.
    show(sfxToggle, options->SfxOn());
}

void SettingUI::ToogleVibration() {
    Preference* options = Preference::Instance();
    if (!options) return;
    options->SetVibrationOn(!options->VibrationOn());
    show(vibrateToggle, options->VibrationOn());
}

void SettingUI::Close() {
    closeTopPopup();
}

void SettingUI::OnBackButtonPressed() {
    closeTopPopup();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SettingUI, "SettingUI") {
    type.inherits<Kivo::Popup>();
    type.field("sfxToggle", &Kivo::SettingUI::sfxToggle);
    type.field("vibrateToggle", &Kivo::SettingUI::vibrateToggle);
    type.field("privacyPolicyButton", &Kivo::SettingUI::privacyPolicyButton);
    type.field("termOfUseButton", &Kivo::SettingUI::termOfUseButton);
    type.field("closeButton", &Kivo::SettingUI::closeButton);
    type.operation("ToogleVibration", &Kivo::SettingUI::ToogleVibration);
    type.operation("ToggleSfx", &Kivo::SettingUI::ToggleSfx);
    type.operation("Close", &Kivo::SettingUI::Close);
}
