/*
 * Drives one number, openness, and places both wings from it on every frame. onCreate fixes the
 * centre of the check and the full slide; StepOpenness then asks physics who is in range and moves
 * openness one step up or down, so a door can reverse midway without a jump.
 */
#include "level/AutoDoor2.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace Kivo {

float StepOpenness(float openness, platform::Vec3 center, float radius, platform::LayerMask layers,
                   float speed, std::array<platform::Collider*, 10>& buffer) {
    // Only a count above 0 matters, so the buffer's ten places don't limit the detection.
    const int near = platform::Physics::overlapSphere(center, radius, buffer, layers);
    const float step = speed * platform::Time::frameTime();
    // At speed 5 a frame of 0.02 s gives a step of 0.1, so a full slide takes about ten frames;
    // the clamp holds both ends.
    return std::clamp(near > 0 ? openness + step : openness - step, 0.0f, 1.0f);
}

void AutoDoor2::onCreate() {
    const platform::Vec3 position = transform().position();
    // The sphere is centred at height 0 whatever the door's own height, and the place is taken
    // once, at creation.
    center = {position.x, 0, position.z};
    if (platform::Transform* left = leftDoor.get()) {
        const auto* box = left->object().getComponent<platform::BoxCollider>();
        // The box size is local, so the scale turns it into a width: size 2 at scale 1.5 slides 3.
        // Both wings use this figure.
        openDistance = box ? box->size().x * left->lossyScale().x : 0;
    }
    leftLocalPos = platform::Vec3::left() * openDistance;
    rightLocalPos = platform::Vec3::right() * openDistance;
}

void AutoDoor2::onFrame() {
    openness = StepOpenness(openness, center, interactRadius, interactLayer, openSpeed, hitColliders);
    // The local position is replaced, not added to, so a closed wing sits at its parent's origin.
    if (leftDoor) leftDoor->setLocalPosition(leftLocalPos * openness);
    if (rightDoor) rightDoor->setLocalPosition(rightLocalPos * openness);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::AutoDoor2, "AutoDoor2") {
    type.field("leftDoor", &Kivo::AutoDoor2::leftDoor);
    type.field("rightDoor", &Kivo::AutoDoor2::rightDoor);
    type.field("interactLayer", &Kivo::AutoDoor2::interactLayer);
    type.field("openSpeed", &Kivo::AutoDoor2::openSpeed);
    type.field("interactRadius", &Kivo::AutoDoor2::interactRadius);
}
