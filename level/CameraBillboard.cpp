/*
 * Turns an object each frame to face the way the level camera does and shifts it along that line.
 * onStart stores the resting local position and the camera, and onFrame does nothing until it has
 * a camera.
 */
#include "level/CameraBillboard.h"

#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"

namespace Kivo {

void CameraBillboard::onStart() {
    // Outside a level there is no level camera to face.
    const Gameplay* driver = Gameplay::Instance.get();
    if (!driver) {
        object().setActive(false);
        return;
    }
    localStartPosition = transform().localPosition();
    cam = driver->Camera();
}

void CameraBillboard::onFrame() {
    const platform::Camera* camera = cam.get();
    if (!camera) return;
    FaceLikeCamera(*camera);
    platform::Transform& t = transform();
    // Going back to the resting position first keeps the offset from adding up frame after frame.
    t.setLocalPosition(localStartPosition);
    t.setPosition(t.position() + t.forward() * OffsetToCamera);
}

void CameraBillboard::FaceLikeCamera(const platform::Camera& camera) {
    platform::Transform& t = transform();
    const platform::Transform& view = camera.transform();
    // Aiming one step along the view direction copies the camera's facing instead of pointing at
    // the camera.
    t.lookAt(t.position() + view.forward(), view.up());
    if (BillboardX && BillboardY && BillboardZ) return;
    const platform::Vec3 turned = t.eulerAngles();
    // An axis switched off is set to 0: with only BillboardY on, (30, 45, 0) becomes (0, 45, 0).
    t.setEulerAngles(
        {BillboardX ? turned.x : 0.0f, BillboardY ? turned.y : 0.0f, BillboardZ ? turned.z : 0.0f});
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::CameraBillboard, "CameraBillboard") {
    type.field("BillboardX", &Kivo::CameraBillboard::BillboardX);
    type.field("BillboardY", &Kivo::CameraBillboard::BillboardY);
    type.field("BillboardZ", &Kivo::CameraBillboard::BillboardZ);
    type.field("OffsetToCamera", &Kivo::CameraBillboard::OffsetToCamera);
}
