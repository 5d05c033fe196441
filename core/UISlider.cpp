/*
 * Links a slider to a number label and an owner's callback. A change of the slider runs
 * UpdateValue, while Init and SetValue only move the slider and rely on that listener for the
 * rest. Init can run before onCreate, so both attach the listener, and attaching again replaces
 * the earlier one.
 */
#include "core/UISlider.h"

#include <utility>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/text/Text.h"

namespace Kivo {

void UISlider::onCreate() {
    if (!slider) platform::log::warning("UISlider on \"" + object().name() + "\" has no slider");
    Listen();
}

void UISlider::Listen() {
    platform::ui::Slider* control = slider.get();
    if (!control) return;
    control->onValueChanged.removeAllListeners();
    // The reference is checked at each call, so a slider that outlives this row doesn't call into
    // a destroyed object.
    control->onValueChanged.addListener([self = platform::refTo(this)](float v) {
        if (UISlider* live = self.get()) live->UpdateValue(v);
    });
}

void UISlider::Init(const std::string& name, float value, float min, float max, OnValueChanged onChanged) {
    if (platform::ui::Text* label = txtName.get()) label->setText(name);
    // Stored before the slider moves, since setValue below can already call it.
    onValueChanged = std::move(onChanged);
    minValue = min;
    maxValue = max;
    platform::ui::Slider* control = slider.get();
    if (!control) return;
    // A row made under a hidden panel wakes only when the panel is shown; it must hear its value now.
    Listen();
    // The range goes in before the value, so the value meets the new limits and not the old ones.
    control->setMinValue(minValue);
    control->setMaxValue(maxValue);
    control->setValue(value);
}

void UISlider::UpdateValue(float v) {
    // Kept first, so a callback that asks for value() gets the new one.
    _curvalue = v;
    if (platform::ui::Text* number = txtNumb.get()) number->setText(platform::text::formatFixed2(v));
    if (onValueChanged) onValueChanged(v);
}

void UISlider::SetValue(float v) {
    if (platform::ui::Slider* control = slider.get()) control->setValue(v);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::UISlider, "UISlider") {
    type.field("txtName", &Kivo::UISlider::txtName);
    type.field("txtNumb", &Kivo::UISlider::txtNumb);
    type.field("slider", &Kivo::UISlider::slider);
    type.field("minValue", &Kivo::UISlider::minValue);
    type.field("maxValue", &Kivo::UISlider::maxValue);
    type.operation("UpdateValue", &Kivo::UISlider::UpdateValue);
    type.operation("SetValue", &Kivo::UISlider::SetValue);
}
