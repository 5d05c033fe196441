#pragma once
// The puddle a slowing shell leaves: babies wade through it at half speed, and it fades away lifeTime
// seconds after it appeared. A baby gets its speed back when it steps out, and also when it or the
// puddle goes away while it stands inside, since nothing steps out then.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Renderer;
}  // namespace platform

namespace Kivo {

class Baby;

class SlowArea : public platform::Behaviour {
public:
    // Starts the fade: lifeTime later the puddle fades out in 0.5 s and goes.
    void onCreate() override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
    // A baby that went away inside the puddle gets its speed back.
    void onPhysicsStep() override;
    // The puddle going away frees everyone in it.
    void onDisable() override;

    // Editor-set.
    platform::Ref<platform::Renderer> render;
    float lifeTime = 3.0f;

private:
    void Release(Baby& baby);

    std::vector<platform::Ref<Baby>> slowed;
};

}  // namespace Kivo
