#pragma once
// Shows one of several objects by name (a sign's states, swapped looks), wired from level events.

#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
}

namespace Kivo {

class ItemController : public platform::Behaviour {
public:
    // Every item is shown exactly when its name is itemName.
    void SetItem(std::string itemName);

    // Editor-set.
    std::vector<platform::Ref<platform::Object>> items;
};

}  // namespace Kivo
