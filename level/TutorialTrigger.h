#pragma once
// The latch tutorial: when a baby walks into its box, the hint hand points at the latch's head and the
// head becomes touchable; releasing any latch hides the hand again.

#include "platform/event/Subscription.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class BoxCollider;
class Object;
class SphereCollider;
}  // namespace platform

namespace Kivo {

class TutorialTrigger : public platform::Behaviour {
public:
    void onCreate() override;
    void onDestroy() override;
    void onTriggerEnter(platform::Collider& other) override;

    // Editor-set.
    platform::Ref<platform::BoxCollider> colliderBox;
    platform::Ref<platform::Object> hand;
    platform::Ref<platform::SphereCollider> headLatchCollider;

private:
    void ShowHand(bool shown);

    platform::Subscription latchTriggered;
};

}  // namespace Kivo
