#include "core/AudioAdaper.h"

#include "platform/audio/AudioSource.h"

void AudioAdaper::Pause() {
    platform::AudioListener::setPaused(true);
}

void AudioAdaper::Reset() {
    platform::AudioListener::setPaused(false);
}

void AudioAdaper::SetGameSound() {
    platform::AudioListener::setPaused(false);
}
