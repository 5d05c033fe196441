/*
 * Plays a slide as a clock that runs forwards on the way in and backwards on the way out, so both
 * use one position formula. The Animate methods set the clock through StartSlide; onFrame then
 * advances it, places the target and reports at the end.
 */
#include "core/PopupFlyingAnimation.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Vec3.h"
#include "platform/time/Time.h"

namespace Kivo {

namespace {

platform::Vec3 OnPlane(platform::Vec2 p) {
    return {p.x, p.y, 0.0f};
}

}  // namespace

void PopupFlyingAnimation::onCreate() {
    // Idle until a slide starts; an idle frame would pin the target to `from`.
    setEnabled(false);
}

void PopupFlyingAnimation::AnimateIn() {
    if (!CanSlide()) {
        ReportAnimatedIn();
        return;
    }
    StartSlide(from, 0.0f, 1.0f, duration);
}

void PopupFlyingAnimation::AnimateOut() {
    if (!CanSlide()) {
        ReportAnimatedOut();
        return;
    }
    StartSlide(to, duration, -1.0f, 0.0f);
}

bool PopupFlyingAnimation::CanSlide() const {
    // The duration test also protects the division in onFrame.
    return target && duration > 0.0f;
}

// The start pose goes on this component's own object; the frames move `target`. Content keeps the two the
// same object.
void PopupFlyingAnimation::StartSlide(platform::Vec2 start, float startTime, float slideDirection,
                                      float endTime) {
    transform().setLocalPosition(OnPlane(start));
    time = startTime;
    direction = slideDirection;
    targetTime = endTime;
    setEnabled(true);
}

void PopupFlyingAnimation::onFrame() {
    time += platform::Time::smoothedFrameTime() * direction;
    // With a duration of 0.5, sliding in ends once time passes 0.5; sliding out compares -time
    // with 0 and ends once time drops below 0.
    const bool finished = direction * time > targetTime;
    if (finished) time = targetTime;

    // Halfway through, remaining is 0.5 and p is 0.25, so the target is already three quarters of
    // the way to `to`.
    const float remaining = 1.0f - time / duration;
    const float p = std::clamp(remaining * remaining, 0.0f, 1.0f);
    if (platform::Transform* moved = target.get()) moved->setLocalPosition(OnPlane(to + (from - to) * p));

    if (!finished) return;
    // Disabled before reporting, so a slide started in response to the report stays enabled.
    setEnabled(false);
    if (direction > 0.0f) {
        ReportAnimatedIn();
    } else {
        ReportAnimatedOut();
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::PopupFlyingAnimation, "PopupFlyingAnimation") {
    type.inherits<Kivo::PopupAnimation>();
    type.field("target", &Kivo::PopupFlyingAnimation::target);
    type.field("from", &Kivo::PopupFlyingAnimation::from);
    type.field("to", &Kivo::PopupFlyingAnimation::to);
    type.field("duration", &Kivo::PopupFlyingAnimation::duration);
}
