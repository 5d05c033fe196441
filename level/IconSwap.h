#pragma once
// Swaps the blue and red team icons for the coloured-enemies experiment; inert while that experiment is off.

#include <memory>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Sprite;
namespace ui {
class Image;
}
}  // namespace platform

namespace Kivo {

class IconSwap : public platform::Behaviour {
public:
    void onCreate() override;

    // Editor-set.
    platform::Ref<platform::ui::Image> blueImage;
    platform::Ref<platform::ui::Image> redImage;
    std::shared_ptr<platform::Sprite> blue;
    std::shared_ptr<platform::Sprite> red;
};

}  // namespace Kivo
