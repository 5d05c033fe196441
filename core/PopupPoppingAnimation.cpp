/*
 * Tweens the scale of the component's own object and reports from the completion callback, so the
 * navigator hears of the end only after the whole tween has run.
 */
#include "core/PopupPoppingAnimation.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Vec3.h"
#include "platform/object/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {

void PopupPoppingAnimation::AnimateIn() {
    // The tween is given only its end value, so the start is set here; a popup shrunk away earlier
    // may have been left at another scale.
    transform().setLocalScale(platform::Vec3::zero());
    platform::tween::scaleTo(platform::refTo(&transform()), platform::Vec3::one(), duration)
        .setEase(platform::Ease::OutBack)
        .onComplete([self = platform::refTo(this)] {
            // A component destroyed during the tween sends no report.
            if (self) self->ReportAnimatedIn();
        });
}

void PopupPoppingAnimation::AnimateOut() {
    transform().setLocalScale(platform::Vec3::one());
    platform::tween::scaleTo(platform::refTo(&transform()), platform::Vec3::zero(), duration)
        .setEase(platform::Ease::InBack)
        .onComplete([self = platform::refTo(this)] {
            if (self) self->ReportAnimatedOut();
        });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::PopupPoppingAnimation, "PopupPoppingAnimation") {
    type.inherits<Kivo::PopupAnimation>();
    type.field("duration", &Kivo::PopupPoppingAnimation::duration);
}
