#pragma once
// A value between minValue and maxValue, set by code or by pressing and dragging along the slider. The
// value is kept clamped (and whole with wholeNumbers); onValueChanged fires only when it really changes,
// also when a new minimum or maximum pushes it. The fill rectangle stretches to the value and the handle
// sits at it; pointer positions are read along the handle's parent (else the fill's parent, else the
// slider itself).

#include "platform/assets/WiredEvent.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
MEADOWRAID_ENUM(SliderDirection, {"LeftToRight", SliderDirection::LeftToRight},
                {"RightToLeft", SliderDirection::RightToLeft}, {"BottomToTop", SliderDirection::BottomToTop},
                {"TopToBottom", SliderDirection::TopToBottom})

namespace detail {
struct UiTypes;
}

class Slider final : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    WiredEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    // Non-finite values are refused with a warning.
    void setMinValue(float min);
    void setMaxValue(float max);
    void setValue(float value);
    void setValueWithoutNotify(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    // 0 at minValue, 1 at maxValue (0 when they are equal).
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection direction);
    RectTransform* fillRect() const { return fillRect_.get(); }
    void setFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setHandleRect(RectTransform* rect);

    void onPointerDown(PointerEventData& event) override;
    void onInitializePotentialDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEnable() override;

private:
    friend struct detail::UiTypes;

    void set(float value, bool notify);
    float clamped(float value) const;
    bool finite(float value, const char* what) const;
    void updateVisuals();
    void followPointer(Vec2 screenPoint);
    bool reversed() const;
    Axis axis() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace platform::ui
