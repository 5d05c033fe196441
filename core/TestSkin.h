#pragma once
// A developer check of one skin: on its first frame and on ChangeSkin it dresses the skin controller's
// model in "Skins/" + skinName.

#include <string>

#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "screens/SkinData.h"

namespace Kivo {

class SkinController;

class TestSkin : public platform::Behaviour {
public:
    // Editor-set.
    platform::Ref<SkinController> skinController;
    std::string skinName;

    // The skin last loaded; null when skinName names none.
    platform::Ref<SkinData> skin;

    // A missing skin logs "Missing skin: <name>" and leaves the model as it is.
    void ChangeSkin();

    void onStart() override { ChangeSkin(); }
};

}  // namespace Kivo
