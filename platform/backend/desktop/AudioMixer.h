#pragma once
// The game's mixer: every voice (a clip playing, looped or once, after an optional delay) resampled to the
// output rate, scaled by its volume and summed into interleaved stereo floats. Mono clips sound on both
// sides. A volume change glides over one mixed block, so silencing music by volume never clicks.
//
// Thread-safe: the sound card's thread mixes while the main thread starts and stops voices.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform::desktop {

class AudioMixer {
public:
    explicit AudioMixer(int outputRate);

    int outputRate() const { return outputRate_; }

    void start(const VoiceRequest& voice);
    // Unknown or finished voices are ignored.
    void setVolume(VoiceId voice, float volume);
    void setLoop(VoiceId voice, bool loop);
    void stop(VoiceId voice);
    // While paused the output is silent and no voice moves on, delays included.
    void setPaused(bool paused);
    // Ended by itself or stopped; unknown voices count as finished.
    bool isFinished(VoiceId voice) const;
    int voiceCount() const;

    // Fills `frames` stereo frames (2 * frames floats) and moves every voice on by as much.
    void mix(float* out, int frames);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<AudioClip> clip;
        double position = 0.0;   // in clip frames
        double step = 1.0;       // clip frames per output frame
        float volume = 1.0f;     // the target
        float applied = 1.0f;    // what the last block ended at
        std::int64_t delay = 0;  // output frames of silence left
        bool loop = false;
    };
    Voice* find(VoiceId id);
    // False once the voice has ended.
    bool render(Voice& voice, float* out, int frames);

    const int outputRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    bool paused_ = false;
};

}  // namespace platform::desktop
