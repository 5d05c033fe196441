/*
 * Starts one endless tween at creation and leaves all later motion to it. The fields are read only
 * then, so changing them afterwards does not alter the running turn.
 */
#include "core/RotateBehavior.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TweenFieldNames.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {

void RotateBehavior::onCreate() {
    platform::Transform& node = transform();
    platform::Vec3 euler = node.localEulerAngles();
    // Only z is replaced; the x and y read above go unchanged into the tween's target, so the
    // object keeps its tilt. With the defaults, 360 degrees over 2 s is 180 a second.
    euler.z = from;
    node.setLocalEulerAngles(euler);
    tween = platform::tween::localRotateBeyond360(platform::refTo(&node),
                                                  platform::Vec3(euler.x, euler.y, to), duration)
                .setLoops(-1, loopType)
                .setEase(ease);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RotateBehavior, "RotateBehavior") {
    type.field("duration", &Kivo::RotateBehavior::duration);
    type.field("from", &Kivo::RotateBehavior::from);
    type.field("to", &Kivo::RotateBehavior::to);
    type.field("loopType", &Kivo::RotateBehavior::loopType);
    type.field("ease", &Kivo::RotateBehavior::ease);
}
