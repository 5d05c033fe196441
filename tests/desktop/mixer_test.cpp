/*
 * Drives the audio mixer without a sound device: a test starts voices, asks for blocks of
 * interleaved stereo floats and looks at single samples. The mixer keeps each voice's position and
 * volume from one mix to the next, so calls to left() whose result is dropped still matter, as
 * they move playback on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/backend/desktop/AudioMixer.h"

namespace platform::desktop {
namespace {

// At 1000 frames a second one frame lasts a millisecond, so a delay of 0.005 is 5 frames.
constexpr int kRate = 1000;

// A clip of `frames` mono samples, all at `level` (of full scale).
std::shared_ptr<AudioClip> constant(int frames, float level, int rate = kRate) {
    // The cast truncates: 0.5 becomes 16383, which plays back slightly under 0.5. Hence the
    // tolerance of 1e-3 in the checks.
    return AudioClip::create("tone", rate, 1,
                             std::vector<std::int16_t>(static_cast<std::size_t>(frames),
                                                       static_cast<std::int16_t>(level * 32767.0f)));
}

VoiceRequest voice(VoiceId id, std::shared_ptr<AudioClip> clip, float volume = 1.0f, bool loop = false,
                   float delay = 0.0f) {
    VoiceRequest v;
    v.id = id;
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    v.delay = delay;
    return v;
}

// Mixes `frames` frames and gives the left channel.
std::vector<float> left(AudioMixer& mixer, int frames) {
    // A frame is two floats, left then right, so the left samples sit at the even indices.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.mix(out.data(), frames);
    std::vector<float> l;
    for (int i = 0; i < frames; ++i) l.push_back(out[static_cast<std::size_t>(i) * 2]);
    return l;
}

TEST(Mixer, AOneShotSoundsForItsLengthOnBothSidesThenEnds) {
    AudioMixer mixer(kRate);
    mixer.start(voice(1, constant(10, 0.5f)));
    std::vector<float> out(40);
    mixer.mix(out.data(), 20);
    EXPECT_NEAR(out[0], 0.5f, 1e-3f);
    EXPECT_NEAR(out[1], 0.5f, 1e-3f);
    EXPECT_NEAR(out[18], 0.5f, 1e-3f);  // frame 9, the last
    EXPECT_EQ(out[20], 0.0f);           // frame 10: over
    EXPECT_TRUE(mixer.isFinished(1));
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(Mixer, LoopsUntilStoppedAndStopEndsAtOnce) {
    AudioMixer mixer(kRate);
    mixer.start(voice(1, constant(4, 0.25f), 1.0f, true));
    auto l = left(mixer, 30);
    // Thirty frames is seven rounds of the four-frame clip and two more, so frame 29 is the clip's
    // second frame.
    EXPECT_NEAR(l[29], 0.25f, 1e-3f);
    EXPECT_FALSE(mixer.isFinished(1));
    mixer.stop(1);
    EXPECT_TRUE(mixer.isFinished(1));
    EXPECT_EQ(left(mixer, 4)[0], 0.0f);
}

TEST(Mixer, VoicesSumAndTheSumIsClipped) {
    AudioMixer mixer(kRate);
    mixer.start(voice(1, constant(100, 0.3f)));
    mixer.start(voice(2, constant(100, 0.4f)));
    EXPECT_NEAR(left(mixer, 1)[0], 0.7f, 1e-3f);
    // The three levels add up to 1.6, which is held at 1.0.
    mixer.start(voice(3, constant(100, 0.9f)));
    EXPECT_EQ(left(mixer, 1)[0], 1.0f);
}

TEST(Mixer, ADelayIsSilenceFirst) {
    AudioMixer mixer(kRate);
    mixer.start(voice(1, constant(10, 0.5f), 1.0f, false, 0.005f));  // 5 frames
    auto l = left(mixer, 8);
    EXPECT_EQ(l[4], 0.0f);
    EXPECT_NEAR(l[5], 0.5f, 1e-3f);
}

TEST(Mixer, AVolumeChangeGlidesOverOneBlock) {
    AudioMixer mixer(kRate);
    mixer.start(voice(1, constant(1000, 1.0f), 1.0f));
    // Plays a block at full volume first, so the change has a level to glide from.
    left(mixer, 10);
    mixer.setVolume(1, 0.0f);
    auto l = left(mixer, 10);
    // A straight ramp over ten frames would step down by 0.1, from 0.9 at frame 0 to 0 at frame 9.
    EXPECT_GT(l[0], 0.8f);
    EXPECT_LT(l[5], l[0]);
    EXPECT_NEAR(l[9], 0.0f, 1e-3f);
    EXPECT_NEAR(left(mixer, 1)[0], 0.0f, 1e-6f);
    EXPECT_FALSE(mixer.isFinished(1));  // silenced, still playing
}

TEST(Mixer, PausedIsSilentAndHoldsEveryVoiceWhereItWas) {
    AudioMixer mixer(kRate);
    mixer.start(voice(1, constant(10, 0.5f)));
    left(mixer, 5);
    mixer.setPaused(true);
    // A hundred frames is far more than the five left, so the voice would end here if its position
    // moved on during the pause.
    EXPECT_EQ(left(mixer, 100)[0], 0.0f);
    EXPECT_FALSE(mixer.isFinished(1));
    mixer.setPaused(false);
    auto l = left(mixer, 10);
    EXPECT_NEAR(l[4], 0.5f, 1e-3f);  // the last five frames were still to come
    EXPECT_EQ(l[5], 0.0f);
}

TEST(Mixer, ResamplesToTheOutputRate) {
    // The output runs at twice the clip's rate, so each output frame moves half a clip frame.
    // Frame 19 reads at 9.5, beyond the last sample, and must still sound at full level.
    AudioMixer mixer(2 * kRate);
    mixer.start(voice(1, constant(10, 0.5f, kRate)));
    auto l = left(mixer, 30);
    EXPECT_NEAR(l[19], 0.5f, 1e-3f);  // ten clip frames last twenty output frames
    EXPECT_EQ(l[20], 0.0f);
}

TEST(Mixer, StereoClipsKeepTheirSides) {
    AudioMixer mixer(kRate);
    // Two channels make these four samples two frames, and 16384 is half of full scale.
    auto clip = AudioClip::create("stereo", kRate, 2, {16384, -16384, 16384, -16384});
    mixer.start(voice(1, clip));
    std::vector<float> out(4);
    mixer.mix(out.data(), 2);
    EXPECT_NEAR(out[0], 0.5f, 1e-3f);
    EXPECT_NEAR(out[1], -0.5f, 1e-3f);
}

TEST(Mixer, UnknownVoicesCountAsFinishedAndIgnoreChanges) {
    AudioMixer mixer(kRate);
    EXPECT_TRUE(mixer.isFinished(42));
    mixer.setVolume(42, 0.5f);
    mixer.setLoop(42, true);
    mixer.stop(42);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

}  // namespace
}  // namespace platform::desktop
