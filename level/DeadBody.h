#pragma once
// A ragdoll corpse, kept inactive under its owner until the death: then it is thrown, survives its owner's
// deactivation under a new parent, and sinks slowly when it lands in a lake. An enemy's corpse moves to the
// corpse layer, where view cones see it, and flashes white when a guard notices it. DeadFx is the death
// splash a skin leaves where its baby died.

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
class ParticleSystem;
class Renderer;
class RigidBody;
class SpriteRenderer;
class Texture;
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

    static constexpr int CorpseLayer = 23;
    static constexpr float WhiteSeconds = 0.3f;

    // Shown under `parent`, every part loose, the root part pushed with `force`.
    void Hit(platform::Transform* parent, platform::Vec3 force);
    // The same, with every part moved to `layer` (enemies pass the corpse layer).
    void Hit(platform::Transform* parent, platform::Vec3 force, int layer);
    // The skin's texture on the body's second material.
    void SetTexture(std::shared_ptr<platform::Texture> texture);
    // A guard noticed the corpse: a short white flash, one at a time.
    void WhiteEffect();
    // The object of the root part.
    platform::Object* Body() const;
    bool FalledWater() const { return falledWater; }

    // Editor-set: the root part first.
    std::vector<platform::Ref<platform::RigidBody>> parts;
    platform::Ref<platform::Renderer> renderer;
    platform::Ref<platform::Object> white;
    float gravityScale = 0.2f;

private:
    void Sink();

    bool falledWater = false;
    bool IsActivedWhite = false;
    platform::Vec3 waterFallGravity{};
};

// The death splash: a tinted sprite that grows on the ground and a burst of particles.
class DeadFx : public platform::Behaviour {
public:
    void Play(platform::Color colour, platform::Vec3 position);

    // Editor-set.
    platform::Ref<platform::SpriteRenderer> splash;
    platform::Ref<platform::ParticleSystem> particleSystem;
};

}  // namespace Kivo
