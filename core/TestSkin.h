#pragma once
// A developer check of one skin: on its first frame and on ChangeSkin it loads "Skins/" + skinName for the
// skin controller to wear.
//
// Still to come: dressing the model. The skin controller (the screens' 3D preview piece) is not part of
// the game yet, so skinController names the object that will carry it, and ChangeSkin stops once the
// skin is loaded (kept as `skin`); the SetSkin call goes in with the controller.

#include <string>

#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "screens/SkinData.h"

namespace Kivo {

class TestSkin : public platform::Behaviour {
public:
    // Editor-set.
    platform::Ref<platform::Object> skinController;
    std::string skinName;

    // The skin last loaded; null when skinName names none.
    platform::Ref<SkinData> skin;

    // Loads the named skin; a missing one logs "Missing skin: <name>" and leaves the model as it is.
    void ChangeSkin();

    void onStart() override { ChangeSkin(); }
};

}  // namespace Kivo
