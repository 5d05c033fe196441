#pragma once
// Captures a preview picture of every level: placed in the gameplay scene, it waits one frame after the
// level has come up, writes "Preview/Level_NNN.png" for the profile's level and, while goNext holds,
// raises the saved level by one and reloads the gameplay scene, so the next level's picture follows. It
// stops once the raised level reaches the number of entries in the level list (also when it started past
// it), so the saved level is raised at most once beyond the list. The "Preview" folder must exist in the
// data directory; without it each capture is a warning and no file.

#include <string>

#include "platform/object/Object.h"

namespace Kivo {

class AutoScreenshot : public platform::Behaviour {
public:
    static inline bool goNext = true;

    // "Preview/Level_" + the level as three digits + ".png".
    static std::string PreviewPath(int level);

    void onStart() override;

private:
    void CaptureAndGoOn();
};

}  // namespace Kivo
