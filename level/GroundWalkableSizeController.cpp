/*
 * Slides the two side grounds along their local x in opposite directions, or deactivates both. A
 * ground that is not set is skipped.
 */
#include "level/GroundWalkableSizeController.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"

namespace Kivo {

namespace {

constexpr float kStripWidth = 4.8f;

void Shift(platform::Transform* ground, float dx) {
    if (ground) ground->setLocalPosition(ground->localPosition() + platform::Vec3{dx, 0, 0});
}

void Hide(platform::Transform* ground) {
    if (ground) ground->object().setActive(false);
}

}  // namespace

void GroundWalkableSizeController::UpdateScale(float scale) {
    // A scale of 0.5 gives 1.2, so the left ground moves by +1.2 and the right by -1.2; a scale of
    // 1 moves nothing. The shift adds to the current position, so repeated calls add up.
    const float o = (1 - scale) * kStripWidth * 0.5f;
    Shift(leftGround.get(), o);
    Shift(rightGround.get(), -o);
}

void GroundWalkableSizeController::ClearNotWalkablSide() {
    Hide(leftGround.get());
    Hide(rightGround.get());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GroundWalkableSizeController, "GroundWalkableSizeController") {
    type.field("leftGround", &Kivo::GroundWalkableSizeController::leftGround);
    type.field("rightGround", &Kivo::GroundWalkableSizeController::rightGround);
}
