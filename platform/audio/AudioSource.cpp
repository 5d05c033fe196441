/*
 * Turns a source's settings and play calls into voices on the current AudioWorld's back-end. The
 * source keeps voice ids, one for its clip and a list for one-shots, and asks the back-end whether
 * they have ended; pruneFinished drops those that have. Without a world the settings still change
 * but nothing sounds. Enabling joins the world and may start the clip; disabling stops the voices
 * and leaves it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/audio/AudioWorld.h"
#include "platform/log/Log.h"

namespace platform {

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again lets it play on. One-shots are not touched either way.
    if (clip != clip_) stopMain();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioWorld* world = AudioWorld::current();
    if (!world) return;
    if (main_) world->backend().setVolume(main_->id, volume_);
    // The scale is kept per voice so the level can be worked out again: volume 0.5 and scale 0.4
    // give 0.2.
    for (const Voice& v : oneShots_) world->backend().setVolume(v.id, volume_ * v.scale);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    AudioWorld* world = AudioWorld::current();
    if (world && main_) world->backend().setLoop(main_->id, loop_);
}

namespace {
bool canPlay(const AudioSource& source) {
    if (source.isActiveAndEnabled()) return true;
    log::warning("Audio source on \"" + source.object().name() + "\" is disabled; nothing played");
    return false;
}
}  // namespace

void AudioSource::playDelayed(float seconds) {
    AudioWorld* world = AudioWorld::current();
    // canPlay comes last because it logs: a missing clip must stay silent even on a disabled
    // source.
    if (!clip_ || !world || !canPlay(*this)) return;
    // Done before main_ is overwritten, or the old voice would play on with its id lost.
    stopMain();
    main_ = Voice{world->nextVoiceId(), 1.0f};
    world->backend().start(
        {main_->id, clip_, volume_, loop_, std::max(seconds, 0.0f), false, object().name()});
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    AudioWorld* world = AudioWorld::current();
    if (!clip || !world || !canPlay(*this)) return;
    // Only negative scales are cut; a scale of 2 at volume 0.8 asks for 1.6.
    const Voice v{world->nextVoiceId(), std::max(volumeScale, 0.0f)};
    oneShots_.push_back(v);
    world->backend().start({v.id, std::move(clip), volume_ * v.scale, false, 0.0f, true, object().name()});
}

void AudioSource::stop() {
    stopAll();
}

void AudioSource::stopMain() {
    AudioWorld* world = AudioWorld::current();
    if (world && main_) world->backend().stop(main_->id);
    main_.reset();
}

void AudioSource::stopAll() {
    stopMain();
    AudioWorld* world = AudioWorld::current();
    if (world) {
        for (const Voice& v : oneShots_) world->backend().stop(v.id);
    }
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioWorld* world = AudioWorld::current();
    if (!world) return false;
    // The back-end is asked each time, as main_ and oneShots_ may hold ended voices until the next
    // pruneFinished.
    const AudioBackend& backend = world->backend();
    if (main_ && !backend.isFinished(main_->id)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const Voice& v) { return !backend.isFinished(v.id); });
}

void AudioSource::pruneFinished() {
    AudioWorld* world = AudioWorld::current();
    if (!world) return;
    const AudioBackend& backend = world->backend();
    if (main_ && backend.isFinished(main_->id)) main_.reset();
    std::erase_if(oneShots_, [&](const Voice& v) { return backend.isFinished(v.id); });
}

void AudioSource::onEnable() {
    volume_ = std::clamp(volume_, 0.0f, 1.0f);  // content sets the field itself, past the clamp
    if (AudioWorld* world = AudioWorld::current()) world->add(*this);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stopAll();
    if (AudioWorld* world = AudioWorld::current()) world->remove(*this);
}

void AudioListener::setPaused(bool paused) {
    if (AudioWorld* world = AudioWorld::current()) world->setPaused(paused);
}

bool AudioListener::paused() {
    AudioWorld* world = AudioWorld::current();
    // False as well when there is no world.
    return world && world->paused();
}

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
    type.field("clip", &AudioSource::clip_);
    type.field("volume", &AudioSource::volume_);
    type.field("loop", &AudioSource::loop_);
    type.field("playOnAwake", &AudioSource::playOnAwake);
    // WiredEvent bindings find operations by these names. Neither takes an argument, so an event
    // of any kind can be wired to them.
    type.operation("play", [](AudioSource& s) { s.play(); });
    type.operation("stop", [](AudioSource& s) { s.stop(); });
}

MEADOWRAID_TYPE(AudioSource, "AudioSource") {
    AudioSource::describe(type);
}

}  // namespace platform
