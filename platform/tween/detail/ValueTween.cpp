/*
 * Turns a rotation about one axis fixed when the tween begins: begin reduces the change to an
 * angle and an axis, and apply turns the start by a share of that angle.
 */
#include "platform/tween/detail/ValueTween.h"

namespace platform::detail {

void QuatTween::begin() {
    if (!fromApplied_) {
        start_ = get_();
        end_ = relative ? start_ * value_ : value_;
    }
    start_ = Quat::normalize(start_);
    Quat::normalize(end_ * Quat::inverse(start_)).toAngleAxis(angle_, axis_);
    // A turn of 270 degrees becomes -90 about the same axis, the shorter way.
    if (angle_ > 180.0f) angle_ -= 360.0f;
}

void QuatTween::apply(const TweenStep& step) {
    const float turns = static_cast<float>(step.increments) + step.eased;
    set_(Quat::angleAxis(angle_ * turns, axis_) * start_);
}

bool QuatTween::makeFrom(bool relativeToCurrent) {
    end_ = get_();
    start_ = relativeToCurrent ? end_ * value_ : value_;
    fromApplied_ = true;
    set_(start_);
    return true;
}

}  // namespace platform::detail
