/*
 * Ties a toggle control to the stored sound option, the audio and the switch's own look. onCreate
 * caches the parts, subscribes OnSwitch and then sets the control from the option. From there a
 * value change enters OnSwitch, which stores the option before Refresh and the audio step read it
 * back. Both animations aim at values cached at creation, so CacheParts must run before the first
 * switch moves anything.
 */
#include "core/SoundToggle.h"

#include "core/Analytics.h"
#include "core/Preference.h"
#include "core/SoundManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/tween/UiTweens.h"

namespace {

bool SoundOn() {
    const Kivo::Preference* options = Kivo::Preference::Instance();
    return options && options->SfxOn();
}

void Show(const platform::Ref<platform::Object>& object, bool shown) {
    if (platform::Object* o = object.get()) o->setActive(shown);
}

}  // namespace

void SoundToggle::onCreate() {
    CacheParts();
    platform::ui::Toggle* control = toggle.get();
    if (!control) {
        platform::log::warning("SoundToggle on \"" + object().name() + "\" has no toggle; it stays inert");
        return;
    }
    // The listener holds a reference instead of a bare pointer, so a change arriving after this
    // component is gone does nothing.
    listener_ = control->onValueChanged.addListener([self = platform::Ref<SoundToggle>(this)](bool value) {
        if (SoundToggle* live = self.get()) live->OnSwitch(value);
    });
    // Setting the value without notifying keeps the listener from running, so the starting state
    // reaches OnSwitch at most once, through the call below.
    control->setIsOnWithoutNotify(SoundOn());
    // Only "on" needs the switch's work here: "off" is where the editor left the handle and colours.
    if (control->isOn()) OnSwitch(true);
}

void SoundToggle::CacheParts() {
    toggle = getComponent<platform::ui::Toggle>();
    platform::ui::RectTransform* handle = uiHandleRectTransform.get();
    // The background is found through the handle's parent, so without a handle both stay unset.
    // OnSwitch then skips the two animations but still does the rest.
    if (!handle) {
        platform::log::warning("SoundToggle on \"" + object().name() + "\" has no handle; it will not slide");
        return;
    }
    handlePosition = handle->anchoredPosition();
    handleImage = handle->getComponent<platform::ui::Image>();
    if (platform::ui::Image* image = handleImage.get()) handleDefaultColor = image->color();
    if (platform::Transform* parent = handle->transform().parent()) {
        backgroundImage = parent->getComponent<platform::ui::Image>();
    }
    if (platform::ui::Image* image = backgroundImage.get()) backgroundDefaultColor = image->color();
}

void SoundToggle::OnSwitch(bool switchedOn) {
    // Storing comes first: Refresh reads the option, and ResumeAllAudio returns early while it is
    // off.
    if (Kivo::Preference* options = Kivo::Preference::Instance()) options->SetSfxOn(switchedOn);
    Refresh();
    SoundManager* sound = SoundManager::Instance();
    Kivo::Analytics* analytics = Kivo::Analytics::Instance();
    // The branch follows the stored option, not the argument: with no Preference instance it takes
    // the off path even when switchedOn is true. The animations below follow the argument.
    if (SoundOn()) {
        if (sound) sound->ResumeAllAudio();
        if (analytics) analytics->LogEvent("sound_switch_on");
    } else {
        if (sound) sound->PauseAllAudio();
        if (analytics) analytics->LogEvent("sound_switch_off");
    }
    if (uiHandleRectTransform) {
        // A handle cached at (-30, 0) slides to (30, 0) for on and back to (-30, 0) for off.
        // Starting from the cached place, not the current one, keeps quick repeated switches from
        // drifting.
        platform::tween::anchorPosTo(uiHandleRectTransform, switchedOn ? -handlePosition : handlePosition,
                                     HandleSeconds)
            .setEase(platform::Ease::InOutBack);
    }
    if (backgroundImage) {
        platform::tween::colorTo(backgroundImage, switchedOn ? backgroundActiveColor : backgroundDefaultColor,
                                 BackgroundSeconds);
    }
}

void SoundToggle::Refresh() {
    const bool soundOn = SoundOn();
    Show(on, soundOn);
    Show(off, !soundOn);
}

void SoundToggle::onDestroy() {
    if (platform::ui::Toggle* control = toggle.get()) control->onValueChanged.removeListener(listener_);
}

MEADOWRAID_TYPE(SoundToggle, "SoundToggle") {
    type.field("on", &SoundToggle::on);
    type.field("off", &SoundToggle::off);
    type.field("uiHandleRectTransform", &SoundToggle::uiHandleRectTransform);
    type.field("backgroundActiveColor", &SoundToggle::backgroundActiveColor);
    type.operation("OnSwitch", &SoundToggle::OnSwitch);
    type.operation("OnToggle", &SoundToggle::OnToggle);
    type.operation("Refresh", &SoundToggle::Refresh);
}
