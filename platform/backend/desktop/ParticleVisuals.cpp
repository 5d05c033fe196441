/*
 * Moves stored particles first, then adds those emitted since the last update, then trims to the
 * model's count. That order leaves newborns at the origin with age zero for their first frame, and
 * lets the trim take the oldest from the front.
 */
#include "platform/backend/desktop/ParticleVisuals.h"

#include <algorithm>
#include <cmath>

namespace platform::desktop {

const std::vector<ParticleVisual>& ParticleVisuals::update(ParticleSystem& system, int frame, float seconds) {
    State& state = states_[&system];
    if (state.system != Ref<ParticleSystem>(&system)) {
        // A new system, or another one where a freed one lived.
        state = State{};
        state.system = Ref<ParticleSystem>(&system);
    }
    if (state.frame == frame) return state.particles;
    state.frame = frame;
    // A pause stops movement and ageing only; spawning and trimming still follow the model.
    if (!system.isPaused()) {
        const float dt = std::max(seconds * system.simulationSpeed, 0.0f);
        for (ParticleVisual& p : state.particles) {
            p.position += p.velocity * dt;
            p.age += dt;
        }
    }
    // If the emitted total has fallen, the difference is negative, nothing spawns, and the next
    // line takes up the new total.
    spawn(state, system, system.totalEmitted() - state.emitted);
    state.emitted = system.totalEmitted();
    const auto alive = static_cast<std::size_t>(std::max(system.particleCount(), 0));
    // With 13 held and 8 alive, the first 5 go.
    if (state.particles.size() > alive)
        state.particles.erase(state.particles.begin(),
                              state.particles.end() - static_cast<std::ptrdiff_t>(alive));
    return state.particles;
}

void ParticleVisuals::spawn(State& state, const ParticleSystem& system, std::int64_t count) {
    // More than the model keeps alive would be trimmed at once; skip making them.
    count = std::min<std::int64_t>(count, std::max(system.particleCount(), 0));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const Vec3 origin = system.transform().position();
    for (std::int64_t i = 0; i < count; ++i) {
        // The absolute value keeps y upward; a zero direction is replaced below so the particle
        // still moves.
        Vec3 direction(unit(state.random), std::abs(unit(state.random)), unit(state.random));
        direction = direction.normalized();
        if (direction == Vec3::zero()) direction = Vec3::up();
        state.particles.push_back({origin, direction * system.startSpeed, 0.0f});
    }
}

void ParticleVisuals::collect() {
    std::erase_if(states_, [](const auto& entry) { return !entry.second.system; });
}

}  // namespace platform::desktop
