/*
 * Sets each effect by comparing its object's name with the skin's, so one pass both shows the
 * match and hides the rest; an unknown name hides them all.
 */
#include "combat/SkinsFx.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"

namespace Kivo {

void SkinsFx::TryActive(std::string_view skinName) {
    for (const platform::Ref<platform::Object>& fx : fxs)
        if (platform::Object* shown = fx.get()) shown->setActive(shown->name() == skinName);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SkinsFx, "SkinsFx") {
    type.field("fxs", &Kivo::SkinsFx::fxs);
}
