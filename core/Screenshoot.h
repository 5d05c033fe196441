#pragma once
// A developer's screenshot helper: it takes the camera on its object, makes sure the "Screenshots" folder
// exists beside the working directory and names pictures by level and local time. The keys and the
// resolution are kept for content; nothing in this build reads them or takes a picture with them.

#include <string>

#include "platform/input/KeyCode.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/render/Camera.h"

namespace Kivo {

class Screenshoot : public platform::Behaviour {
public:
    static constexpr const char* kFolder = "Screenshots";

    platform::Ref<platform::Camera> cam;
    platform::KeyCode key1 = platform::KeyCode::Space;
    platform::KeyCode key2 = platform::KeyCode::LeftShift;
    // Editor-set.
    int resWidth = 1920;
    int resHeight = 1080;

    // "Screenshots/screen_<profile level>_<yyyy-MM-dd_HH-mm-ss>.png"; two in the same second share it.
    static std::string ScreenShotName();

    void onCreate() override;
};

}  // namespace Kivo
