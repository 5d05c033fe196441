/*
 * Tracks particles as a list of remaining lifetimes that shrink with game time. Two flags steer
 * the flow: simulate() leaves a paused system frozen, ages particles whether or not the system
 * plays, and emits by rate only while it plays. Both ways of emitting, the rate and emit(), end in
 * spawn(), which applies the particle cap. Enabling registers the system with the current
 * RenderWorld, whose frame step calls simulate(); disabling clears it and takes it off that list.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/FieldCodec.h"
#include "platform/render/RenderWorld.h"

namespace platform {

template <class F>
void ParticleSystem::forSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Inactive children are left alone, as their own activation decides for them.
    for (ParticleSystem* system : getComponentsInChildren<ParticleSystem>()) f(*system);
}

void ParticleSystem::play(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // Only a stopped system restarts its cycle; one paused in mid-cycle resumes with its time
        // and fractional debt intact.
        if (!s.playing_) {
            s.time_ = 0.0f;
            s.emitDebt_ = 0.0f;
        }
        s.playing_ = true;
        s.paused_ = false;
    });
}

void ParticleSystem::stop(bool withChildren, ParticleStop mode) {
    forSelfAndChildren(withChildren, [mode](ParticleSystem& s) {
        s.playing_ = false;
        s.paused_ = false;
        if (mode == ParticleStop::StopEmittingAndClear) s.particles_.clear();
    });
}

void ParticleSystem::pause(bool withChildren) {
    forSelfAndChildren(withChildren,
                       [](ParticleSystem& s) { s.paused_ = s.playing_ || !s.particles_.empty(); });
}

void ParticleSystem::clear(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::spawn(int count) {
    // Clamped at zero because maxParticles may have been lowered below the live count, and a
    // negative n would become a huge size_t in the insert. With 998 alive and a cap of 1000, a
    // request for 5 adds 2; the other 3 are dropped and not counted in totalEmitted_.
    const int room = std::max(0, maxParticles - particleCount());
    const int n = std::min(count, room);
    particles_.insert(particles_.end(), static_cast<std::size_t>(n), startLifetime);
    totalEmitted_ += n;
}

void ParticleSystem::emit(int count) {
    if (count > 0) spawn(count);
}

void ParticleSystem::simulate(float seconds) {
    if (paused_) return;
    const float dt = std::max(seconds * simulationSpeed, 0.0f);
    for (float& life : particles_) life -= dt;
    std::erase_if(particles_, [](float life) { return life <= 0.0f; });
    if (!playing_) return;
    const float before = time_;
    time_ += dt;
    // A one-shot cycle emits only up to its end: at time 4.9 of 5, a step of 0.3 emits for 0.1
    // seconds.
    const float emittingFor = loop ? dt : std::max(0.0f, std::min(time_, duration) - before);
    if (emissionEnabled && rateOverTime > 0.0f) {
        emitDebt_ += rateOverTime * emittingFor;
        // A hair of slack, so frame times that sum to a whole number of particles in decimal still do in
        // float.
        const auto whole = static_cast<int>(std::floor(emitDebt_ + 1e-4f));
        // The fraction carries over: at rate 10 and steps of 0.016 the debt grows by 0.16, so the
        // seventh step reaches 1.12, spawns one and keeps 0.12.
        emitDebt_ -= static_cast<float>(whole);
        spawn(whole);
    }
    if (time_ >= duration) {
        if (loop) {
            // Keeps the overshoot, so 5.2 of 5 continues at 0.2. A zero duration must not reach
            // fmod(), which would return NaN.
            time_ = duration > 0.0f ? std::fmod(time_, duration) : 0.0f;
        } else {
            playing_ = false;
        }
    }
}

ParticleSystemRenderer* ParticleSystem::renderer() const {
    return getComponent<ParticleSystemRenderer>();
}

void ParticleSystem::onEnable() {
    if (RenderWorld* world = RenderWorld::current()) world->add(*this);
    if (playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    stop(false, ParticleStop::StopEmittingAndClear);
    if (RenderWorld* world = RenderWorld::current()) world->remove(*this);
}

MEADOWRAID_TYPE(ParticleSystem, "ParticleSystem") {
    type.field("duration", &ParticleSystem::duration);
    type.field("loop", &ParticleSystem::loop);
    type.field("playOnAwake", &ParticleSystem::playOnAwake);
    type.field("startLifetime", &ParticleSystem::startLifetime);
    type.field("startSpeed", &ParticleSystem::startSpeed);
    type.field("startSize", &ParticleSystem::startSize);
    type.field("startColor", &ParticleSystem::startColor);
    type.field("maxParticles", &ParticleSystem::maxParticles);
    type.field("simulationSpeed", &ParticleSystem::simulationSpeed);
    type.field("emissionEnabled", &ParticleSystem::emissionEnabled);
    type.field("rateOverTime", &ParticleSystem::rateOverTime);
    type.operation("play", [](ParticleSystem& p) { p.play(); });
    type.operation("stop", [](ParticleSystem& p) { p.stop(); });
    type.operation<int>("emit", [](ParticleSystem& p, int n) { p.emit(n); });
}

MEADOWRAID_TYPE(ParticleSystemRenderer, "ParticleSystemRenderer") {
    type.inherits<Renderer>();
}

}  // namespace platform
