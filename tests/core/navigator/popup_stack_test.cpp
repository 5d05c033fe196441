// The popup stack: only the top popup is active, opening one over another hides the top one, closing the
// top one brings the one below back, and the shield is up exactly while any popup is listed.

#include "tests/core/navigator/NavigatorTest.h"

namespace navigator_test {
namespace {

using platform::LogSeverity;
using Strings = std::vector<std::string>;

// The three popups registered here use the default options, under which a closed popup goes to the
// pool and its animations report without a Finish call. A test that needs other behaviour
// registers its own popup with explicit options, as the one with Gacha does.
class PopupStackTest : public NavigatorTest {
protected:
    PopupStackTest() {
        AddPopup(SceneID::LosePopup);
        AddPopup(SceneID::Settings);
        AddPopup(SceneID::BonusLevelPopup);
    }
    // Reads the popup's own active flag, which is separate from being listed: a covered popup is
    // listed yet inactive. Screen(id) is dereferenced unchecked, so the popup must already have
    // been loaded.
    bool Active(SceneID id) { return Screen(id)->object().activeSelf(); }
};

TEST_F(PopupStackTest, TheFirstPopupRaisesTheShieldAndTheLastOneTakesItDown) {
    Navigator().OpenPopup(SceneID::LosePopup, 5);
    Frames(1);
    EXPECT_TRUE(ShieldActive()) << "the shield goes up as the popup starts loading";
    Settle();
    EXPECT_EQ(journal.take(), (Strings{"LosePopup.create", "LosePopup.init:5", "LosePopup.in"}));
    EXPECT_EQ(NodeOf(*Screen(SceneID::LosePopup)), "popups");
    // Settle covers the request queue but not the shield's fade, so a second of world time is run
    // before the final opacity is read.
    world.run(1.0);
    EXPECT_FLOAT_EQ(ShieldAlpha(), Kivo::SceneManager::kPopupShieldOpacity);

    Navigator().ClosePopup();
    Settle();
    EXPECT_EQ(journal.take(), Strings{"LosePopup.out"});
    EXPECT_TRUE(VisiblePopupNames().empty());
    EXPECT_EQ(NodeOf(*Screen(SceneID::LosePopup)), "pool");
    world.run(1.0);
    EXPECT_FALSE(ShieldActive());
}

TEST_F(PopupStackTest, APopupOverAnotherHidesItAndClosingBringsItBack) {
    Navigator().OpenPopup(SceneID::LosePopup);
    Navigator().OpenPopup(SceneID::Settings, 2);
    Settle();
    // The covered popup goes out before the new one is even created. Taking the journal also
    // empties it, so the next check sees just the lines of the close.
    EXPECT_EQ(journal.take(),
              (Strings{"LosePopup.create", "LosePopup.init:-", "LosePopup.in", "LosePopup.out",
                       "Settings.create", "Settings.init:2", "Settings.in"}));
    EXPECT_EQ(VisiblePopupNames(), (Strings{"LosePopup", "Settings"}));
    EXPECT_FALSE(Active(SceneID::LosePopup)) << "hidden, but still listed";
    EXPECT_TRUE(Active(SceneID::Settings));

    Navigator().ClosePopup();
    Settle();
    // LosePopup comes back with a bare "in": no second create or init, so it keeps the state it
    // had when it was covered.
    EXPECT_EQ(journal.take(), (Strings{"Settings.out", "LosePopup.in"}));
    EXPECT_EQ(VisiblePopupNames(), Strings{"LosePopup"});
    EXPECT_TRUE(Active(SceneID::LosePopup));
    EXPECT_FALSE(Active(SceneID::Settings));
    // A second is enough for a whole fade, so a shield wrongly sent down by the first close would
    // be inactive by now.
    world.run(1.0);
    EXPECT_TRUE(ShieldActive());

    Navigator().ClosePopup();
    Settle();
    world.run(1.0);
    EXPECT_FALSE(ShieldActive());
}

TEST_F(PopupStackTest, ClosingAllAnimatesOnlyTheTopOneAndPutsTheRestAwayAfterIt) {
    // Gacha holds its reports so that the test can stop in the middle of its closing animation,
    // and it is not kept alive so that destroying and pooling are both seen in one close.
    AddPopup(SceneID::Gacha, {.aliveAfterClose = false, .holdsReports = true});
    Navigator().OpenPopup(SceneID::LosePopup);
    Navigator().OpenPopup(SceneID::Settings);
    Navigator().OpenPopup(SceneID::BonusLevelPopup);
    Navigator().OpenPopup(SceneID::Gacha);
    // Settle would not do here: Gacha's request stays current until FinishIn sends the report.
    Frames(60);
    PopupOf(SceneID::Gacha)->FinishIn();
    Settle();
    journal.take();

    Navigator().ClosePopups();
    Frames(2);
    EXPECT_EQ(journal.take(), Strings{"Gacha.out"});
    // Gacha leaves the list as soon as it starts going out, while the three below stay listed
    // until its report arrives.
    EXPECT_EQ(VisiblePopupNames(), (Strings{"LosePopup", "Settings", "BonusLevelPopup"}));
    world.run(1.0);
    EXPECT_TRUE(ShieldActive()) << "three popups are still listed";

    // No frame is run between this report and the checks below, so the rest of the stack must be
    // cleared inside the report itself.
    PopupOf(SceneID::Gacha)->FinishOut();
    EXPECT_TRUE(VisiblePopupNames().empty());
    EXPECT_EQ(Navigator().GetLoadedScene(SceneID::Gacha), nullptr) << "not kept alive: destroyed";
    for (SceneID id : {SceneID::LosePopup, SceneID::Settings, SceneID::BonusLevelPopup}) {
        EXPECT_EQ(NodeOf(*Screen(id)), "pool");
        EXPECT_FALSE(Active(id));
    }
    EXPECT_TRUE(journal.take().empty()) << "the others never animate";
    world.run(1.0);
    EXPECT_FALSE(ShieldActive());
}

TEST_F(PopupStackTest, OpeningAPopupListedUnderTheTopOneChangesNothing) {
    Navigator().OpenPopup(SceneID::LosePopup);
    Navigator().OpenPopup(SceneID::Settings);
    Settle();
    journal.take();

    Navigator().OpenPopup(SceneID::LosePopup);
    // Settings is on top already, so this covers the other case: reopening the top popup does not
    // restart it either.
    Navigator().OpenPopup(SceneID::Settings);
    Settle();
    EXPECT_TRUE(journal.take().empty());
    EXPECT_EQ(VisiblePopupNames(), (Strings{"LosePopup", "Settings"}));
    EXPECT_FALSE(Active(SceneID::LosePopup));
}

TEST_F(PopupStackTest, APopupThatFailsToLoadLeavesTheStackAsItWas) {
    // The first has nothing under it, so the shield goes again; the second brings back the one it hid.
    Navigator().OpenPopup(SceneID::RewardSkill);
    Settle();
    world.run(1.0);
    EXPECT_FALSE(ShieldActive());
    EXPECT_EQ(log.count(LogSeverity::Error, "'RewardSkill' failed to load"), 1);

    Navigator().OpenPopup(SceneID::LosePopup);
    Navigator().OpenPopup(SceneID::RewardSkill);
    Settle();
    // LosePopup is hidden before the failure is known, which explains the "out" and "in" pair at
    // the end. RewardSkill leaves no line because no screen of it was created.
    EXPECT_EQ(journal.take(), (Strings{"LosePopup.create", "LosePopup.init:-", "LosePopup.in",
                                       "LosePopup.out", "LosePopup.in"}));
    EXPECT_EQ(VisiblePopupNames(), Strings{"LosePopup"});
    EXPECT_TRUE(Active(SceneID::LosePopup));
    world.run(1.0);
    EXPECT_TRUE(ShieldActive());
}

}  // namespace
}  // namespace navigator_test
