/*
 * Writes its own angle as the whole local rotation, so y and z are set back to 0 every frame.
 */
#include "core/RotateX.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/time/Time.h"

namespace Kivo {

void RotateX::onFrame() {
    angle += platform::Time::smoothedFrameTime() * speed;
    // One turn is removed per frame: 359 plus a step of 5 gives 364, kept as 4.
    if (angle > 360.0f) angle -= 360.0f;
    transform().setLocalEulerAngles(platform::Vec3(angle, 0.0f, 0.0f));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RotateX, "RotateX") {
    type.field("speed", &Kivo::RotateX::speed);
    type.field("angle", &Kivo::RotateX::angle);
}
