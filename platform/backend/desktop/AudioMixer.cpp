/*
 * Sums the playing voices into stereo blocks. start() builds a voice and adds it to the list;
 * mix() has render() add each voice's part and drops those that report their end. Being in the
 * list is the whole record of a voice being unfinished, which is what isFinished() looks up.
 * find() and render() take no lock themselves: their callers must hold the mutex, and it is not
 * recursive.
 */
#include "platform/backend/desktop/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform::desktop {

AudioMixer::AudioMixer(int outputRate) : outputRate_(std::max(outputRate, 1)) {}

AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it != voices_.end() ? &*it : nullptr;
}

void AudioMixer::start(const VoiceRequest& request) {
    if (!request.clip || request.clip->frames() == 0) return;
    Voice v;
    v.id = request.id;
    v.clip = request.clip;
    // A 22050 Hz clip on a 44100 Hz output moves 0.5 clip frames per output frame, which keeps its
    // pitch and length.
    v.step = static_cast<double>(request.clip->sampleRate()) / static_cast<double>(outputRate_);
    // Both volumes start equal, so a new voice begins at its requested level without a glide.
    v.volume = v.applied = std::clamp(request.volume, 0.0f, 1.0f);
    v.delay = std::llround(std::max(request.delay, 0.0f) * static_cast<float>(outputRate_));
    v.loop = request.loop;
    std::lock_guard lock(mutex_);
    voices_.push_back(std::move(v));
}

void AudioMixer::setVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::setLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->loop = loop;
}

void AudioMixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool AudioMixer::isFinished(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return std::none_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::mix(float* out, int frames) {
    // Cleared before the pause test, so a paused mixer hands out silence and not what the buffer
    // held before.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    std::erase_if(voices_, [&](Voice& v) { return !render(v, out, frames); });
    // Clamped only once all voices are summed: two samples of 0.8 make 1.6, which becomes 1.0.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool AudioMixer::render(Voice& v, float* out, int frames) {
    // With 512 frames to mix, a delay of 100 leaves 412 sounding frames; a delay of 1000 silences
    // the whole block and carries 488 over.
    const int skip = static_cast<int>(std::min<std::int64_t>(v.delay, frames));
    v.delay -= skip;
    const auto samples = v.clip->samples();
    const int channels = v.clip->channels();
    const int length = v.clip->frames();
    // Going from 1.0 to 0.5 over 500 sounding frames changes the volume by -0.001 a frame. The
    // lower bound of 1 avoids dividing by zero when the delay fills the block.
    const float glide = (v.volume - v.applied) / static_cast<float>(std::max(frames - skip, 1));
    auto sampleAt = [&](int frame, int channel) {
        return static_cast<float>(
                   samples[static_cast<std::size_t>(frame * channels + std::min(channel, channels - 1))]) /
               32768.0f;
    };
    for (int i = skip; i < frames; ++i) {
        if (v.position >= length) {
            if (!v.loop) return false;
            // The remainder keeps the fraction, so the loop has no timing jump: position 100.25 in
            // a clip of 100 frames goes on at 0.25.
            v.position = std::fmod(v.position, static_cast<double>(length));
        }
        const int at = static_cast<int>(v.position);
        const auto t = static_cast<float>(v.position - at);
        // The frame after the last one is the first again when looping, silence otherwise.
        const int next = at + 1 < length ? at + 1 : (v.loop ? 0 : at);
        v.applied += glide;
        for (int c = 0; c < 2; ++c) {
            const float s = sampleAt(at, c) + (sampleAt(next, c) - sampleAt(at, c)) * t;
            out[i * 2 + c] += s * v.applied;
        }
        v.position += v.step;
    }
    // Set exactly, so rounding in the many small steps does not carry into the next block.
    v.applied = v.volume;
    return v.loop || v.position < length;
}

}  // namespace platform::desktop
