/*
 * Keeps one engine's sound moving: a system in the render phase advances the back-end's clock,
 * then has each registered source drop its finished voices. The back-end pointer is never null,
 * since the constructor installs the null back-end and setBackend() ignores null, so the other
 * methods use it unchecked.
 */
#include "platform/audio/AudioWorld.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/backend/null/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/time/Time.h"

namespace platform {

AudioWorld::AudioWorld(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {
    system_ = engine.addSystem(FramePhase::Render, "audio", [this] { advance(); });
}

AudioWorld::~AudioWorld() {
    engine_.removeSystem(system_);
}

AudioWorld* AudioWorld::current() {
    Engine* engine = Engine::current();
    return engine ? &engine->facility<AudioWorld>() : nullptr;
}

void AudioWorld::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    backend_ = std::move(backend);
    // A new back-end knows nothing of an earlier pause, so the current state is handed on.
    backend_->setPaused(paused_);
}

NullAudioBackend* AudioWorld::nullBackend() {
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

void AudioWorld::setPaused(bool paused) {
    paused_ = paused;
    backend_->setPaused(paused);
}

void AudioWorld::add(AudioSource& source) {
    // The list holds bare pointers, so a source must be removed before it dies. Adding one twice
    // keeps a single entry.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioWorld::remove(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioWorld::advance() {
    // Sound runs on real time: slow motion does not stretch it.
    backend_->advance(Time::unscaledFrameTime());
    for (AudioSource* source : sources_) source->pruneFinished();
}

}  // namespace platform
