#pragma once
// Armour pieces that drop one by one, the last of the list first, each falling loose under physics.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
}

namespace Kivo {

class Armor : public platform::Behaviour {
public:
    // The last piece falls and leaves the list; a last piece without a body stays, and nothing falls.
    void Drop();

    // Editor-set.
    std::vector<platform::Ref<platform::Object>> armors;
};

}  // namespace Kivo
