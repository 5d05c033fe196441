#pragma once
// The cage of a captive group: its light pulses while the captives wait, and when they are freed the
// bars fly apart, the glass shatters and the base sinks into the ground.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
class ParticleSystem;
class Renderer;
class RigidBody;
}  // namespace platform

namespace Kivo {

class Prison : public platform::Behaviour {
public:
    static constexpr float LedPulseSeconds = 1.0f;
    static constexpr float SinkDelay = 0.5f;
    static constexpr float SinkDepth = 0.2f;
    static constexpr float SinkSeconds = 1.0f;

    // Collects the bars and starts the light's pulse.
    void onCreate() override;
    // The bars are thrown out from just above the cage's middle.
    void Explosion();

    // Editor-set.
    float force = 10;
    platform::Ref<platform::ParticleSystem> glassFx;
    platform::Ref<platform::Object> glass;
    platform::Ref<platform::Object> baseObject;
    platform::Ref<platform::Renderer> led;

    std::vector<platform::Ref<platform::RigidBody>> ribs;

private:
    void SinkBase() const;
};

}  // namespace Kivo
