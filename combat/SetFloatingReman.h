#pragma once
// Paints a decorative guard model (one floating by, one on a poster) in the guards' red when it is made;
// the coloured-enemies experiment (off in this build) picks one of its own colours instead.

#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Renderer;
}

namespace Kivo {

class SetFloatingReman : public platform::Behaviour {
public:
    void onCreate() override;

    // Editor-set.
    std::vector<platform::Ref<platform::Renderer>> renderers;
    std::vector<platform::Color> randomColors;
};

}  // namespace Kivo
