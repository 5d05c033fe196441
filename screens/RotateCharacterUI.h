#pragma once
// Lets the player turn the shop's 3D baby by dragging across it: a drag that starts on the box around the
// baby turns it about the vertical axis, moveSpeed degrees per world unit of horizontal drag.

#include "platform/math/LayerMask.h"
#include "platform/math/Plane.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Camera;
class Collider;
class Transform;
}  // namespace platform

namespace Kivo {

class RotateCharacterUI : public platform::Behaviour {
public:
    static constexpr float kRayLength = 100.0f;

    void onFrame() override;

    platform::Vec3 startHitPosition{};
    platform::Vec3 startEulerAngle{};
    bool rotating = false;
    platform::Plane plane;

    // Editor-set.
    platform::Ref<platform::Camera> camera;
    platform::LayerMask hitLayer;
    float moveSpeed = 10.0f;
    platform::Ref<platform::Transform> babyPreview;
    platform::Ref<platform::Collider> rotateBox;

private:
    void StartDrag(platform::Camera& view, platform::Transform& baby);
    void Drag(platform::Camera& view, platform::Transform& baby) const;
};

}  // namespace Kivo
