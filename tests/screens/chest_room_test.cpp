// The chest room as shipped: three keys, the top prize where the room placed it, the key advertisement
// and the way out.

#include <gtest/gtest.h>

#include <string>

#include "core/Profile.h"
#include "platform/engine/MainThread.h"
#include "platform/ui/Text.h"
#include "screens/ChestItemView.h"
#include "screens/SkinData.h"
#include "screens/UIOpenChest.h"
#include "tests/screens/ScreensTest.h"

namespace {

using Kivo::SceneID;
using Kivo::UIOpenChest;

// Plays the room through its real buttons, with a known purse and key count, and compares what the
// chests show with what the profile receives.
class ChestRoomTest : public screens_test::ScreensTest {
protected:
    // The room is not opened here, so a test can still change the profile, such as the owned
    // skins, before the first Room() call.
    ChestRoomTest() {
        Player().SetLevel(6);
        Player().SetKeyAmount(3);
        Player().SetCoinAmount(100);
    }
    // Opens the room on first use and keeps the pointer, so later calls return the same room with
    // its opened chests and spent keys.
    UIOpenChest& Room() {
        if (!room) room = Open<UIOpenChest>(SceneID::ChestRoom);
        return *room;
    }
    static std::string Chest(int i) { return "ChestRoom/Canvas/Chests/Chest" + std::to_string(i); }
    // Opens a chest by tapping it; what it showed, in coins.
    int OpenChest(int i) {
        // The room must be open before the tap, because the click looks the chest up by its path
        // on the screen.
        Room();
        EXPECT_TRUE(Click(Chest(i)));
        const Kivo::ChestItemView* chest = Room().items[static_cast<std::size_t>(i)].get();
        // A hidden coin text means the chest gave a skin, and that is reported as 0 coins.
        return chest->coinText->object().activeSelf() ? std::stoi(chest->coinText->text()) : 0;
    }
    // A failed ASSERT here returns from this helper alone; the calling test carries on.
    void WatchAd() {
        ASSERT_TRUE(Click("ChestRoom/Canvas/AdsButton"));
        reward->onReward("ok", 0, true);
        platform::MainThread::drain();
    }

    UIOpenChest* room = nullptr;
};

TEST_F(ChestRoomTest, ThreeKeysOpenThreeOrdinaryChestsAndNoThanksLeavesWithTheKeysSpent) {
    // The index counts openings from 0, so 3 to 8 keeps the top prize out of the first three
    // chests, whichever are tapped.
    ASSERT_GE(Room().topPrizeIndex, 3);
    ASSERT_LE(Room().topPrizeIndex, 8);
    EXPECT_FALSE(Showing("ChestRoom/Canvas/AdsButton"));
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
        const int coins = OpenChest(i);
        EXPECT_GE(coins, 30);
        EXPECT_LE(coins, 60);
        shown += coins;
    }
    EXPECT_EQ(Player().CoinAmount(), 100 + shown) << "each chest pays what it shows";
    EXPECT_EQ(Room().Key, 0);
    EXPECT_TRUE(Showing("ChestRoom/Canvas/AdsButton"));
    EXPECT_FALSE(Showing("ChestRoom/Canvas/KeyGroup"));
    // The tap itself still lands, so Click returns true; the unchanged count of 3 is what shows
    // that the chest stayed shut.
    EXPECT_TRUE(Click(Chest(3)));
    EXPECT_EQ(Room().OpenCount(), 3) << "no key, no chest";

    EXPECT_FALSE(Showing("ChestRoom/Canvas/NoThanksButton"));
    // The way out appears with a delay: hidden right after the last key is spent, shown 2.1
    // seconds later.
    Run(2.1);
    ASSERT_TRUE(Showing("ChestRoom/Canvas/NoThanksButton"));
    SdkCalls();
    ASSERT_TRUE(Click("ChestRoom/Canvas/NoThanksButton"));
    EXPECT_EQ(Player().KeyAmount(), 0);
    EXPECT_EQ(SdkCalls(), std::vector<std::string>{"showInterstitialAd(IV_SuccessKey, 0)"});
}

TEST_F(ChestRoomTest, TheTopPrizeSkinLiesAtTheChosenOpeningAfterTheAdRefillsTheKeys) {
    // Index 3 is the fourth opening, not the fourth chest: after chests 0 to 2, the prize turns up
    // in chest 8.
    Room().topPrizeIndex = 3;
    const Kivo::SkinData* prize = Room().TopPrizeSkin();
    ASSERT_NE(prize, nullptr) << "a new player owns none of the winnable skins";
    for (int i = 0; i < 3; ++i) OpenChest(i);

    // A failed show comes first, to prove that a later watched advertisement still refills the
    // three keys.
    reward->onShowFail(1, "no fill");
    WatchAd();
    EXPECT_EQ(Room().Key, 3);
    EXPECT_TRUE(Showing("ChestRoom/Canvas/KeyGroup/Slot2/Key"));
    EXPECT_FALSE(Showing("ChestRoom/Canvas/AdsButton"));

    const int before = Player().CoinAmount();
    EXPECT_EQ(OpenChest(8), 0);
    EXPECT_EQ(Player().CoinAmount(), before);
    EXPECT_TRUE(Player().OwnedSkin(prize->name()));
    EXPECT_EQ(Player().CurrentSkin(), prize->name()) << "the prize is worn at once";
    EXPECT_TRUE(Showing(Chest(8) + "/Best"));
    EXPECT_TRUE(Showing(Chest(8) + "/SkinImage"));
    EXPECT_TRUE(Showing("ChestRoom/Canvas/PanelTopPrize"));
    Run(2.1);
    ASSERT_TRUE(Click("ChestRoom/Canvas/PanelTopPrize/Pop/GiftAccept"));
    Run(0.3);
    EXPECT_FALSE(Showing("ChestRoom/Canvas/PanelTopPrize"));
}

TEST_F(ChestRoomTest, ASkinAsTheNinthChestWaitsForItsPanelThenLeavesWithConfettiAndNoInterstitial) {
    Room().topPrizeIndex = 8;
    for (int i = 0; i < 9; ++i) {
        // Advertisements come before openings 3 and 6, so the keys add up as 3 + 3 + 3 = 9, one
        // for each chest.
        if (i > 0 && i % 3 == 0) WatchAd();
        OpenChest(i);
    }
    EXPECT_TRUE(Showing("ChestRoom/Canvas/PanelTopPrize"));
    // The profile still holds its 3 keys although the room has used its own up; the stored amount
    // falls to 0 once the prize is accepted.
    EXPECT_EQ(Player().KeyAmount(), 3) << "the room waits for the prize to be accepted";
    Run(2.1);
    SdkCalls();
    ASSERT_TRUE(Click("ChestRoom/Canvas/PanelTopPrize/Pop/GiftAccept"));
    Run(0.3);
    EXPECT_EQ(Player().KeyAmount(), 0);
    EXPECT_TRUE(Showing("ChestRoom/Canvas/Confetti"));
    EXPECT_TRUE(SdkCalls().empty()) << "a room opened to the end shows no interstitial";
}

TEST_F(ChestRoomTest, WithEverySkinOwnedTheTopPrizeIs200Coins) {
    // The skins are unlocked before the room first opens, so it finds none left to offer and falls
    // back to coins.
    for (const Kivo::SkinData* skin : Player().GetLockedSkins()) Player().UnlockSkin(skin->name());
    Room().topPrizeIndex = 0;
    EXPECT_TRUE(Showing("ChestRoom/Canvas/TopPrize/TopPrizeGemGroup"));
    // With index 0 the very first opening wins, whichever chest it is, and the purse goes from 100
    // to 300.
    EXPECT_EQ(OpenChest(4), 200);
    EXPECT_EQ(Player().CoinAmount(), 300);
    EXPECT_TRUE(Showing(Chest(4) + "/Best"));
}

TEST_F(ChestRoomTest, AnAdThatFailsOrIsNotWatchedLeavesTheKeysSpent) {
    for (int i = 0; i < 3; ++i) OpenChest(i);
    ASSERT_TRUE(Click("ChestRoom/Canvas/AdsButton"));
    reward->onShowFail(1, "no fill");
    platform::MainThread::drain();
    ASSERT_TRUE(Click("ChestRoom/Canvas/AdsButton"));
    // The amount of 3 must not count, since the flag after it says the advertisement was not
    // finished.
    reward->onReward("closed early", 3, false);
    platform::MainThread::drain();
    EXPECT_EQ(Room().Key, 0);
    EXPECT_TRUE(Showing("ChestRoom/Canvas/AdsButton"));
}

TEST_F(ChestRoomTest, ASecondTapOnTheWayOutQueuesNothingMore) {
    for (int i = 0; i < 3; ++i) OpenChest(i);
    Run(2.1);
    Room().Leave();
    // Measured after the first Leave, so the check covers just what the second one adds.
    const int queued = Navigator().QueuedActions();
    Room().Leave();
    EXPECT_EQ(Navigator().QueuedActions(), queued);
}

}  // namespace
