#include "core/TestSkin.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"

namespace Kivo {

void TestSkin::ChangeSkin() {
    skin = platform::Resources::load<SkinData>("Skins/" + skinName);
    if (!skin) platform::log::warning("Missing skin: " + skinName);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::TestSkin, "TestSkin") {
    type.field("skinController", &Kivo::TestSkin::skinController);
    type.field("skinName", &Kivo::TestSkin::skinName);
    type.operation("ChangeSkin", &Kivo::TestSkin::ChangeSkin);
}
