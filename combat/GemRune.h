#pragma once
// A gem cache hidden in uncut grass: a second after the level starts, the first squad baby to touch it
// cuts the grass over it and its gems grow into sight. It is not a rune: the power-up clock never sees it.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class SphereCollider;
class Transform;
}  // namespace platform

namespace Kivo {

class GemRune : public platform::Behaviour {
public:
    void onCreate() override;
    void onTriggerEnter(platform::Collider& other) override;

    bool CanTake() const { return canTake; }

    // Editor-set.
    platform::Ref<platform::SphereCollider> collider;
    platform::Ref<platform::Transform> gemGroup;
    float scaleDuration = 0.5f;
    float canTakeDuration = 1.0f;

private:
    float scale = 1.0f;
    bool canTake = false;
};

}  // namespace Kivo
