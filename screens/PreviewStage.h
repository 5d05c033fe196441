#pragma once
// A screen's 3D preview: its camera draws the preview layer into a texture of its own, which a raw image
// of the screen's canvas shows. A size of 0 makes the texture as large as the screen, so that a pointer on
// a full-screen image points at the same place for the camera (the shop's drag to turn the baby).

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Camera;
namespace ui {
class RawImage;
}
}  // namespace platform

namespace Kivo {

class PreviewStage : public platform::Behaviour {
public:
    void onCreate() override;

    // Editor-set.
    platform::Ref<platform::Camera> camera;
    platform::Ref<platform::ui::RawImage> image;
    int width = 540;
    int height = 960;
};

}  // namespace Kivo
