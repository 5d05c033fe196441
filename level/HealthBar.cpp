/*
 * Passes a fill share on to the image unchanged, so the caller works out the 0 to 1 value; without
 * an image nothing happens.
 */
#include "level/HealthBar.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace Kivo {

void HealthBar::SetAmount(float fill) {
    if (fillImage) fillImage->setFillAmount(fill);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::HealthBar, "HealthBar") {
    type.field("fillImage", &Kivo::HealthBar::fillImage);
    type.operation("SetAmount", &Kivo::HealthBar::SetAmount);
}
