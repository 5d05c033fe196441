/*
 * Shows one of two editor-set objects and hides the other according to a flag; a look without a
 * live object is skipped on its own.
 */
#include "core/CustomToggle.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

namespace Kivo {

void CustomToggle::Set(bool enabled) {
    if (platform::Object* shown = on.get()) shown->setActive(enabled);
    if (platform::Object* shown = off.get()) shown->setActive(!enabled);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::CustomToggle, "CustomToggle") {
    type.field("on", &Kivo::CustomToggle::on);
    type.field("off", &Kivo::CustomToggle::off);
    type.operation("Set", &Kivo::CustomToggle::Set);
}
