#pragma once
// A key lying in the level. The first squad baby to touch it pulls it in (CoinMagnet); when it arrives the
// level earns a key, the phone buzzes and a copy of the pickup effect stays on the ground where it lay.
// A level that holds one shows the HUD's key slots.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class Key : public platform::Behaviour {
public:
    // The first squad baby (not a captive) to touch it becomes its target.
    void onTriggerEnter(platform::Collider& other) override;
    // Pulls the model toward the target; collects it once there.
    void onFrame() override;

    // Flies to this target from now on, whoever touched it.
    void Collect(platform::Transform* to);

    // Editor-set.
    platform::Ref<platform::Object> fx;         // the pickup effect, copied where the key lay
    platform::Ref<platform::Transform> model;   // the part that flies
    platform::Ref<platform::Transform> target;  // the baby it flies to, once touched

private:
    void Collected();
};

}  // namespace Kivo
