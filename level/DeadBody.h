#pragma once
// A ragdoll corpse, kept inactive under its owner until the death: then it is thrown, survives its owner's
// deactivation under a new parent, and sinks slowly when it lands in a lake. For now the white flash of a
// noticed corpse, the skin texture on its renderer and the enemies' throw onto the corpse layer are still
// to come.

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
    // The object of the root part.
    platform::Object* Body() const;
    bool FalledWater() const { return falledWater; }

    // Editor-set: the root part first.
    std::vector<platform::Ref<platform::RigidBody>> parts;
    float gravityScale = 0.2f;

private:
    void Sink();

    bool falledWater = false;
    platform::Vec3 waterFallGravity{};
};

}  // namespace Kivo
