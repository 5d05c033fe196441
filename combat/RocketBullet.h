#pragma once
// One rocket of a barrage: its ground marker blinks in while it hangs still, then it drops; whatever it
// touches sets off its blast (which does the damage) and leaves a scorch on the ground.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Object;
class RigidBody;
class SpriteRenderer;
}  // namespace platform

namespace Kivo {

class RocketBullet : public platform::Behaviour {
public:
    static constexpr float ScorchHeight = 0.1f;

    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;

    bool Falling() const { return falling; }
    bool Exploded() const { return exploded; }

    // Editor-set.
    platform::Ref<platform::Object> explosion;
    platform::Ref<platform::SpriteRenderer> warningSprite;
    int fadeLoop = 3;
    float fadeDuration = 0.3f;
    float velocity = 5.0f;
    platform::Ref<platform::Object> fx;

private:
    void Drop();

    platform::Ref<platform::RigidBody> rib;
    bool falling = false;
    bool exploded = false;
};

}  // namespace Kivo
