/*
 * Adds speed times the smoothed frame time to the local Euler angles; a speed.y of 90 over a 0.5 s
 * frame turns y by 45 degrees.
 */
#include "core/Rotate.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/time/Time.h"

namespace Kivo {

void Rotate::onFrame() {
    platform::Transform& node = transform();
    node.setLocalEulerAngles(node.localEulerAngles() + speed * platform::Time::smoothedFrameTime());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Rotate, "Rotate") {
    type.field("speed", &Kivo::Rotate::speed);
    type.field("normal", &Kivo::Rotate::normal);
}
