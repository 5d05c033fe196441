#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioClip.h"
#include "platform/backend/desktop/SdlAudioBackend.h"
#include "platform/log/Log.h"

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

// ALSA's own complaints about a missing card would fill the terminal before the game says it runs silent.
TEST(SdlAudio, WithoutASoundCardTheTerminalShowsOnlyTheGamesLine) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    log::Capture capture;
    ::testing::internal::CaptureStderr();
    auto backend = SdlAudioBackend::open();
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    unsetenv("SDL_AUDIODRIVER");
    if (backend) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(terminal.find("ALSA lib"), std::string::npos) << terminal;
    EXPECT_EQ(capture.count(LogSeverity::Info, "the game runs without sound"), 1);
}

}  // namespace
}  // namespace platform::desktop
