/*
 * Checks how the player's level picks the boss avatar for the current, previous and next chapter.
 * The fixture puts three sprites into the shared asset manager. Each case sets the level in the
 * profile singleton, calls the three getters and turns the returned pointer back into a list
 * index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/AssetManager.h"
#include "core/Profile.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::AssetManager;
using platform::Sprite;

class BossAvatarTest : public core_test::CoreTest {
protected:
    // The sprites are told apart by pointer, so their 1x1 content doesn't matter.
    BossAvatarTest() {
        for (int i = 0; i < 3; ++i)
            assets.bossAvatars.push_back(Sprite::fromTexture(platform::Texture::create(1, 1)));
    }
    // Which of the three avatars `avatar` is; -1 for none.
    int indexOf(const std::shared_ptr<Sprite>& avatar) const {
        for (int i = 0; i < 3; ++i) {
            if (assets.bossAvatars[static_cast<std::size_t>(i)] == avatar) return i;
        }
        return -1;
    }

    AssetManager& assets = *AssetManager::Instance();
};

struct AvatarCase {
    int level;
    int current;
    int old;
    // From chapter 1 on this equals current: level 13 expects 2 for both. In chapter 0 it is 1
    // while current is 0. Levels 0 and -20 count as chapter 0.
    int next;
};

TEST_F(BossAvatarTest, ChaptersOfFiveThenSevenLevelsWrapRoundTheAvatars) {
    // Levels 1-5 are chapter 0, 6-12 chapter 1, 13-19 chapter 2, 20-26 chapter 3 (the first avatar again).
    for (AvatarCase c :
         {AvatarCase{1, 0, 0, 1}, AvatarCase{3, 0, 0, 1}, AvatarCase{5, 0, 0, 1}, AvatarCase{6, 1, 0, 1},
          AvatarCase{12, 1, 0, 1}, AvatarCase{13, 2, 1, 2}, AvatarCase{19, 2, 1, 2}, AvatarCase{20, 0, 2, 0},
          AvatarCase{27, 1, 0, 1}, AvatarCase{0, 0, 0, 1}, AvatarCase{-20, 0, 0, 1}}) {
        Kivo::Profile::Instance()->SetLevel(c.level);
        EXPECT_EQ(indexOf(assets.GetBossAvatar()), c.current) << "level " << c.level;
        EXPECT_EQ(indexOf(assets.GetOldBoss()), c.old) << "level " << c.level;
        EXPECT_EQ(indexOf(assets.GetNewBossAvatar()), c.next) << "level " << c.level;
    }
}

TEST_F(BossAvatarTest, WithoutAvatarsThereIsOnlyAWarning) {
    assets.bossAvatars.clear();
    EXPECT_EQ(assets.GetBossAvatar(), nullptr);
    EXPECT_EQ(assets.GetOldBoss(), nullptr);
    EXPECT_EQ(assets.GetNewBossAvatar(), nullptr);
    // One warning for each of the three getter calls above.
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "RUN GAME FROM  GAMEMANAGER FOR GET BOSS AVATARS"),
              3);
}

TEST_F(BossAvatarTest, TheExperimentsAvatarsStayUnused) {
    assets.bossAvatarsNew.push_back(Sprite::fromTexture(platform::Texture::create(1, 1)));
    Kivo::Profile::Instance()->SetLevel(8);
    // Level 8 is chapter 1, hence index 1. A sprite taken from bossAvatarsNew would give -1 here.
    EXPECT_EQ(indexOf(assets.GetBossAvatar()), 1);
}

}  // namespace
