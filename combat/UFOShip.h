#pragma once
// A flying saucer that loops over the field for ever, its beam spinning and its lights pulsing. Whatever
// its beam touches on the squad's, the enemies' or the corpses' layer takes 100 points of a saucer hit and
// is pulled up into the hole, shrinking, then gone. A baby is taken only when that hit really killed it
// (one between hits, driving, or saved by armour stays on the ground); an invulnerable one is never
// touched. Its hum grows louder as the leader nears, and falls silent with the sound option off.

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class AudioSource;
class Collider;
class MeshRenderer;
class Transform;
}  // namespace platform

namespace Kivo {

class UFOShip : public platform::Behaviour {
public:
    // Beyond this distance from the leader the hum is silent.
    static constexpr float soundDistance = 5.0f;
    // The running index; the level driver restarts it at every level load.
    static inline int UFOCount = 0;

    // Takes its audio source.
    void onCreate() override;
    // Starts the loop, the beam's spin and the lights, and takes its index.
    void onStart() override;
    // The hum.
    void onPhysicsStep() override;
    // The beam catches what stands beneath it.
    void onTriggerStay(platform::Collider& other) override;

    // Closes the loop at the start and flies it endlessly; a loop of no length is an error and it stays.
    void Trigger();

    int Index() const { return index; }
    float TargetVolume() const { return targetVolume; }

    // Editor-set.
    std::vector<platform::Vec3> points;  // offsets from where it starts
    float Velocity = 5.0f;
    platform::Ref<platform::Transform> hole;
    platform::Ref<platform::Transform> suckFx;
    std::vector<platform::Ref<platform::MeshRenderer>> ledFx;
    float walkVelocity = 0.02f;
    float targetVolume = 1.0f;
    float rate = 0.3f;  // not read
    float volumeScale = 0.3f;

private:
    bool Catchable(const platform::Collider& other) const;
    void PullUp(platform::Collider& other);
    void Spin();
    float LeaderFactor() const;

    platform::Ref<platform::AudioSource> audioSource;
    int index = 0;
    platform::Vec3 lastTrackPosition{};
    float trackDistance = 0.0f;
};

}  // namespace Kivo
