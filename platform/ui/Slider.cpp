/*
 * Keeps a value within a range and shows it through a fill and a handle. Value changes run through
 * set(), which clamps, stores, redraws and then notifies. Pointer input goes the other way:
 * followPointer() turns a screen point into a share of the track and hands it to
 * setNormalizedValue(). Non-finite numbers are refused at the public setters, so set() can rely on
 * finite input from them.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenSpace.h"

namespace platform::ui {

bool Slider::finite(float value, const char* what) const {
    if (std::isfinite(value)) return true;
    log::warning(std::string("Slider::") + what + ": the value on '" + object().name() +
                 "' is not finite; refused");
    return false;
}

void Slider::setMinValue(float min) {
    if (!finite(min, "setMinValue") || min == minValue_) return;
    minValue_ = min;
    set(value_, true);
    updateVisuals();
}

void Slider::setMaxValue(float max) {
    if (!finite(max, "setMaxValue") || max == maxValue_) return;
    maxValue_ = max;
    set(value_, true);
    // set() returns early when the value still fits, yet its share has changed: 5 is half of 0 to
    // 10 but a quarter of 0 to 20.
    updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
    if (on == wholeNumbers_) return;
    wholeNumbers_ = on;
    set(value_, true);
    updateVisuals();
}

void Slider::setValue(float value) {
    if (finite(value, "setValue")) set(value, true);
}

void Slider::setValueWithoutNotify(float value) {
    if (finite(value, "setValueWithoutNotify")) set(value, false);
}

float Slider::clamped(float value) const {
    // Like a plain clamp, but never fails on a reversed range: below the minimum reads the minimum.
    float v = value < minValue_ ? minValue_ : (value > maxValue_ ? maxValue_ : value);
    // Halves round away from zero, so 1.5 becomes 2.
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float value, bool notify) {
    float v = clamped(value);
    // Dragging within the same whole number therefore raises no repeated events.
    if (v == value_) return;
    value_ = v;
    // Comes before the event, so listeners find the value and its display already in agreement.
    updateVisuals();
    if (notify) onValueChanged.raise(v);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (minValue_ == maxValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float normalized) {
    if (!finite(normalized, "setNormalizedValue")) return;
    float t = std::clamp(normalized, 0.0f, 1.0f);
    // Clamping and rounding still apply: 0.26 of a whole-number range of 0 to 10 is 2.6 and
    // becomes 3.
    setValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::setDirection(SliderDirection direction) {
    direction_ = direction;
    updateVisuals();
}

void Slider::setFillRect(RectTransform* rect) {
    fillRect_ = rect;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    updateVisuals();
}

bool Slider::reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

Axis Slider::axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft
               ? Axis::Horizontal
               : Axis::Vertical;
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    int a = axis() == Axis::Horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect_.get()) {
        auto* image = fill->getComponent<Image>();
        if (image && image->type() == ImageType::Filled) {
            // A filled image shows the share by itself, so its rectangle is left alone.
            image->setFillAmount(t);
        } else {
            Vec2 min = Vec2::zero();
            Vec2 max = Vec2::one();
            if (reversed()) {
                // At 0.3 from right to left the fill spans anchors 0.7 to 1; across the slide axis
                // it covers the full parent.
                min[a] = 1.0f - t;
            } else {
                max[a] = t;
            }
            fill->setAnchors(min, max);
        }
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vec2 min = Vec2::zero();
        Vec2 max = Vec2::one();
        // Both anchors meet at one point on the slide axis, so the handle keeps its own length
        // there and only moves.
        min[a] = max[a] = reversed() ? 1.0f - t : t;
        handle->setAnchors(min, max);
    }
}

void Slider::followPointer(Vec2 screenPoint) {
    RectTransform* area = nullptr;
    // The handle's parent is preferred, then the fill's, because their anchors are shares of that
    // same rectangle; the slider's own is the last resort.
    if (RectTransform* handle = handleRect_.get()) area = handle->parentRect();
    if (!area) {
        if (RectTransform* fill = fillRect_.get()) area = fill->parentRect();
    }
    if (!area) area = getComponent<RectTransform>();
    if (!area) return;
    std::optional<Vec2> local = detail::screenToLocal(area->transform(), screenPoint);
    Rect r = area->rect();
    int a = axis() == Axis::Horizontal ? 0 : 1;
    float length = a == 0 ? r.width : r.height;
    if (!local || length <= 0.0f) return;
    // In an area starting at -100 and 200 long, a local 50 gives 0.75, or 0.25 when reversed.
    float t = std::clamp(((*local)[a] - (a == 0 ? r.x : r.y)) / length, 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::onPointerDown(PointerEventData& event) {
    // The base call records the press; overriding without it would leave isPressed() false.
    Selectable::onPointerDown(event);
    if (isInteractable()) followPointer(event.position);
}

void Slider::onInitializePotentialDrag(PointerEventData& event) {
    // The handle should follow from the first movement, as the press has already moved it.
    event.useDragThreshold = false;
}

void Slider::onDrag(PointerEventData& event) {
    if (isInteractable()) followPointer(event.position);
}

void Slider::onEnable() {
    set(value_, false);
    // Needed even after set(), which does not redraw when the value is already in range.
    updateVisuals();
}

}  // namespace platform::ui
