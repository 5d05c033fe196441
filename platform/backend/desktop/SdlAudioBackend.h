#pragma once
// Sound through SDL2: the mixer feeds the sound card from SDL's audio thread. The mixer runs on the card's
// clock, so the engine's frame clock (advance) is not needed here.

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/backend/desktop/AudioMixer.h"

namespace platform::desktop {

class SdlAudioBackend final : public AudioBackend {
public:
    // Null, after one log line, when there is no audio device to play on.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    void start(const VoiceRequest& voice) override { mixer_.start(voice); }
    void setVolume(VoiceId voice, float volume) override { mixer_.setVolume(voice, volume); }
    void setLoop(VoiceId voice, bool loop) override { mixer_.setLoop(voice, loop); }
    void stop(VoiceId voice) override { mixer_.stop(voice); }
    void setPaused(bool paused) override { mixer_.setPaused(paused); }
    void advance(float /*seconds*/) override {}
    bool isFinished(VoiceId voice) const override { return mixer_.isFinished(voice); }

private:
    static constexpr int kRate = 44100;
    SdlAudioBackend() : mixer_(kRate) {}

    unsigned device_ = 0;
    AudioMixer mixer_;
};

}  // namespace platform::desktop
