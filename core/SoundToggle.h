#pragma once
// The settings switch for the sound option, on an object with a ui::Toggle. The toggle always shows the
// stored option: it is set from it at creation, and switching it sets the option to the new value (so a
// restart keeps what the player chose). Each switch also resumes or silences all audio at once, reports
// "sound_switch_on" or "sound_switch_off", slides the handle and tints the background.
//
// Editor data: the handle sits at its "off" place inside the background image (its parent); "on" is that
// anchored position negated, the same place mirrored through the handle's anchor. No screen of the game
// places one today.

#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

class SoundToggle : public platform::Behaviour {
public:
    static constexpr float HandleSeconds = 0.4f;
    static constexpr float BackgroundSeconds = 0.6f;

    // Editor-set: shown while the option is on, and while it is off.
    platform::Ref<platform::Object> on;
    platform::Ref<platform::Object> off;
    platform::Ref<platform::ui::RectTransform> uiHandleRectTransform;
    platform::Color backgroundActiveColor = platform::Color::white();

    // Read from the objects at creation.
    platform::Ref<platform::ui::Toggle> toggle;
    platform::Ref<platform::ui::Image> backgroundImage;
    platform::Ref<platform::ui::Image> handleImage;
    platform::Color backgroundDefaultColor = platform::Color::white();
    platform::Color handleDefaultColor = platform::Color::white();
    platform::Vec2 handlePosition;

    // The toggle's value changes: the option becomes `switchedOn`.
    void OnSwitch(bool switchedOn);
    // Shows `on` or `off` for the stored option.
    void Refresh();
    // Content may bind the toggle's click here; the value change already does the work.
    void OnToggle() {}

    void onCreate() override;
    void onEnable() override { Refresh(); }
    void onDestroy() override;

private:
    void CacheParts();

    std::uint64_t listener_ = 0;
};
