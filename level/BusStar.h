#pragma once
// A row of stars that light up one by one as the squad passes their zones.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
}

namespace Kivo {

class BusStar : public platform::Behaviour {
public:
    // Every star starts hidden.
    void onCreate() override;

    // Shows star `index`; an index outside the row does nothing.
    void ShowStar(int index);

    // Editor-set.
    std::vector<platform::Ref<platform::Object>> stars;
};

}  // namespace Kivo
