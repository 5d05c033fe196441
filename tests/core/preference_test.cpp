/*
 * Pins how the on/off options and the RatingRequestShown flag are read from the preference store,
 * written to it and kept over a restart. The tests look from both sides: through the getters, and
 * through PrefStore under the literal key names, so a renamed key fails here too. A test that
 * stores a value first makes its component afterwards, because a component shows the values as
 * they were when it was made.
 */
#include "core/Preference.h"

#include <gtest/gtest.h>

#include "core/Statistics.h"
#include "platform/prefs/PrefStore.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::Preference;
using Kivo::Statistics;
using platform::PrefStore;

class PreferenceTest : public core_test::CoreTest {};

TEST_F(PreferenceTest, AFreshInstallHasEverythingOn) {
    const Preference& options = *Preference::Instance();
    EXPECT_TRUE(options.SfxOn());
    EXPECT_TRUE(options.MusicOn());
    EXPECT_TRUE(options.VibrationOn());
    EXPECT_FALSE(Statistics::Instance()->RatingRequestShown());
}

TEST_F(PreferenceTest, AnyStoredValueAboveZeroMeansOn) {
    struct Case {
        int stored;
        bool on;
    };
    // The negative cases separate a test for above zero from one for nonzero, which would read -1
    // as on; 2 shows that on need not be exactly 1.
    for (Case c : {Case{0, false}, Case{-1, false}, Case{-100, false}, Case{1, true}, Case{2, true}}) {
        PrefStore::setInt("OPTION_SFX", c.stored);
        PrefStore::setInt("OPTION_VIBRATION", c.stored);
        PrefStore::setInt("RatingRequestShown", c.stored);
        // What a manager made at this point reads (each on an object of its own, as at a new start).
        platform::Object* start = platform::Object::create("Start");
        const Preference& options = *start->addComponent<Preference>();
        const Statistics& statistics = *start->addComponent<Statistics>();
        EXPECT_EQ(options.SfxOn(), c.on) << c.stored;
        EXPECT_EQ(options.VibrationOn(), c.on) << c.stored;
        EXPECT_EQ(statistics.RatingRequestShown(), c.on) << c.stored;
    }
}

TEST_F(PreferenceTest, SettersWriteOneOrZeroAtOnce) {
    Preference& options = *Preference::Instance();
    options.SetSfxOn(false);
    options.SetVibrationOn(false);
    options.SetMusicOn(false);
    Statistics::Instance()->SetRatingRequestShown(true);
    EXPECT_FALSE(options.SfxOn());
    // The fallback -1 is neither 0 nor 1, so a key that was never written cannot pass for off.
    EXPECT_EQ(PrefStore::getInt("OPTION_SFX", -1), 0);
    EXPECT_EQ(PrefStore::getInt("OPTION_VIBRATION", -1), 0);
    EXPECT_EQ(PrefStore::getInt("OPTION_MUSIC", -1), 0);
    EXPECT_EQ(PrefStore::getInt("RatingRequestShown", -1), 1);
    options.SetSfxOn(true);
    EXPECT_EQ(PrefStore::getInt("OPTION_SFX", -1), 1);
}

TEST(PreferenceRestart, SoundOffSurvivesARestartButTheMusicOptionIsNotRead) {
    TempDirectory dataDirectory;
    core_test::PrefsIn prefs(dataDirectory);
    platform::log::Capture log;
    {
        platform::test::TestWorld first;
        Preference::Instance()->SetSfxOn(false);
        Preference::Instance()->SetMusicOn(false);
    }  // the store reaches the disk at quit
    // Without the reset the second world could answer from memory, and the test would prove
    // nothing about the disk.
    PrefStore::reset();

    platform::test::TestWorld restarted;
    const Preference& options = *Preference::Instance();
    EXPECT_FALSE(options.SfxOn());
    EXPECT_TRUE(options.MusicOn());
}

}  // namespace
