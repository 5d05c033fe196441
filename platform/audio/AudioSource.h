#pragma once
// A sound emitter on an object (several may share one). It plays its clip, loops it, plays one-shots over
// it, and stops. Its volume acts at once on what it is playing, one-shots included (silencing by volume is
// how the game pauses music), and stop() ends its one-shots too.
//
// A missing clip is never an error: playing nothing is silently nothing. isPlaying() is true while the
// clip or any one-shot of this source sounds (or waits out its delay), and stays true while the listener
// is paused. Disabling the source stops it; with playOnAwake it starts its clip whenever it is enabled.

#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/Object.h"

namespace platform {

template <class T>
class TypeBuilder;

class AudioSource final : public Behaviour {
public:
    // The fields content sets (the component registry reads them).
    static void describe(TypeBuilder<AudioSource>& type);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the one playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    // Clamped to [0, 1].
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool playOnAwake = true;

    // Restarts the clip from its beginning.
    void play() { playDelayed(0.0f); }
    // A negative delay is taken as 0.
    void playDelayed(float seconds);
    void stop();
    // Over whatever plays; volumeScale multiplies the source's volume.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    bool isPlaying() const;

    // Forgets voices that have ended (the audio step calls it every frame).
    void pruneFinished();

    void onEnable() override;
    void onDisable() override;

private:
    struct Voice {
        VoiceId id;
        float scale;  // 1 for the clip itself
    };
    void stopMain();
    void stopAll();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
};

// The one listener of the game.
class AudioListener {
public:
    // Pauses (or resumes) every source.
    static void setPaused(bool paused);
    static bool paused();
};

}  // namespace platform
