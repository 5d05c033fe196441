#pragma once
// A health bar over an enemy: a filled image showing the share of health left.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform::ui {
class Image;
}

namespace Kivo {

class HealthBar : public platform::Behaviour {
public:
    // The share left, 0 to 1.
    void SetAmount(float fraction);
    float Amount() const { return amount; }

    // Editor-set.
    platform::Ref<platform::ui::Image> fillImage;

private:
    float amount = 1.0f;
};

}  // namespace Kivo
