#pragma once
// A health bar drawn as a filled image: the boss's, shown over the HUD.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform::ui {
class Image;
}

namespace Kivo {

class HealthBar : public platform::Behaviour {
public:
    // The filled share of the bar, 0 to 1.
    void SetAmount(float fill);

    // Editor-set.
    platform::Ref<platform::ui::Image> fillImage;
};

}  // namespace Kivo
