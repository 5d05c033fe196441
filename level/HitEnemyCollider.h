#pragma once
// The gas cloud a burst gas barrel leaves: it clears the grass under it, swells to full size in a fifth
// of a second, hurts every enemy it touches once, and is gone. Babies walk through it unharmed.

#include "platform/object/Component.h"

namespace platform {
class Collider;
}

namespace Kivo {

class HitEnemyCollider : public platform::Behaviour {
public:
    // Leaves the barrel for the level and swells from nothing, then goes out.
    void onCreate() override;
    // Clears the grass under the cloud.
    void onEnable() override;
    void onTriggerEnter(platform::Collider& other) override;

    // Editor-set.
    int damageAmount = 1;

private:
    // The cloud's world size at creation; the grass is cleared within 1.5 of it.
    float scale = 1.0f;
    float timeScale = 0.2f;  // seconds of swelling
};

}  // namespace Kivo
