#pragma once
// The audio facility of one engine: the back-end, the enabled sources and the listener's pause. Sources
// do not belong to scenes here, so sounds on persistent objects carry across scene changes. Once a frame
// (in the render step) the back-end's clock moves by the real frame time and ended voices are forgotten.

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

class Engine;
class AudioSource;
class NullAudioBackend;

class AudioWorld {
public:
    explicit AudioWorld(Engine& engine);
    ~AudioWorld();
    AudioWorld(const AudioWorld&) = delete;
    AudioWorld& operator=(const AudioWorld&) = delete;

    // The running engine's (made on first use); null without an engine.
    static AudioWorld* current();

    AudioBackend& backend() { return *backend_; }
    // Null keeps the current one. The null back-end is the default.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    NullAudioBackend* nullBackend();

    VoiceId nextVoiceId() { return nextVoice_++; }
    bool paused() const { return paused_; }
    void setPaused(bool paused);

    void add(AudioSource& source);
    void remove(AudioSource& source);

    void advance();

private:
    Engine& engine_;
    std::uint64_t system_ = 0;
    std::unique_ptr<AudioBackend> backend_;
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
    std::vector<AudioSource*> sources_;
};

}  // namespace platform
