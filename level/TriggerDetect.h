#pragma once
// Tells its owner (a drone's detector) what entered its trigger.

#include <functional>

#include "platform/object/Component.h"

namespace platform {
class Object;
}

namespace Kivo {

class TriggerDetect : public platform::Behaviour {
public:
    void onTriggerEnter(platform::Collider& other) override;

    // Set by the owner; the entering object.
    std::function<void(platform::Object*)> EnterCallback;
};

}  // namespace Kivo
