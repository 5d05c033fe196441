/*
 * Slides a panel between y 0 when shut and minus its own height when open. Open and Close only
 * choose the target; Slide starts the movement and schedules the input change for its end, both
 * timed by transitionTime. Enabling goes through Close too, so it also starts a slide.
 */
#include "screens/SettingsUI.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"

namespace Kivo {

void SettingsUI::onEnable() {
    Close();
}

void SettingsUI::Open() {
    // A slider 300 units high opens to -300; without a slider the target is 0.
    const platform::ui::RectTransform* sliding = slider.get();
    Slide(sliding ? -sliding->size().y : 0.0f, true);
}

void SettingsUI::Close() {
    Slide(0.0f, false);
}

void SettingsUI::Toggle() {
    value = !value;
    if (value) {
        Open();
    } else {
        Close();
    }
}

void SettingsUI::Slide(float y, bool interactable) {
    if (slider) platform::tween::anchorPosYTo(slider, y, transitionTime);
    // The call outlives this function, so it keeps a reference and checks it again: the component
    // may be gone when the delay ends.
    platform::tween::delayedCall(transitionTime, [self = platform::refTo(this), interactable] {
        SettingsUI* live = self.get();
        if (!live) return;
        for (const auto& item : live->items) {
            if (!item) continue;
            // An item may carry several selectables or none; each one found is switched.
            for (platform::ui::Selectable* control : item->getComponents<platform::ui::Selectable>())
                control->setInteractable(interactable);
        }
    });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SettingsUI, "SettingsUI") {
    type.field("items", &Kivo::SettingsUI::items);
    type.field("slider", &Kivo::SettingsUI::slider);
    type.field("a", &Kivo::SettingsUI::a);
    type.field("b", &Kivo::SettingsUI::b);
    type.field("transitionTime", &Kivo::SettingsUI::transitionTime);
    type.operation("Open", &Kivo::SettingsUI::Open);
    type.operation("Close", &Kivo::SettingsUI::Close);
    type.operation("Toggle", &Kivo::SettingsUI::Toggle);
}
