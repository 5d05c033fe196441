#pragma once
// Where particles fly. The model counts particles and their remaining lives; the renderer gives each one a
// place: born at the system's position, flying out at the start speed in a random direction of the upper
// half sphere, fading and shrinking over the last third of its life. The newest particles are the ones
// kept when the model's count drops, since every particle of a system lives equally long.

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/object/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace platform::desktop {

struct ParticleVisual {
    Vec3 position;
    Vec3 velocity;
    float age = 0.0f;
};

class ParticleVisuals {
public:
    // The system's particles, moved on by `seconds` once per frame number (later calls in the same frame,
    // from other cameras, only read).
    const std::vector<ParticleVisual>& update(ParticleSystem& system, int frame, float seconds);
    // Forgets systems that are gone.
    void collect();

private:
    struct State {
        Ref<ParticleSystem> system;
        std::int64_t emitted = 0;
        int frame = -1;
        std::vector<ParticleVisual> particles;  // oldest first
        std::minstd_rand random{1};
    };
    void spawn(State& state, const ParticleSystem& system, std::int64_t count);

    std::unordered_map<const ParticleSystem*, State> states_;
};

}  // namespace platform::desktop
