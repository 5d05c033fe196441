#pragma once
// A coin lying in the level, worth 10. The first squad baby to touch it pulls it in (CoinMagnet); when it
// arrives the level earns the coins with a buzz, a chime and a flash at the leader, and a copy of the
// pickup effect stays where the coin was. It glows from creation on.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class Coin : public platform::Behaviour {
public:
    static constexpr int Value = 10;

    // Puts a copy of the glow just above the coin.
    void onCreate() override;
    // The first squad baby (not a captive) to touch it becomes its target.
    void onTriggerEnter(platform::Collider& other) override;
    // Pulls the coin toward the target; collects it once there.
    void onFrame() override;

    // Flies to this target from now on, whoever touched it.
    void Collect(platform::Transform* to);

    // Editor-set.
    platform::Ref<platform::Object> fx;              // the pickup effect, copied where the coin was taken
    platform::Ref<platform::Object> coinGlowEffect;  // template
    platform::Ref<platform::Transform> target;       // the baby it flies to, once touched

private:
    void Collected();
};

}  // namespace Kivo
