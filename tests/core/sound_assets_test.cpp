/*
 * Loads each listed clip through SoundManager and checks its channel count, sample rate and
 * length. The key alone decides which length limits apply: bgm clips have their own range, the
 * other long ones have none, and the rest are held to the cue range. The log is checked last, to
 * catch problems that were reported without failing a load.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/SoundManager.h"
#include "tests/core/CoreTest.h"

namespace {

// Every clip the game plays by key, and the loops the templates name: they must ship, in the game's one
// audio format, and be short enough for cues (music and the loops aside).
const char* const kShippedClips[] = {
    "bgm01",
    "bgm02",
    "bgm03",
    "bomb_arm",
    "bomb_blast",
    "boss complete",
    "boss_appear",
    "boss_shoot",
    "bullet_hit",
    "cannon_shot",
    "card",
    "card use",
    "coin_collect",
    "confirm",
    "dead01",
    "dead02",
    "dead03",
    "door open",
    "door_slide_close",
    "door_slide_open",
    "drone_active",
    "equip",
    "frog",
    "fx05",
    "gem01",
    "gem02",
    "gem03",
    "gift_finish",
    "gift_gain",
    "glass",
    "grass01",
    "grass02",
    "grass03",
    "item_pick",
    "item_show",
    "key",
    "level fail",
    "melee_hit1",
    "melee_hit2",
    "melee_hit3",
    "mini_imposter",
    "mower_loop",
    "new_boss",
    "newskin",
    "openchest",
    "power_up",
    "preattack01",
    "preattack02",
    "preattack03",
    "run01",
    "run02",
    "run03",
    "rune_gunshot",
    "sfx_buy",
    "shatter",
    "ship01",
    "ship02",
    "stoner",
    "streak_2",
    "streak_3",
    "streak_4",
    "streak_5",
    "swim01",
    "swim02",
    "swim03",
    "thungxang01",
    "thungxang02",
    "ufo_loop",
    "venom_shoot",
    "water_drop",
    "water_jump",
};

// The test handles bgm keys before it asks, so there this only exempts "level fail" and keys such
// as "mower_loop" from the length limits.
bool IsLong(const std::string& key) {
    return key.starts_with("bgm") || key == "level fail" || key.ends_with("_loop");
}

class SoundAssetsTest : public core_test::CoreTest {};

TEST_F(SoundAssetsTest, EveryClipTheGameNamesShipsInTheGamesFormat) {
    SoundManager& sound = *SoundManager::Instance();
    // Makes a std::string of each array entry, which the prefix and suffix checks need.
    for (const std::string key : kShippedClips) {
        const auto clip = sound.GetAudioClip(key);
        // Ends the test at the first clip that does not load, as the checks below dereference it.
        // Those only record a failure and go on to the next key.
        ASSERT_NE(clip, nullptr) << key;
        EXPECT_EQ(clip->channels(), 1) << key;
        EXPECT_EQ(clip->sampleRate(), 22050) << key;
        if (key.starts_with("bgm")) {
            EXPECT_GE(clip->length(), 8.0f) << key;
            EXPECT_LE(clip->length(), 16.0f) << key;
        } else if (!IsLong(key)) {
            // "coin_collect", for example, lands here and has to measure between 0.05 and 0.6.
            EXPECT_GE(clip->length(), 0.05f) << key;
            EXPECT_LE(clip->length(), 0.6f) << key;
        }
    }
    EXPECT_EQ(log.count(platform::LogSeverity::Error), 0);
    EXPECT_EQ(log.count(platform::LogSeverity::Warning), 0);
}

}  // namespace
