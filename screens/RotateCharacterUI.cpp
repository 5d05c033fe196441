/*
 * Turns pointer movement into a rotation by casting the pointer onto a plane fixed when the drag
 * begins. onFrame drives it: a press may start a drag, Drag then sets the angle on each frame
 * while rotating is set, and the release clears it. StartDrag must run first, since it stores the
 * plane, angle and hit point that Drag measures against.
 */
#include "screens/RotateCharacterUI.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace Kivo {
namespace {

platform::Ray PointerRay(const platform::Camera& view) {
    const platform::Vec2 pointer = platform::Input::pointerPosition();
    return view.screenPointToRay({pointer.x, pointer.y, 0.0f});
}

}  // namespace

void RotateCharacterUI::onFrame() {
    platform::Camera* view = camera.get();
    platform::Transform* baby = babyPreview.get();
    if (!view || !baby) return;
    // Press, drag, release in this order: a press and release within one frame still gets one
    // Drag, and the frame of the release applies the last pointer position.
    if (platform::Input::pointerDown(0)) StartDrag(*view, *baby);
    if (rotating) Drag(*view, *baby);
    if (platform::Input::pointerUp(0)) rotating = false;
}

void RotateCharacterUI::StartDrag(platform::Camera& view, platform::Transform& baby) {
    const platform::Ray ray = PointerRay(view);
    platform::RaycastHit hit;
    if (!platform::Physics::raycast(ray.origin, ray.direction, hit, kRayLength, hitLayer)) return;
    // The ray must meet rotateBox itself; another collider reported on hitLayer leaves the drag
    // unstarted.
    if (!rotateBox || hit.collider != rotateBox.get()) return;
    rotating = true;
    startEulerAngle = baby.localEulerAngles();
    // The preview's position is the plane's normal and the forward unit point lies on it, as the shop
    // has always turned; only the horizontal drag counts, so the plane's tilt does not show.
    plane = platform::Plane(baby.position(), platform::Vec3(0.0f, 0.0f, 1.0f));
    if (const auto distance = plane.raycast(ray)) startHitPosition = ray.origin + ray.direction * *distance;
}

void RotateCharacterUI::Drag(platform::Camera& view, platform::Transform& baby) const {
    const platform::Ray ray = PointerRay(view);
    const auto distance = plane.raycast(ray);
    // A ray that misses the plane counts as no drag, which shows the starting angle.
    const float delta = distance ? startHitPosition.x - (ray.origin + ray.direction * *distance).x : 0.0f;
    // Measured from the stored angle, so errors don't build up over frames. With moveSpeed 10,
    // dragging 0.5 units towards positive x gives a delta of -0.5 and a turn of -5 degrees.
    baby.setLocalEulerAngles(startEulerAngle + platform::Vec3::up() * (moveSpeed * delta));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RotateCharacterUI, "RotateCharacterUI") {
    type.field("camera", &Kivo::RotateCharacterUI::camera);
    type.field("hitLayer", &Kivo::RotateCharacterUI::hitLayer);
    type.field("moveSpeed", &Kivo::RotateCharacterUI::moveSpeed);
    type.field("babyPreview", &Kivo::RotateCharacterUI::babyPreview);
    type.field("rotateBox", &Kivo::RotateCharacterUI::rotateBox);
}
