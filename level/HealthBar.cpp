#include "level/HealthBar.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace Kivo {

void HealthBar::SetAmount(float fraction) {
    amount = std::clamp(fraction, 0.0f, 1.0f);
    if (fillImage) fillImage->setFillAmount(amount);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::HealthBar, "HealthBar") {
    type.field("fillImage", &Kivo::HealthBar::fillImage);
}
