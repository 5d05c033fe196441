/*
 * Places the object each frame at a base position plus a height read from the curve, both base and
 * direction being fixed once in onCreate.
 */
#include "core/PositionAnimationCurve.h"

#include "platform/anim/AnimFields.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/time/Time.h"

namespace Kivo {

void PositionAnimationCurve::onCreate() {
    localPosition = transform().localPosition();
    // A later change of flip has no effect.
    sign = flip ? -1.0f : 1.0f;
}

void PositionAnimationCurve::onFrame() {
    if (finished) {
        setEnabled(false);
        return;
    }
    const float height = sign * animationCurve.evaluate(time / duration) * Height;
    // Starting from the stored base keeps offsets from adding up: a curve value of 0.5 with Height
    // 2 is always 1 unit away.
    transform().setLocalPosition(localPosition + platform::Vec3::up() * height);
    time += platform::Time::frameTime();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::PositionAnimationCurve, "PositionAnimationCurve") {
    type.field("Height", &Kivo::PositionAnimationCurve::Height);
    type.field("duration", &Kivo::PositionAnimationCurve::duration);
    type.field("animationCurve", &Kivo::PositionAnimationCurve::animationCurve);
    type.field("flip", &Kivo::PositionAnimationCurve::flip);
    type.field("finished", &Kivo::PositionAnimationCurve::finished);
}
