#pragma once
// A particle emitter. The model keeps the count of live particles and of everything emitted, which is
// what the game and its tests observe; where particles fly is the back-end's business. Particles live
// `startLifetime` seconds of game time. A ParticleSystemRenderer beside it draws them.
//
// play() starts emitting (children's systems too), stop() stops emitting and lets the live ones fade (or
// clears them), emit(n) adds n at once even while stopped. With playOnAwake the system plays whenever its
// object becomes active; deactivation stops and clears it.

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Object.h"
#include "platform/render/Renderer.h"

namespace platform {

enum class ParticleStop { StopEmitting, StopEmittingAndClear };

class ParticleSystem final : public Behaviour {
public:
    // ---- main settings ----
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    int maxParticles = 1000;
    float simulationSpeed = 1.0f;

    // ---- emission ----
    bool emissionEnabled = true;
    // Particles per second while playing.
    float rateOverTime = 10.0f;

    void play(bool withChildren = true);
    void stop(bool withChildren = true, ParticleStop mode = ParticleStop::StopEmitting);
    void pause(bool withChildren = true);
    void clear(bool withChildren = true);
    // Even while stopped; limited by maxParticles. A negative count does nothing.
    void emit(int count);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && !paused_ && emissionEnabled; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Every particle emitted since creation, by emit() and by the emission rate.
    std::int64_t totalEmitted() const { return totalEmitted_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // The sibling renderer, or null.
    class ParticleSystemRenderer* renderer() const;

    // Advances by game time: ages particles, emits by rate, ends a non-looping cycle. The render step calls
    // it once per frame for every active system.
    void simulate(float seconds);

    void onEnable() override;
    void onDisable() override;

private:
    template <class F>
    void forSelfAndChildren(bool withChildren, F&& f);
    void spawn(int count);

    std::vector<float> particles_;  // remaining lifetimes
    std::int64_t totalEmitted_ = 0;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;  // fractional particles owed by the rate
    bool playing_ = false;
    bool paused_ = false;
};

class ParticleSystemRenderer final : public Renderer {
public:
    RenderKind kind() const override { return RenderKind::Particles; }
    // The system it draws, or null.
    ParticleSystem* system() const { return getComponent<ParticleSystem>(); }
};

}  // namespace platform
