#pragma once
// A developer placeholder for capturing skin pictures; it holds the skin controller it would dress and
// does nothing yet.

#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace Kivo {

class AutoCaptureSkins : public platform::Behaviour {
public:
    // Editor-set: the object carrying the skin controller.
    platform::Ref<platform::Object> skinController;
};

}  // namespace Kivo
