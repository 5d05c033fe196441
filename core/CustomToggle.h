#pragma once
// Two looks of a switch on a settings screen: `on` is shown exactly when the switch is set, `off` exactly
// when it is not.

#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace Kivo {

class CustomToggle : public platform::Behaviour {
public:
    // Editor-set.
    platform::Ref<platform::Object> on;
    platform::Ref<platform::Object> off;

    void Set(bool enabled);
};

}  // namespace Kivo
