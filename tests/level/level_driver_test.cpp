// The level driver over small templates: what the first frame loads and counts, the win by the ship,
// the loss and the revive, and the win judge's handling of deaths while the squad boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/Boss.h"
#include "combat/RedMan.h"
#include "core/AssetManager.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Field.h"
#include "level/Finish.h"
#include "level/GameplayScene.h"
#include "level/Level.h"
#include "level/LoseState.h"
#include "level/PlayState.h"
#include "level/Ship.h"
#include "level/StarController.h"
#include "level/TapToPlay.h"
#include "level/WinState.h"
#include "platform/assets/Resources.h"
#include "platform/input/ScriptedInput.h"
#include "platform/object/Object.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UILose.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::Baby;
using Kivo::Gameplay;
using Kivo::Profile;

// Compares whole strings, so a call such as levelEnd(3, 1) has to be given with its arguments.
bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

class LevelDriver : public level_test::LevelTest {
protected:
    // The baby runs to the ship and gets in.
    static void Board(Baby* baby) {
        // The state change alone leaves the baby on its way to the ship; Board is what puts it
        // inside. The tests for late deaths use the two halves separately.
        baby->ChangeState(Baby::BabyState::Finish);
        baby->Board();
    }
    // The fixture content has no popup scenes, so the navigator's load of it fails with a log line.
    bool LosePopupAsked() const { return log.contains("'LosePopup'"); }
};

TEST_F(LevelDriver, TheFirstFrameLoadsTheProfilesLevelAndPlaysIt) {
    // Set before the load, to stand for a slow motion that an earlier level left running.
    platform::Time::setTimeScale(0.3f);
    StartLevel(1);
    EXPECT_TRUE(In<Kivo::PlayState>()) << "the init state hands over inside its own Enter";
    EXPECT_EQ(platform::Time::timeScale(), 1.0f) << "a slow motion left over from the last load is undone";
    EXPECT_EQ(platform::Time::fixedStep(), platform::Time::kDefaultFixedStep);
    const std::vector<std::string> events = Events();
    EXPECT_TRUE(Has(events, "level_1_home"));
    EXPECT_TRUE(Has(events, "sound_play_on"));
    // Being in the play state is not the same as having started: the level waits for LevelStart,
    // which the first tap brings about.
    EXPECT_FALSE(gameplay->Started());
    EXPECT_EQ(Gameplay::Instance.get(), gameplay);
}

TEST_F(LevelDriver, TheProfilesLevelPicksTheTemplateAndPlaysTheLastPastTheList) {
    struct Case {
        int level;
        const char* name;
    };
    for (Case c : {Case{2, "Boss"}, Case{4, "Meadow"}, Case{0, "Squad"}}) {
        StartLevel(c.level);
        // Looks for the template's name anywhere in the object's name, so additions around it do
        // not matter.
        EXPECT_NE(Level().object().name().find(c.name), std::string::npos) << c.level;
        // The old gameplay is destroyed and one step is run before the next load, so that two of
        // them do not stand side by side.
        platform::destroy(&gameplay->object());
        world.step();
    }
}

TEST_F(LevelDriver, AListedLevelWithoutATemplatePlaysAnEmptyFieldWithAnError) {
    StartLevel(5);
    EXPECT_EQ(gameplay->Level(), nullptr);
    EXPECT_TRUE(log.contains("names no template 'Levels/Missing'"));
    EXPECT_TRUE(In<Kivo::PlayState>());
    // With a null level, the frames, the start and the loss still have to run through without
    // touching it.
    world.run(0.5);
    gameplay->LevelStart();
    gameplay->Lose();
    EXPECT_TRUE(In<Kivo::LoseState>());
}

TEST_F(LevelDriver, TheLevelCountsItsSquadCaptivesAndRunes) {
    StartLevel(1);
    // The five are the three blue babies of the squad and the two white captives.
    EXPECT_EQ(Level().MaxBabyNumber(), 5);
    EXPECT_EQ(Level().MaxWhiteBabyNumber(), 2);
    EXPECT_EQ(Level().BlueBabies().size(), 3u);
    EXPECT_EQ(squad->Babies().size(), 3u);
    EXPECT_EQ(Level().NumberPowerUp(), 1);
    EXPECT_FALSE(Level().HasKey());
    EXPECT_EQ(Level().MaxRedmanNumber(), 0);
    EXPECT_TRUE(Level().noGrass());
    // The static flag on Field has to agree with what this level reports, since it is shared by
    // all fields and could hold an earlier level's answer.
    EXPECT_TRUE(Kivo::Field::noGrass);
    EXPECT_FALSE(Level().InWater({0, 0, 0})) << "no lakes";
    EXPECT_NE(Level().StarController(), nullptr) << "added when the template has none";
}

TEST_F(LevelDriver, ABonusLevelGathersAtItsGuardsMeanPositionOrTheOriginWithoutGuards) {
    StartLevel(6);
    EXPECT_TRUE(Level().Bonus());
    EXPECT_TRUE(Gameplay::IsBonus);
    // The mean of the two guards' positions. Level 7 has no guards, so there is no mean to take
    // and the origin is used.
    EXPECT_EQ(Level().BonusGroupPosition(), platform::Vec3(0.5f, 0, 5));
    EXPECT_EQ(Level().MaxRedmanNumber(), 2);
    platform::destroy(&gameplay->object());
    world.step();
    StartLevel(7);
    EXPECT_TRUE(Level().Bonus()) << "a lower-case bonus counts too";
    EXPECT_EQ(Level().BonusGroupPosition(), platform::Vec3());
    platform::destroy(&gameplay->object());
    world.step();
    // IsBonus is static and outlives the gameplay object, so a load of an ordinary level has to
    // clear it again.
    StartLevel(1);
    EXPECT_FALSE(Gameplay::IsBonus);
}

TEST_F(LevelDriver, ARealBossIsWorthFiveKillsOnTopOfItsGuards) {
    StartLevel(2);
    ASSERT_NE(Level().Field(), nullptr);
    EXPECT_TRUE(Level().Field()->IsBoss());
    // Four guards and five for the boss. The living enemies come to 5 because there the boss
    // counts once.
    EXPECT_EQ(Level().MaxRedmanNumber(), 9);
    EXPECT_TRUE(Level().HasKey());
    EXPECT_EQ(Level().LivingEnemies().size(), 5u);
    ASSERT_NE(Level().Field()->Finish(), nullptr);
    // The finish exists on a boss level but is switched off, so the squad cannot end the level by
    // running to it.
    EXPECT_FALSE(Level().Field()->Finish()->object().activeSelf()) << "the boss's death ends a boss level";
}

TEST_F(LevelDriver, TheLastBoarderWinsASecondLaterAndTheWinBanksWhatWasEarned) {
    // Chosen so that the cap shows: 2 keys and 2 earned would make 4, and the profile ends with 3.
    // The coins have no such limit here and go from 100 to 135.
    Profile::Instance()->SetKeyAmount(2);
    Profile::Instance()->SetCoinAmount(100);
    StartLevel(1);
    gameplay->KeyEarnedAmount = 2;
    gameplay->CoinEarnedAmount = 35;
    // Events hands over what was logged since the last call, so calling it and dropping the result
    // clears the record before the part under test.
    Events();
    // The third boarding completes the squad. The profile's level goes up and the ship flies in
    // that same call, while the win state follows a second later: not yet at 0.9 seconds, but
    // there at 1.1.
    for (Baby* baby : Squad()) Board(baby);
    EXPECT_EQ(Profile::Instance()->Level(), 2) << "raised before the win";
    ASSERT_NE(gameplay->Ship(), nullptr);
    EXPECT_TRUE(gameplay->Ship()->Flying());
    EXPECT_TRUE(In<Kivo::PlayState>());
    world.run(0.9);
    EXPECT_TRUE(In<Kivo::PlayState>());
    world.run(0.2);
    EXPECT_TRUE(In<Kivo::WinState>());
    // One for each of the three babies that got aboard.
    EXPECT_EQ(Level().StarController()->SaveAmount, 3);
    EXPECT_EQ(Profile::Instance()->KeyAmount(), 3) << "keys are capped at 3";
    EXPECT_EQ(Profile::Instance()->CoinAmount(), 135);
    const std::vector<std::string> events = Events();
    EXPECT_TRUE(Has(events, "level_1_false")) << "the level's rune was left";
    EXPECT_TRUE(Has(events, "level_1_complete_takekey"));
    EXPECT_EQ(Gameplay::DieCount, 0);
    EXPECT_EQ(Gameplay::FailCountByLevel, 0);
    EXPECT_FALSE(Has(SdkCalls(), "review()"));
}

TEST_F(LevelDriver, AReloadBeforeTheWinOrThePopupLeavesTheNextLoadAlone) {
    StartLevel(3);
    // The level's single baby boards, which leaves a win due in a second. The second load is left
    // with a lose popup due in one and a half.
    Board(Squad().front());
    platform::destroy(&gameplay->object());
    world.step();
    StartLevel(3);
    Squad().front()->OnDead();
    platform::destroy(&gameplay->object());
    world.step();
    StartLevel(3);
    // Two seconds is longer than either delay, so an action left over from the destroyed loads
    // would have shown itself by now.
    world.run(2.0);
    EXPECT_TRUE(In<Kivo::PlayState>()) << "the earlier load's win came to nothing";
    EXPECT_FALSE(LosePopupAsked()) << "and its loss opened no popup";
}

TEST_F(LevelDriver, TheReplayButtonMarksTheReplayAndReloadsTheGameplayScreen) {
    auto* screen = platform::Object::create("Gameplay")->addComponent<Kivo::GameplayScene>();
    StartLevel(1);
    // Set to something other than 0, so the reset below can be seen.
    Kivo::UILose::ReviveCount = 2;
    Events();
    // The queue may already hold actions, so the test compares with the count before the click
    // instead of expecting a fixed number.
    const int queued = Kivo::SceneManager::Instance()->QueuedActions();
    gameplay->OnClickReplay();
    EXPECT_EQ(Kivo::SceneManager::Instance()->QueuedActions(), queued + 1) << "the gameplay screen's reload";
    // The reload is only queued and has not run, so the screen made above is still the current
    // instance.
    EXPECT_EQ(Kivo::GameplayScene::Instance.get(), screen);
    EXPECT_EQ(Kivo::UILose::ReviveCount, 0);
    EXPECT_TRUE(Kivo::GameEventController::Replay) << "the next load logs no home start";
    EXPECT_TRUE(Gameplay::ReplayClicked);
    EXPECT_TRUE(Has(Events(), "level_1_replay"));
    platform::destroy(&gameplay->object());
    world.step();
    // The replay mark is read by this next load, which is where it keeps the home event out of the
    // log.
    StartLevel(1);
    EXPECT_FALSE(Has(Events(), "level_1_home")) << "the replayed level logs no home start";
}

TEST_F(LevelDriver, WinningTheThirdLevelAsksForAReviewOnce) {
    StartLevel(3);
    // Clears the calls made while loading, so the count at the end covers the win alone.
    SdkCalls();
    Board(Squad().front());
    world.run(1.1);
    EXPECT_TRUE(In<Kivo::WinState>());
    EXPECT_TRUE(Has(Events(), "level_3_pickallrune_true"));
    // The win state has already been entered, so calling Win again must not ask a second time.
    gameplay->Win();
    EXPECT_EQ(Count(SdkCalls(), "review()"), 1);
}

TEST_F(LevelDriver, TheLosePopupOpensOneAndAHalfRealSecondsAfterTheLossEvenInSlowMotion) {
    StartLevel(3);
    SdkCalls();
    // At this scale 1.6 real seconds are only 0.48 seconds of game time. A popup timed by the game
    // clock would still be far off at the last check, so its opening shows that the delay runs on
    // real time.
    platform::Time::setTimeScale(0.3f);
    Squad().front()->OnDead();
    EXPECT_TRUE(In<Kivo::LoseState>());
    EXPECT_TRUE(Has(SdkCalls(), "levelEnd(3, 1)"));
    world.run(1.4);
    EXPECT_FALSE(LosePopupAsked());
    world.run(0.2);
    EXPECT_TRUE(LosePopupAsked());
    EXPECT_EQ(Gameplay::DieCount, 1);
    EXPECT_EQ(Gameplay::FailCountByLevel, 1);
}

TEST_F(LevelDriver, ARevivePlaysOnAndTheRevivedLevelCanEndAgain) {
    StartLevel(3);
    Squad().front()->OnDead();
    Events();
    // Leaves the lose state for the play state and raises the chapter's revive count.
    gameplay->Revive(3);
    EXPECT_TRUE(In<Kivo::PlayState>());
    EXPECT_EQ(Profile::Instance()->ReviveChapterCount(), 1);
    EXPECT_TRUE(Has(Events(), "sound_play_on")) << "the play state is entered again";
    // Changes no state, because the level is already being played, but it still adds to the revive
    // count. With the first and the last revive this makes the 3 expected at the end.
    gameplay->Revive(3);
    EXPECT_FALSE(Has(Events(), "sound_play_on")) << "a second revive while playing enters nothing";
    gameplay->Lose();
    EXPECT_TRUE(In<Kivo::LoseState>());
    // Each loss raises DieCount, so the second one makes it 2, while the count of lost levels
    // stays at 1. The win then clears DieCount alone.
    EXPECT_EQ(Gameplay::DieCount, 2);
    EXPECT_EQ(Gameplay::FailCountByLevel, 1) << "raised once per level";
    gameplay->Revive(3);
    // The last boarder would have raised the profile's level before the win. Win is called
    // directly here, so the test raises it itself.
    Profile::Instance()->SetLevel(4);
    gameplay->Win();
    EXPECT_TRUE(In<Kivo::WinState>());
    EXPECT_EQ(Gameplay::DieCount, 0);
    EXPECT_EQ(Gameplay::FailCountByLevel, 1) << "a win after a loss keeps the streak of lost levels";
    EXPECT_EQ(Profile::Instance()->ReviveChapterCount(), 3)
        << "every revive counts; only a boss level's win resets it";
}

TEST_F(LevelDriver, TheLossStopsTheGuardsAndTheBossAndARevivesSetsThemGoingAgain) {
    StartLevel(2);
    Kivo::Boss* boss = Level().Field()->Boss();
    ASSERT_NE(boss, nullptr);
    gameplay->Lose();
    // Win is the enemies' own state for having beaten the squad; it is how the loss brings the
    // guards and the boss to a halt.
    for (const auto& guard : Level().Redmans()) EXPECT_EQ(guard->State(), Kivo::RedMan::MState::Win);
    EXPECT_EQ(boss->CurrentState(), Kivo::Boss::State::Win);
    gameplay->Revive(3);
    for (const auto& guard : Level().Redmans()) EXPECT_EQ(guard->State(), Kivo::RedMan::MState::Idle);
    EXPECT_EQ(boss->CurrentState(), Kivo::Boss::State::Idle);
    EXPECT_EQ(Profile::Instance()->ReviveChapterCount(), 1);
    // These two calls stand for what the boss's death and the end of the level would have done
    // before Win is reached.
    gameplay->SetWinLevel(true);
    Profile::Instance()->SetLevel(3);
    gameplay->Win();
    EXPECT_EQ(Profile::Instance()->ReviveChapterCount(), 0) << "a boss level's win starts the chapter afresh";
}

TEST_F(LevelDriver, LosingTheWholeSquadLosesUnlessTheMiniImposterOrABossDeathHoldsIt) {
    struct Case {
        bool miniImposter;
        bool bossDied;
        bool lost;
    };
    // The first case is the plain loss. The other two set one holding condition each, so that
    // either is shown to be enough by itself.
    for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        StartLevel(1);
        squad->miniImposterActived = c.miniImposter;
        gameplay->SetWinLevel(c.bossDied);
        for (Baby* baby : Squad()) baby->OnDead();
        // The two flags are printed as digits, so 10 names the mini imposter case and 01 the boss
        // death.
        EXPECT_EQ(In<Kivo::LoseState>(), c.lost) << c.miniImposter << c.bossDied;
        // The level stays at 1 in all three cases, so holding off the loss does not turn it into a
        // win.
        EXPECT_EQ(Profile::Instance()->Level(), 1);
        platform::destroy(&gameplay->object());
        world.step();
    }
}

TEST_F(LevelDriver, ADeathWhileOthersBoardIsNoLossAndTheLastOneOutWinsAtOnce) {
    StartLevel(1);
    // A copy taken at the start, so the indices keep naming the same babies while the squad
    // shrinks.
    const std::vector<Baby*> babies = Squad();
    Board(babies[0]);
    babies[1]->OnDead();
    EXPECT_TRUE(In<Kivo::PlayState>()) << "one aboard: the level is not lost";
    // One is aboard and two are dead, so nobody is left to wait for. This death does the last
    // boarder's work: the level goes up at once and the win state follows a second later.
    babies[2]->OnDead();
    EXPECT_TRUE(In<Kivo::PlayState>());
    EXPECT_EQ(Profile::Instance()->Level(), 2) << "nobody is left to board: the win comes at once";
    world.run(1.1);
    EXPECT_TRUE(In<Kivo::WinState>());
}

TEST_F(LevelDriver, ADeathWhileABabyRunsToTheShipWaitsForItsBoarding) {
    StartLevel(1);
    const std::vector<Baby*> babies = Squad();
    // The baby is running to the ship but is not yet aboard. That is enough to keep the two deaths
    // from losing the level, but not enough to win it.
    babies[0]->ChangeState(Baby::BabyState::Finish);
    babies[1]->OnDead();
    babies[2]->OnDead();
    EXPECT_TRUE(In<Kivo::PlayState>());
    EXPECT_EQ(Profile::Instance()->Level(), 1) << "the runner is still on its way";
    // The boarding settles what the deaths left open, and from here it goes as with any last
    // boarder.
    babies[0]->Board();
    EXPECT_EQ(Profile::Instance()->Level(), 2);
    world.run(1.1);
    EXPECT_TRUE(In<Kivo::WinState>());
}

}  // namespace

namespace {

// A HUD with one button in the middle of the screen, and the first-tap catcher.
class FirstTap : public level_test::LevelTest {
protected:
    // The interface is built before the level is loaded, but the counters are attached afterwards,
    // because the gameplay object they belong to comes from StartLevel. The events of the load are
    // then dropped, so the tests count only what a tap causes.
    FirstTap() {
        platform::Object* hud = platform::Object::create("HUD");
        hud->addComponent<platform::ui::Canvas>();
        platform::Object* button = platform::Object::create("SettingButton", hud);
        platform::ui::RectTransform::of(*button).setSizeDelta({200, 200});
        button->addComponent<platform::ui::Image>();
        tapToPlay = platform::Object::create("TapToPlay", hud)->addComponent<Kivo::TapToPlay>();
        guards = Counter(hud, "GuardCounter");
        captives = Counter(hud, "CaptiveCounter");
        StartLevel(1);
        gameplay->redKillText = platform::Ref<platform::ui::Text>(guards);
        gameplay->whitemanRescueText = platform::Ref<platform::ui::Text>(captives);
        Events();
    }

    // A hidden counter group holding its text.
    static platform::ui::Text* Counter(platform::Object* hud, const std::string& name) {
        platform::Object* group = platform::Object::create(name, hud);
        // The group starts hidden so that starting the level has something to reveal.
        group->setActive(false);
        return platform::Object::create("Text", group)->addComponent<platform::ui::Text>();
    }
    static bool Shown(const platform::ui::Text& text) {
        // Asks the group above the text, since the text's own flag stays true while its group is
        // hidden.
        return text.transform().parent()->object().activeSelf();
    }

    // The button is 200 pixels on a side around the middle of the screen, so it covers x 440 to
    // 640 and y 860 to 1060. This point is its centre, and the field point at y 300 lies well
    // outside it.
    static constexpr platform::Vec2 kOnButton{540, 960};
    static constexpr platform::Vec2 kOnField{540, 300};
    platform::ScriptedInput input;
    Kivo::TapToPlay* tapToPlay = nullptr;
    platform::ui::Text* guards = nullptr;
    platform::ui::Text* captives = nullptr;
};

TEST_F(FirstTap, ATapOnTheInterfaceDoesNotStartTheLevelAndOneOnTheFieldDoes) {
    input.touchBegin(0, kOnButton).nextFrame().touchEnd(0, kOnButton);
    // Two steps use up the two scripted frames, the touch and its lifting, so the whole tap is
    // over before the level is checked.
    world.step();
    world.step();
    EXPECT_FALSE(gameplay->Started());
    EXPECT_TRUE(tapToPlay->isActiveAndEnabled());

    input.touchBegin(0, kOnField).nextFrame().touchEnd(0, kOnField);
    // One step is enough: the level starts when the finger goes down and does not wait for it to
    // lift.
    world.step();
    EXPECT_TRUE(gameplay->Started());
    EXPECT_FALSE(tapToPlay->object().activeSelf());
    EXPECT_TRUE(squad->Released());
    EXPECT_TRUE(Level().textReachToAttack->activeSelf()) << "the first tap shows the level's tutorial text";
    EXPECT_TRUE(Shown(*guards));
    EXPECT_EQ(guards->text(), "0") << "no enemy to kill";
    EXPECT_TRUE(Shown(*captives));
    // None rescued so far, out of the level's two white captives.
    EXPECT_EQ(captives->text(), "0/2");
    const std::vector<std::string> events = Events();
    // Exactly one start event, so the earlier tap on the button logged none.
    EXPECT_EQ(Count(events, "level_1_start"), 1);
}

}  // namespace

namespace {

// A level with grass: a cut asks the play state's frame to rebuild the grass display.
class LevelFrame : public level_test::LevelTest {
protected:
    // The templates are loaded before StartLevel, which needs them to lay out the grass.
    LevelFrame() {
        Kivo::AssetManager* assets = Kivo::AssetManager::Instance();
        assets->walkable = platform::Resources::load<platform::Object>("Level/Walkable");
        assets->grassRenderer = platform::Resources::load<platform::Object>("Level/GrassRenderer");
    }

    // One frame after a cut: whether the level's per-frame work ran.
    bool FrameRan() {
        // Lowering the static flag asks for a rebuild of the display, and the play state's frame
        // raises it again when that is done. It is lowered on each call, so a value left from an
        // earlier frame cannot pass for new work.
        Kivo::Field::grassDisplayUpdated = false;
        world.step();
        return Kivo::Field::grassDisplayUpdated;
    }
};

TEST_F(LevelFrame, WinningOrLosingStopsTheLevelsFrameAndARevivesStartsItAgain) {
    StartLevel(4);
    // Without grass there would be no display to rebuild and FrameRan could not tell a running
    // level from a stopped one.
    ASSERT_FALSE(Level().noGrass());
    EXPECT_FALSE(Kivo::Field::noGrass);
    EXPECT_TRUE(In<Kivo::PlayState>());
    EXPECT_TRUE(FrameRan());
    gameplay->Lose();
    // The world still steps here; it is the level's own work that stops with the play state.
    // Revive enters that state again and the work resumes, until the win ends it once more.
    EXPECT_FALSE(FrameRan());
    gameplay->Revive(3);
    EXPECT_TRUE(FrameRan());
    gameplay->Win();
    EXPECT_FALSE(FrameRan());
}

}  // namespace

namespace {

// The game's own levels, with the grass templates the first scene gives the field.
class ShippedLevels : public level_test::LevelTest {
protected:
    ShippedLevels() {
        // The order matters: the content root comes first, then the level list is read again from
        // it, and the templates are loaded last, so that all of them come from the game's content
        // and not from the fixture's.
        platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_CONTENT_ROOT) / "Resources");
        Kivo::AssetManager::ReloadLevelList();
        Kivo::AssetManager* assets = Kivo::AssetManager::Instance();
        assets->walkable = platform::Resources::load<platform::Object>("Level/Walkable");
        assets->grassRenderer = platform::Resources::load<platform::Object>("Level/GrassRenderer");
        assets->side = platform::Resources::load<platform::Object>("Level/Side");
    }
};

TEST_F(ShippedLevels, TheFirstLevelLaysOutItsGrassSquadAndFinish) {
    StartLevel(1);
    EXPECT_NE(Level().object().name().find("Level01"), std::string::npos);
    EXPECT_EQ(Level().BlueBabies().size(), 3u);
    EXPECT_EQ(Level().MaxWhiteBabyNumber(), 0);
    EXPECT_FALSE(Kivo::Field::noGrass);
    const Kivo::Field& field = *Level().Field();
    // The count covers the leaf blocks, 3 x 4 = 12.
    EXPECT_EQ(field.Grass().size(), 12u) << "three root blocks of four quadrants";
    ASSERT_NE(field.Finish(), nullptr);
    EXPECT_TRUE(field.Finish()->object().activeSelf());
    EXPECT_NEAR(field.Finish()->transform().position().z, 17.2f, 1e-4f);
    ASSERT_NE(gameplay->Ship(), nullptr);
    ASSERT_NE(Level().textReleaseToHide, nullptr);
    // Checked before the event is raised, so the change below can be put down to it.
    EXPECT_FALSE(Level().textReleaseToHide->activeSelf());
    // The event is raised by hand with no guard behind it, so whoever listens has to cope with a
    // null.
    Kivo::RedMan::OnAllyDead(nullptr);
    EXPECT_TRUE(Level().textReleaseToHide->activeSelf()) << "a guard's death shows the hiding hint";
}

}  // namespace
