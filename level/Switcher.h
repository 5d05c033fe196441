#pragma once
// The mower's floor switch: the first baby to step on it throws the lever, which turns yellow, and the
// mower it belongs to starts. It flips once.

#include "platform/event/Multicast.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Transform;
}  // namespace platform

namespace Kivo {

class Switcher : public platform::Behaviour {
public:
    void onTriggerEnter(platform::Collider& other) override;

    // Throws the lever and tells the mower.
    void Trigger();

    platform::Multicast<> OnTriggered;

    // Editor-set.
    platform::Ref<platform::Transform> num;  // the lever picture; its second slot is the knob's colour

    bool trigged = false;
};

}  // namespace Kivo
