#pragma once
// A teleport pad: a squad baby stepping on it vanishes and grows back at the pad's exit.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Transform;
}  // namespace platform

namespace Kivo {

class TeleportIn : public platform::Behaviour {
public:
    // A baby's own scale, which it grows back to at the exit.
    static constexpr float BabyScale = 0.2f;
    static constexpr float GrowSeconds = 0.1f;

    void onTriggerEnter(platform::Collider& other) override;

    // Editor-set.
    platform::Ref<platform::Transform> outPosTrans;  // the exit
};

}  // namespace Kivo
