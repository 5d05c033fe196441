#pragma once
// One row of the developer tuning panel: a name, a slider and the value shown with at most two decimals.
// The slider's run-time listeners are replaced by the row's own at creation (bindings wired in content
// stay); each change shows the value and hands it to the owner's callback.

#include <functional>
#include <string>

#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Kivo {

class UISlider : public platform::Behaviour {
public:
    using OnValueChanged = std::function<void(float)>;

    // Editor-set.
    platform::Ref<platform::ui::Text> txtName;
    platform::Ref<platform::ui::Text> txtNumb;
    platform::Ref<platform::ui::Slider> slider;
    float minValue = 0.0f;
    float maxValue = 1.0f;

    OnValueChanged onValueChanged;

    float value() const { return _curvalue; }

    // Names the row, keeps the callback and range and moves the slider to `value`. A value the slider
    // already holds changes nothing, so neither the shown number nor the callback hears of it.
    void Init(const std::string& name, float value, float min, float max, OnValueChanged onChanged);
    // The slider moved: keep, show and pass on the value.
    void UpdateValue(float v);
    void SetValue(float v);

    void onCreate() override;

private:
    // Replaces the slider's run-time listeners by UpdateValue.
    void Listen();

    float _curvalue = 0.0f;
};

}  // namespace Kivo
