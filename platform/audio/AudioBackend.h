#pragma once
// What the audio model asks of a back-end: voices (one playing sound each) started, re-levelled, looped,
// stopped, and the whole output paused. The null back-end records every voice and plays it on the frame
// clock; the desktop one mixes them to the sound card.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class AudioClip;

using VoiceId = std::uint64_t;

struct VoiceRequest {
    VoiceId id = 0;
    std::shared_ptr<AudioClip> clip;  // never null
    float volume = 1.0f;              // the source's volume times the one-shot's scale
    bool loop = false;
    float delay = 0.0f;  // seconds of silence before it starts
    bool oneShot = false;
    std::string source;  // the source object's name, for records and logs
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Each voice's id is larger than every earlier one.
    virtual void start(const VoiceRequest& voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setLoop(VoiceId voice, bool loop) = 0;
    // Unknown or finished voices are ignored.
    virtual void stop(VoiceId voice) = 0;
    // While paused no voice advances; voices started meanwhile wait too.
    virtual void setPaused(bool paused) = 0;
    // Real seconds since the last call (the null back-end's clock; a mixer with its own clock ignores it).
    virtual void advance(float seconds) = 0;
    // A voice that ended by itself or was stopped; unknown voices count as finished.
    virtual bool isFinished(VoiceId voice) const = 0;
};

}  // namespace platform
