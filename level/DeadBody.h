#pragma once
// A ragdoll corpse, kept inactive under its owner until the death: then it is thrown, survives its owner's
// deactivation under a new parent, and sinks slowly when it lands in a lake. An enemy's corpse is thrown
// onto the corpse layer, where the guards' cones find it, and flashes white when a guard notices it. The
// skin texture on its renderer is still to come.

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
class RigidBody;
class Transform;
}  // namespace platform

namespace Kivo {

class DeadBody : public platform::Behaviour {
public:
    static inline float globalGravity = -9.81f;
    // Below this height in a lake the corpse has sunk out of sight.
    static constexpr float SunkHeight = -1.5f;
    static constexpr float WaterSurface = 0.1f;

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

    // Shown under `parent`, every part loose, the root part pushed with `force`.
    void Hit(platform::Transform* parent, platform::Vec3 force);
    // The same, every part moving to `layer` (an enemy's corpse goes where the cones see it).
    void Hit(platform::Transform* parent, platform::Vec3 force, int layer);
    // A guard noticed the corpse: `white` shows for a moment; a second notice meanwhile does nothing.
    void WhiteEffect();
    // The object of the root part.
    platform::Object* Body() const;
    bool FalledWater() const { return falledWater; }

    // Editor-set: the root part first.
    std::vector<platform::Ref<platform::RigidBody>> parts;
    float gravityScale = 0.2f;
    platform::Ref<platform::Object> white;

private:
    void Sink();

    bool falledWater = false;
    bool IsActivedWhite = false;
    platform::Vec3 waterFallGravity{};
};

}  // namespace Kivo
