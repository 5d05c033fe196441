#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioClip.h"
#include "platform/backend/desktop/SdlAudioBackend.h"

namespace platform::desktop {
namespace {

// SDL's dummy driver plays into nothing, so this runs on machines without a sound card too.
TEST(SdlAudio, VoicesGoThroughTheMixerOfAnOpenDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = SdlAudioBackend::open();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(backend);
    VoiceRequest voice;
    voice.id = 7;
    voice.clip = AudioClip::silence("hum", 60.0f);
    voice.loop = true;
    backend->start(voice);
    EXPECT_FALSE(backend->isFinished(7));
    backend->setPaused(true);
    EXPECT_FALSE(backend->isFinished(7));
    backend->stop(7);
    EXPECT_TRUE(backend->isFinished(7));
}

}  // namespace
}  // namespace platform::desktop
