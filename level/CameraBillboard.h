#pragma once
// Keeps a piece of interface in the world (a label or a health bar over a head) turned the way the level
// camera faces. An axis whose flag is off keeps no turn about it. Each frame the piece also goes back to
// its start place under its parent and steps OffsetToCamera along its facing.

#include "platform/math/Vec3.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/render/Camera.h"

namespace Kivo {

class CameraBillboard : public platform::Behaviour {
public:
    void onStart() override;
    void onFrame() override;

    // Editor-set.
    bool BillboardX = true;
    bool BillboardY = true;
    bool BillboardZ = true;
    float OffsetToCamera = 0.0f;

    platform::Vec3 localStartPosition;
    platform::Ref<platform::Camera> cam;

private:
    void FaceLikeCamera(const platform::Camera& camera);
};

}  // namespace Kivo
