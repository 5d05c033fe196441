/*
 * Checks SoundManager against the null audio backend, which keeps a record of each voice that can
 * be read back. A test makes a call, then reads the voices it started, with their clip, volume and
 * loop flag, next to the state of the five sources. Source 0 carries the effects and the others
 * carry music. The sound option is stored in Preference, apart from the source volumes, so several
 * tests look at when a change of it becomes audible. Time moves only through world.step, on which
 * the throttle tests depend.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/AudioAdaper.h"
#include "core/Preference.h"
#include "core/SoundManager.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioWorld.h"
#include "platform/backend/null/NullAudioBackend.h"
#include "platform/storage/Files.h"
#include "platform/time/Time.h"
#include "tests/core/CoreTest.h"

namespace {

using platform::AudioSource;
using platform::NullVoice;

class SoundManagerTest : public core_test::CoreTest {
protected:
    // Neither pointer is checked, so this needs a current audio world that runs on the null
    // backend.
    platform::NullAudioBackend& out() { return *platform::AudioWorld::current()->nullBackend(); }
    AudioSource& source(int index) { return *sound.audioSources[static_cast<std::size_t>(index)]; }
    // Changes the stored option only. Sources keep their volume until a track is started or
    // ResumeAllAudio is called.
    static void SetSound(bool on) { Kivo::Preference::Instance()->SetSfxOn(on); }
    // The clips of the voices started since `from`, in order.
    std::vector<std::string> clipsSince(std::size_t from) {
        std::vector<std::string> clips;
        // Here `from` is a voices().size() taken earlier. That works as a bookmark because stopped
        // voices stay in the record and new ones go to the end.
        for (std::size_t i = from; i < out().voices().size(); ++i) clips.push_back(out().voices()[i].clip);
        return clips;
    }
    // Searches from the back, so the newest voice wins when a clip was started more than once. The
    // clip must have been started before, since the result of the search is dereferenced without a
    // check.
    const NullVoice& latest(std::string_view clip) {
        const auto& voices = out().voices();
        return *std::find_if(voices.rbegin(), voices.rend(),
                             [&](const NullVoice& v) { return v.clip == clip; });
    }

    // Fetched while the fixture is constructed, so the manager has been created before the test
    // body starts.
    SoundManager& sound = *SoundManager::Instance();
};

TEST_F(SoundManagerTest, FiveSourcesOnThePersistentObjectTheFirstForEffects) {
    std::set<AudioSource*> distinct;
    for (int i = 0; i < SoundManager::SourceCount; ++i) {
        // An assertion rather than an expectation, because source(i) dereferences the entry on the
        // next line.
        ASSERT_TRUE(sound.audioSources[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(&source(i).object(), &sound.object());
        distinct.insert(&source(i));
    }
    EXPECT_EQ(distinct.size(), 5u);
    EXPECT_EQ(sound.sfxPlayer.get(), &source(0));
    EXPECT_TRUE(sound.object().scene().isPersistent());
}

TEST_F(SoundManagerTest, AnEffectPlaysOnceOnTheEffectsSourceAtItsScale) {
    sound.PlaySFX("coin_collect", 0.5f);
    ASSERT_EQ(out().voices().size(), 1u);
    const NullVoice& coin = out().voices()[0];
    EXPECT_EQ(coin.clip, "coin_collect");
    EXPECT_TRUE(coin.oneShot);
    EXPECT_FALSE(coin.loop);
    EXPECT_FLOAT_EQ(coin.volume, 0.5f);
    EXPECT_TRUE(source(0).isPlaying());
}

TEST_F(SoundManagerTest, WithSoundOffEffectsAreSilentAndTracksStartUnheard) {
    SetSound(false);
    sound.PlaySFX("coin_collect");
    // With the option off an effect starts no voice at all. The track below does start, at volume
    // 0, so that it can be made audible later without starting it again.
    EXPECT_EQ(out().startCount("coin_collect"), 0);

    sound.PlayMusic1();
    EXPECT_TRUE(source(1).isPlaying());
    EXPECT_FLOAT_EQ(latest("bgm01").volume, 0.0f);
    EXPECT_TRUE(latest("bgm01").loop);

    // Switching the option alone leaves the running track silent until the next one starts.
    SetSound(true);
    EXPECT_FLOAT_EQ(latest("bgm01").volume, 0.0f);
    sound.PlayMusic2();
    EXPECT_FLOAT_EQ(latest("bgm02").volume, SoundManager::MusicVolume);
    // bgm01 was started silent and still runs beside bgm02. Resuming reaches it too, without a new
    // start.
    sound.ResumeAllAudio();
    EXPECT_FLOAT_EQ(latest("bgm01").volume, SoundManager::MusicVolume);
}

TEST_F(SoundManagerTest, ThrottledEffectsFollowTheRealClock) {
    // Each case calls `play` twice, `gap` seconds apart, and `plays` is how many of the two calls
    // should be heard.
    struct Case {
        const char* name;
        std::function<void(SoundManager&)> play;
        std::vector<std::string> pool;
        double gap;
        float timeScale;
        int plays;
    };
    const std::vector<std::string> run = sound.runSounds;
    // The gaps lie on either side of the limit: 0.2 s lets one sound through and 0.31 s lets two.
    // In slow motion 0.31 s is only 0.031 s of scaled time, yet two are still expected, so the
    // throttle has to go by unscaled time.
    const std::vector<Case> cases{
        {"run 0.2 s apart", &SoundManager::DoRunSFX, run, 0.2, 1.0f, 1},
        {"run 0.31 s apart", &SoundManager::DoRunSFX, run, 0.31, 1.0f, 2},
        {"run 0.31 s apart in slow motion", &SoundManager::DoRunSFX, run, 0.31, 0.1f, 2},
        {"swim 0.2 s apart", &SoundManager::DoSwimSFX, sound.swimSounds, 0.2, 1.0f, 1},
        {"swim 0.31 s apart", &SoundManager::DoSwimSFX, sound.swimSounds, 0.31, 1.0f, 2},
        {"cutting 0.2 s apart", &SoundManager::DoCuttingSFX, sound.cuttingSounds, 0.2, 1.0f, 1},
        {"cutting 0.31 s apart", &SoundManager::DoCuttingSFX, sound.cuttingSounds, 0.31, 1.0f, 2},
    };
    for (const Case& c : cases) {
        // The slow motion case leaves its scale behind, so normal speed is restored before the
        // waiting step.
        platform::Time::setTimeScale(1.0f);
        world.step(1.0);  // well past every effect's last sound
        platform::Time::setTimeScale(c.timeScale);
        const std::size_t before = out().voices().size();
        c.play(sound);
        world.step(c.gap);
        c.play(sound);
        const std::vector<std::string> played = clipsSince(before);
        EXPECT_EQ(static_cast<int>(played.size()), c.plays) << c.name;
        for (const std::string& clip : played) {
            // The key is drawn at random, so only its membership in the pool can be checked.
            EXPECT_NE(std::find(c.pool.begin(), c.pool.end(), clip), c.pool.end()) << c.name << ": " << clip;
        }
    }
}

TEST_F(SoundManagerTest, EachThrottleKeepsItsOwnTime) {
    world.step(1.0);
    sound.DoRunSFX();
    sound.DoSwimSFX();
    sound.DoCuttingSFX();
    // The only call of the four to be refused, which leaves three voices. With one shared timer
    // the swim and cutting sounds would have been refused as well.
    sound.DoRunSFX();
    EXPECT_EQ(out().voices().size(), 3u);
}

TEST_F(SoundManagerTest, RandomEffectsDrawEveryKeyOfTheirPoolUnthrottled) {
    struct Case {
        const char* name;
        std::function<void(SoundManager&)> play;
        std::vector<std::string> pool;
        float volume;
    };
    const std::vector<Case> cases{
        {"splash", &SoundManager::PlaySplashSFX, sound.splashSounds, 1.0f},
        {"hit", &SoundManager::PlayHitSFX, sound.hitSounds, 1.0f},
        {"dead", &SoundManager::PlayDeadSFX, sound.deadSounds, 1.0f},
        {"boss steps", [](SoundManager& s) { s.PlayRandomWalkSFX(0.4f); }, sound.runSounds, 0.4f},
    };
    // No time passes between the calls, so a throttle would show at once as a lower count. Forty
    // draws also make a missed key very unlikely: with three equally likely keys, a given one
    // stays out with a chance of (2/3)^40, about 1 in 11 million.
    constexpr int kCalls = 40;
    for (const Case& c : cases) {
        const std::size_t before = out().voices().size();
        for (int i = 0; i < kCalls; ++i) c.play(sound);
        const std::vector<std::string> played = clipsSince(before);
        EXPECT_EQ(static_cast<int>(played.size()), kCalls) << c.name;
        // Comparing sets ignores order and repeats, but fails on a key that was never drawn as
        // well as on one from outside the pool.
        EXPECT_EQ(std::set<std::string>(played.begin(), played.end()),
                  std::set<std::string>(c.pool.begin(), c.pool.end()))
            << c.name;
        EXPECT_FLOAT_EQ(out().voices().back().volume, c.volume) << c.name;
    }
}

TEST_F(SoundManagerTest, TheFailCueStopsAloneAndLeavesTheBossTrack) {
    sound.PlayMusic3();
    sound.PlayMusic4();
    EXPECT_TRUE(latest("bgm03").loop);
    EXPECT_FALSE(latest("level fail").loop);
    sound.StopMusic4();
    EXPECT_TRUE(latest("level fail").stopped);
    EXPECT_FALSE(source(4).isPlaying());
    // The boss track and the cue play on separate sources. A stop that reached every music source
    // would fail here.
    EXPECT_TRUE(latest("bgm03").sounding());
    EXPECT_TRUE(source(3).isPlaying());
}

TEST_F(SoundManagerTest, StopAllMusicLeavesAnEffectPlaying) {
    sound.PlayMusic1();
    sound.PlayMusic2();
    sound.PlayMusic3();
    sound.PlayMusic4();
    sound.PlaySFX("ship02");
    sound.StopAllMusic();
    // Starts at 1 to leave out the effects source, which has to keep playing.
    for (int i = 1; i < SoundManager::SourceCount; ++i) EXPECT_FALSE(source(i).isPlaying()) << i;
    ASSERT_EQ(out().active().size(), 1u);
    EXPECT_EQ(out().active()[0]->clip, "ship02");
    EXPECT_TRUE(source(0).isPlaying());
}

TEST_F(SoundManagerTest, PauseSilencesEverySourceAndResumeRestoresTheVolumes) {
    sound.PlayMusic1();
    sound.PlayMusic4();
    sound.PlaySFX("coin_collect");
    sound.PauseAllAudio();
    for (int i = 0; i < SoundManager::SourceCount; ++i) EXPECT_FLOAT_EQ(source(i).volume(), 0.0f) << i;
    for (const NullVoice* voice : out().active()) EXPECT_FLOAT_EQ(voice->volume, 0.0f) << voice->clip;
    EXPECT_EQ(out().active().size(), 3u);  // silenced, not stopped

    // Resuming obeys the option: while sound is off the volumes stay at 0.
    SetSound(false);
    sound.ResumeAllAudio();
    EXPECT_FLOAT_EQ(source(0).volume(), 0.0f);

    SetSound(true);
    sound.ResumeAllAudio();
    // Indexed by source. All five are set, including sources 2 and 3, on which nothing was played.
    const float expected[] = {1.0f, 0.3f, 0.3f, 0.3f, 1.0f};
    for (int i = 0; i < SoundManager::SourceCount; ++i) EXPECT_FLOAT_EQ(source(i).volume(), expected[i]) << i;
    EXPECT_FLOAT_EQ(latest("level fail").volume, 1.0f);  // louder than it started
    EXPECT_FLOAT_EQ(latest("bgm01").volume, 0.3f);
}

TEST_F(SoundManagerTest, AMissingClipIsSkippedSilentlyAndNeverCached) {
    TempDirectory content;
    // Remembered for two uses: the real clip is copied from here, and the root is put back at the
    // end.
    const std::filesystem::path shipped = platform::Resources::contentRoot();
    platform::Resources::setContentRoot(content.path());
    std::filesystem::create_directories(content / "Sound");
    // Drops what set-up may have logged, so the empty log checked below speaks for the missing
    // clip alone.
    log.clear();

    sound.PlaySFX("late_clip");
    SetSound(false);
    // The option is off, so PlayMusic sets the source to volume 0, and it does so even though the
    // clip is not found.
    sound.PlayMusic(&source(2), "late_clip", true, 0.0f);
    EXPECT_FLOAT_EQ(source(2).volume(), 0.0f);  // the volume change stays
    EXPECT_FALSE(source(2).isPlaying());
    EXPECT_EQ(sound.GetAudioClip("late_clip"), nullptr);
    // A remembered miss would keep the key silent even after its file turned up, as it does below.
    EXPECT_FALSE(sound.dict.contains("late_clip"));
    EXPECT_TRUE(out().voices().empty());
    EXPECT_TRUE(log.entries().empty());

    // Once the clip exists (the engine's own memory of the miss is cleared by re-rooting), the next
    // request finds it.
    ASSERT_TRUE(
        platform::Files::copyFile(shipped / "Sound" / "gem01.wav", content / "Sound" / "late_clip.wav"));
    platform::Resources::setContentRoot(content.path());
    EXPECT_NE(sound.GetAudioClip("late_clip"), nullptr);
    // The root is a static setting and would otherwise go on pointing at the temporary directory.
    platform::Resources::setContentRoot(shipped);
}

TEST_F(SoundManagerTest, ClipsAreCachedAndALoadOfACachedKeyGivesNone) {
    const auto first = sound.GetAudioClip("confirm");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sound.GetAudioClip("confirm"), first);
    EXPECT_EQ(sound.dict.at("confirm"), first);
    // Null here means that nothing new was loaded, not that the clip is missing. GetAudioClip is
    // the call that returns a cached clip.
    EXPECT_EQ(sound.LoadAudioClip("confirm"), nullptr);
}

TEST_F(SoundManagerTest, TheEditorListIsLoadedAtCreation) {
    platform::Object* holder = platform::Object::create("Sounds");
    // Keeps the component from waking when it is added. The list has to be filled in first,
    // because it is read on activation.
    holder->setActive(false);
    SoundManager& preloaded = *holder->addComponent<SoundManager>();
    preloaded.list = {"bgm01", "no_such_clip", "frog"};
    holder->setActive(true);
    // Three keys are listed, but the one without a clip leaves no entry, so two remain.
    EXPECT_EQ(preloaded.dict.size(), 2u);
    EXPECT_TRUE(preloaded.dict.contains("bgm01"));
    EXPECT_TRUE(preloaded.dict.contains("frog"));
}

TEST_F(SoundManagerTest, TheAdapterPausesAndResumesTheListener) {
    struct Step {
        void (*call)();
        bool paused;
    };
    // Pause comes again before SetGameSound, so that each of the two resuming calls has a pause to
    // lift.
    for (Step s : {Step{&AudioAdaper::Pause, true}, Step{&AudioAdaper::Reset, false},
                   Step{&AudioAdaper::Pause, true}, Step{&AudioAdaper::SetGameSound, false}}) {
        s.call();
        EXPECT_EQ(platform::AudioListener::paused(), s.paused);
        EXPECT_EQ(out().paused(), s.paused);
    }
}

}  // namespace
