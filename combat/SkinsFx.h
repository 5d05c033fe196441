#pragma once
// The skin-unlock display's effects: one object per skin, named after it; only the unlocked skin's shows.

#include <string_view>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
}

namespace Kivo {

class SkinsFx : public platform::Behaviour {
public:
    void TryActive(std::string_view skinName);

    // Editor-set.
    std::vector<platform::Ref<platform::Object>> fxs;
};

}  // namespace Kivo
