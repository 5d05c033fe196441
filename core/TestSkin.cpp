/*
 * Loads a skin by name and then hands it to a controller; a missing skin is reported even when no
 * controller is set.
 */
#include "core/TestSkin.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "screens/SkinController.h"

namespace Kivo {

void TestSkin::ChangeSkin() {
    // The field is overwritten before the test, so a failed load leaves it null while the model
    // keeps its earlier skin.
    skin = SkinController::LoadSkin(skinName);
    if (!skin) {
        platform::log::warning("Missing skin: " + skinName);
        return;
    }
    if (SkinController* dresser = skinController.get()) dresser->SetSkin(skin.get());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::TestSkin, "TestSkin") {
    type.field("skinController", &Kivo::TestSkin::skinController);
    type.field("skinName", &Kivo::TestSkin::skinName);
    type.operation("ChangeSkin", &Kivo::TestSkin::ChangeSkin);
}
