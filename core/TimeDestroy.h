#pragma once
// Removes its object Duration game seconds after it is shown (a one-shot effect's clean-up).

#include "platform/object/Object.h"

namespace Kivo {

class TimeDestroy : public platform::Behaviour {
public:
    // Editor-set.
    float Duration = 3.0f;

    void onEnable() override { platform::destroy(&object(), Duration); }
};

}  // namespace Kivo
