/*
 * Checks playback of audio sources against the null backend, which makes no sound but records the
 * voices started, with their volume, seconds played and whether they were stopped. The tests start
 * sounds, move time on with world.run and then read those records. Two sources sit on one object,
 * so that an action on one can be shown to leave the other alone. Ended voices stay in the list,
 * so an index follows the order of starting.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioWorld.h"
#include "platform/backend/null/NullAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

class AudioTest : public test::EngineTest {
protected:
    void SetUp() override {
        Object* manager = Object::create("SoundManager");
        sfx = manager->addComponent<AudioSource>();
        music = manager->addComponent<AudioSource>();
    }
    // Needs a current audio world that uses the null backend, since both pointers are
    // dereferenced.
    NullAudioBackend& out() { return *AudioWorld::current()->nullBackend(); }

    AudioSource* sfx = nullptr;
    AudioSource* music = nullptr;
    std::shared_ptr<AudioClip> coin = AudioClip::silence("coin_collect", 0.25f);
    std::shared_ptr<AudioClip> bgm = AudioClip::silence("bgm01", 2.0f);
};

TEST_F(AudioTest, AClipPlaysForItsLengthUnlessLooped) {
    music->setClip(bgm);
    music->play();
    EXPECT_TRUE(music->isPlaying());
    world.run(1.0, 0.1);
    EXPECT_TRUE(music->isPlaying());
    // The runs add up to 2.2 seconds, past the 2 second clip, and the played time stops at the
    // clip's length. When looped, it goes on counting past that length.
    world.run(1.2, 0.1);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(out().voices().back().played, 2.0f);
    music->setLoop(true);
    music->play();
    world.run(5.0, 0.5);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(out().voices().back().played, 5.0f, 1e-4f);
}

TEST_F(AudioTest, StopAndVolumeReachTheSourcesOneShots) {
    music->setClip(bgm);
    music->setLoop(true);
    music->play();
    sfx->playOneShot(coin, 0.5f);
    music->playOneShot(coin);
    EXPECT_EQ(out().active("coin_collect").size(), 2u);
    // The change has to reach voices that are already sounding, not just later ones.
    music->setVolume(0.0f);                     // how the game pauses all audio
    EXPECT_EQ(out().voices()[0].volume, 0.0f);  // music
    EXPECT_EQ(out().voices()[1].volume, 0.5f);  // the effect on the other source keeps its level
    EXPECT_EQ(out().voices()[2].volume, 0.0f);  // music's own one-shot follows
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(out().voices()[2].stopped);
    EXPECT_TRUE(sfx->isPlaying());  // the effect on source 0 survives stopping the music
}

TEST_F(AudioTest, OneShotsCountAsPlayingUntilTheyEnd) {
    sfx->playOneShot(coin);
    EXPECT_TRUE(sfx->isPlaying());
    world.run(0.3, 0.1);
    EXPECT_FALSE(sfx->isPlaying());
    // The stopped flag marks a voice that was cut off, so one that reached its end does not have
    // it.
    EXPECT_FALSE(out().voices().back().stopped);
    EXPECT_FLOAT_EQ(out().voices().back().played, coin->length());
}

TEST_F(AudioTest, ListenerPauseFreezesEverySource) {
    music->setClip(bgm);
    music->play();
    AudioListener::setPaused(true);
    world.run(5.0, 0.5);
    // A paused source still counts as playing, though its played time does not move.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(out().voices().back().played, 0.0f);
    sfx->playOneShot(coin);  // starts paused too
    AudioListener::setPaused(false);
    // Half a second is enough for the 0.25 second coin to finish, while the music has only just
    // begun to count.
    world.run(0.5, 0.5);
    EXPECT_FLOAT_EQ(out().voices()[0].played, 0.5f);
    EXPECT_FALSE(sfx->isPlaying());
}

TEST_F(AudioTest, DelayedPlayWaitsBeforeSounding) {
    music->setClip(bgm);
    // The wait counts as playing too. Of the 1.5 seconds run, 1.0 is delay and 0.5 is sound.
    music->playDelayed(1.0f);
    EXPECT_TRUE(music->isPlaying());
    world.run(1.5, 0.5);
    EXPECT_FLOAT_EQ(out().voices().back().played, 0.5f);
    // Play then an immediate delayed play restarts the clip: one voice stopped, one fresh.
    music->play();
    music->playDelayed(0.0f);
    // The earlier delayed play, the plain play and the second delayed play make three starts.
    EXPECT_EQ(out().startCount("bgm01"), 3);
    EXPECT_EQ(out().active("bgm01").size(), 1u);
}

TEST_F(AudioTest, SoundRunsOnRealTime) {
    music->setClip(bgm);
    music->play();
    // If sound followed the scaled time, only 0.3 seconds would have been played.
    Time::setTimeScale(0.3f);
    world.run(1.0, 0.25);
    EXPECT_FLOAT_EQ(out().voices().back().played, 1.0f);
}

TEST_F(AudioTest, MissingClipsAreSkippedSilently) {
    log::Capture capture;
    sfx->play();
    sfx->playOneShot(nullptr);
    sfx->setClip(nullptr);
    sfx->playDelayed(0.0f);
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_TRUE(out().voices().empty());
    EXPECT_TRUE(capture.entries().empty());
}

TEST_F(AudioTest, DisablingASourceStopsItAndPlayOnAwakeRestartsIt) {
    Object* mower = Object::create("Mower");
    auto* engineSound = mower->addComponent<AudioSource>();
    engineSound->setClip(bgm);
    engineSound->setLoop(true);
    // The source was added to an active object before it had a clip. Switching the object off and
    // on gives play-on-awake another chance, now with the clip set.
    mower->setActive(false);
    mower->setActive(true);
    EXPECT_TRUE(engineSound->isPlaying());
    engineSound->setEnabled(false);
    EXPECT_FALSE(engineSound->isPlaying());
    log::Capture capture;
    engineSound->play();
    EXPECT_EQ(capture.count(LogSeverity::Warning, "disabled"), 1);
    // The refused play must not reach the backend, so the count stays at the one start from
    // activation.
    EXPECT_EQ(out().startCount("bgm01"), 1);
}

}  // namespace
}  // namespace platform
