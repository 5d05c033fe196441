#pragma once
// The headless audio output: plays nothing and records every voice with how long it has sounded on the
// frame clock, so tests can ask what played, at what volume, and whether it was cut short.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

struct NullVoice {
    VoiceId id = 0;
    std::string source;
    std::string clip;
    float length = 0.0f;  // the clip's
    bool oneShot = false;
    bool loop = false;
    float volume = 1.0f;  // the latest
    float delayLeft = 0.0f;
    float played = 0.0f;  // seconds sounded (a loop keeps counting)
    bool stopped = false;
    bool finished = false;  // ended by itself or stopped

    bool sounding() const { return !finished && delayLeft <= 0.0f; }
};

class NullAudioBackend final : public AudioBackend {
public:
    void start(const VoiceRequest& voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setLoop(VoiceId voice, bool loop) override;
    void stop(VoiceId voice) override;
    void setPaused(bool paused) override { paused_ = paused; }
    void advance(float seconds) override;
    bool isFinished(VoiceId voice) const override;

    bool paused() const { return paused_; }
    // Every voice ever started, in order.
    const std::vector<NullVoice>& voices() const { return voices_; }
    // Voices of that clip (all of them for an empty name) not finished yet.
    std::vector<const NullVoice*> active(std::string_view clip = {}) const;
    // How many voices of that clip were ever started.
    int startCount(std::string_view clip) const;
    const NullVoice* find(VoiceId voice) const;

private:
    NullVoice* findMutable(VoiceId voice);

    std::vector<NullVoice> voices_;
    bool paused_ = false;
};

}  // namespace platform
