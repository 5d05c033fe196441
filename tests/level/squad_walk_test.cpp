// The shipped first level steered by the joystick: a drag straight up walks the squad over the grass,
// cutting it, to the ship, and the boarding wins the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat/RedMan.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/CameraController.h"
#include "level/Gameplay.h"
#include "level/Joystick.h"
#include "level/Level.h"
#include "level/LoseState.h"
#include "level/StarController.h"
#include "level/WinState.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestClock.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"
#include "tests/core/CoreTest.h"
#include "tests/publisher/PublisherSlots.h"

namespace {

using Kivo::Baby;
using Kivo::BabyGroup;
using Kivo::Gameplay;
using platform::TestClock;
using platform::Vec2;
using platform::Vec3;

constexpr Vec2 kPress{540, 700};  // screen pixels from the bottom left
constexpr Vec2 kUp{540, 1000};    // far past the ring's edge: the stick pushed fully forward

// Boots the game from its first scene and steers it with scripted touches. The constructor returns
// once the squad is initialised or the frame limit is reached; each test then begins the level
// with FirstTap or TapThenHoldUp and advances the clock itself.
class SquadWalk : public ::testing::Test {
protected:
    SquadWalk() {
        platform::Random::seed(20240601);
        publisher_test::ResetPublisherState();
        engine = std::make_unique<platform::Engine>();
        platform::registerSceneFiles();
        input = std::make_unique<platform::ScriptedInput>();
        platform::SceneLoader::loadFirst("GameManager");
        // Each Settle runs at least one frame, so an action queued only after an earlier one has
        // finished is still waited for.
        for (int i = 0; i < 4; ++i) Settle();
        TestClock::run(1.0);  // the splash and the shield fade; the home overlay shows the squad
        // A slow build loads the scenes over more frames.
        for (int i = 0; i < 600 && !(BabyGroup::Instance && BabyGroup::Instance->Initialized()); ++i)
            TestClock::step();
    }
    ~SquadWalk() override {
        // The engine polls the input, so the destructor takes the input down while the engine is
        // still there, and clears the publisher state last.
        input.reset();
        engine.reset();
        publisher_test::ResetPublisherState();
    }

    static void Settle() {
        // Steps once before looking, because the queue may be empty only for want of a frame in
        // which to fill it.
        TestClock::step();
        const Kivo::SceneManager& scenes = *Kivo::SceneManager::Instance();
        for (int i = 0; i < 300 && (scenes.CurrentAction() || scenes.QueuedActions() > 0); ++i)
            TestClock::step();
    }
    static BabyGroup& Squad() { return *BabyGroup::Instance; }
    // Looked up anew at each call: babies can die and a revive makes new ones, so a kept reference
    // could be out of date.
    static Baby& Leader() { return *Squad().LeaderBaby(); }
    bool Sent(const std::string& name) const {
        const std::vector<std::string> names = analytics.names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The first tap, then the finger held pushed up the screen.
    void TapThenHoldUp() {
        FirstTap();
        // The finger goes from 700 to 800 to 1000 over separate frames, so the stick sees a drag,
        // and it is not released: the push lasts until a test lets go.
        input->press(kPress).nextFrame().moveTo({540, 800}).nextFrame().moveTo(kUp).nextFrame();
        TestClock::run(0.5);
    }
    // Waits up to 600 frames for the level to start. A failed assertion here leaves only this
    // helper, not the test that called it.
    void FirstTap() {
        // Pressed and released again, so this tap starts the level without steering the squad.
        input->press(kPress).nextFrame().release().nextFrame();
        for (int i = 0; i < 600 && !Gameplay::Instance->Started(); ++i) TestClock::step();
        ASSERT_TRUE(Gameplay::Instance->Started());
        TestClock::run(0.2);
    }

    // The walks to the ship are about the squad and the ship: the post guard by the path would strike
    // the babies down as they pass its cone.
    static void GuardsOffDuty() {
        for (const auto& guard : Gameplay::Instance->Level()->Redmans()) guard->object().setActive(false);
    }

    TempDirectory dataDirectory;
    core_test::PrefsIn prefs{dataDirectory};
    platform::log::Capture log;
    platform::AnalyticsSink::Capture analytics;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::ScriptedInput> input;  // polled by the engine, so made after it
};

TEST_F(SquadWalk, TheSquadAppearsWithTheHomeDetailsAndWaitsForTheFirstTap) {
    ASSERT_NE(BabyGroup::Instance.get(), nullptr);
    EXPECT_TRUE(Squad().Initialized());
    ASSERT_EQ(Squad().Babies().size(), 3u);
    for (const auto& baby : Squad().Babies()) EXPECT_TRUE(baby->object().activeSelf());
    EXPECT_EQ(Squad().LeaderBaby(), Squad().Babies().front().get());
    EXPECT_EQ(Leader().Agent()->avoidancePriority(), 1) << "the leader walks in front of the others";
    EXPECT_EQ(Squad().Babies()[1]->Agent()->avoidancePriority(), 50);
    ASSERT_NE(Kivo::CameraController::Instance.get(), nullptr);
    EXPECT_EQ(Kivo::CameraController::Instance->target.get(), &Leader().transform())
        << "the camera follows the leader";
}

TEST_F(SquadWalk, AHeldDragUpWalksTheSquadForwardCuttingTheGrassOnTheWay) {
    std::vector<float> startZ;
    // Places are noted before the tap, since the squad is already walking when TapThenHoldUp
    // returns.
    for (const auto& baby : Squad().Babies()) startZ.push_back(baby->transform().position().z);
    TapThenHoldUp();
    TestClock::run(3.0);
    EXPECT_TRUE(Squad().IsRunning());
    EXPECT_GT(Leader().transform().position().z, startZ[0] + 1.0f) << "the stick is pushed fully forward";
    // Followers need only 0.2 of progress against the leader's 1.0, as they set off after it and
    // may lag behind.
    for (std::size_t i = 0; i < startZ.size(); ++i) {
        const Baby& baby = *Squad().Babies()[i];
        EXPECT_EQ(baby.State(), Baby::BabyState::Running);
        EXPECT_GT(baby.transform().position().z, startZ[i] + 0.2f) << "the followers come along";
    }
}

TEST_F(SquadWalk, HoldingTheDragWalksTheSquadToTheShipAndWinsTheLevel) {
    GuardsOffDuty();
    TapThenHoldUp();
    const Kivo::StarController& judge = *Gameplay::Instance->Level()->StarController();
    // Waits at most 80 halves of a second, 40 seconds of game time, and stops as soon as the
    // profile's level has moved on from 1.
    for (int i = 0; i < 80 && Kivo::Profile::Instance()->Level() == 1; ++i) TestClock::run(0.5);
    EXPECT_EQ(Kivo::Profile::Instance()->Level(), 2);
    EXPECT_EQ(judge.SaveAmount, 3) << "the level is raised once the last of the three is aboard";
    // The completion event is looked for a little later than the raised level, so the game gets
    // two more seconds.
    TestClock::run(2.0);
    EXPECT_TRUE(Sent("level_complete_1"));
}

// A hit on the way to the ship loses nothing: the others board and the level is won.
TEST_F(SquadWalk, ABabyKilledOnTheRunToTheShipLeavesTheWinToTheOthers) {
    GuardsOffDuty();
    TapThenHoldUp();
    // The hit must come after the finish line and before boarding ends, so the wait stops at the
    // first half second in which the squad is finished.
    for (int i = 0; i < 80 && !Squad().Finished(); ++i) TestClock::run(0.5);
    ASSERT_TRUE(Squad().Finished()) << "the finish line was crossed";
    // The last baby is taken, so the leader stays alive.
    Baby* victim = Squad().Babies().back().get();
    ASSERT_EQ(victim->State(), Baby::BabyState::Finish);
    victim->TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, Vec3::forward(), 100));
    // The dead baby has left the list as soon as TakeDamage returns, with no frame in between.
    EXPECT_EQ(Squad().Babies().size(), 2u);
    for (int i = 0; i < 40 && Kivo::Profile::Instance()->Level() == 1; ++i) TestClock::run(0.5);
    EXPECT_EQ(Kivo::Profile::Instance()->Level(), 2);
    // Two of three are counted as saved, and that is still enough to raise the level.
    EXPECT_EQ(Gameplay::Instance->Level()->StarController()->SaveAmount, 2);
    EXPECT_EQ(dynamic_cast<const Kivo::LoseState*>(Gameplay::Instance->CurrentState()), nullptr);
}

TEST_F(SquadWalk, AReviveWarpsAFreshSquadOntoTheMeshAtTheStart) {
    const Vec3 start = Squad().BabyStartPosition();
    TapThenHoldUp();
    TestClock::run(2.0);
    // The pointers are copied first because each death takes a baby out of the squad's list;
    // walking the list itself while it shrinks would break the loop.
    for (Baby* baby : std::vector<Baby*>{Squad().Babies()[0].get(), Squad().Babies()[1].get(),
                                         Squad().Babies()[2].get()}) {
        baby->TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, Vec3::forward(), 1));
    }
    ASSERT_TRUE(Squad().Babies().empty());
    Gameplay::Instance->Revive(3);
    ASSERT_EQ(Squad().Babies().size(), 3u);
    for (const auto& baby : Squad().Babies()) {
        EXPECT_TRUE(baby->Agent()->isOnNavMesh());
        // The new babies stand around the start and not all on it, hence the radius of 0.35. The
        // squad had walked on for over two seconds, so the old places would not pass.
        EXPECT_LT((baby->transform().position() - start).magnitude(), 0.35f);
    }
    EXPECT_TRUE(Squad().Joystick()->object().activeSelf());
    // The finger from the first drag is still down, so it is lifted before the new press; the new
    // squad has to be steered by a fresh drag.
    input->release().nextFrame().press(kPress).nextFrame().moveTo(kUp).nextFrame();
    TestClock::run(1.5);
    EXPECT_TRUE(Squad().IsRunning()) << "a new drag walks the new squad on";
    EXPECT_GT(Leader().transform().position().z, start.z);
}

// The stick's input set as a drag would leave it, without a finger: the squad reads it each frame.
TEST_F(SquadWalk, ATiltSetsTheLeadersVelocityAndSendsTheFollowersBehindItAfterIt) {
    // The tap ends with the finger lifted, so no touch competes with the input written straight
    // into the stick below.
    FirstTap();
    Kivo::Joystick& stick = *Squad().Joystick();
    struct Case {
        Vec2 tilt;
        bool runs;
        bool followersFollow;
    };
    // A tilt of 0.15 is too small to start a run. A tilt of 0.5 runs the leader forward at half
    // speed and draws the followers on. A tilt of -1 runs it back at full speed, towards the
    // followers behind it, and they keep their destinations.
    for (Case c : {Case{{0.0f, 0.15f}, false, false}, Case{{0.0f, 0.5f}, true, true},
                   Case{{0.0f, -1.0f}, true, false}}) {
        std::vector<Vec3> before;
        // Taken anew for each case, since an earlier case may have moved the destinations.
        for (const auto& baby : Squad().Babies()) before.push_back(baby->Agent()->destination());
        stick.input = c.tilt;
        TestClock::step();
        EXPECT_EQ(Squad().IsRunning(), c.runs) << c.tilt.y;
        if (c.runs) {
            const Vec3 velocity = Leader().Agent()->velocity();
            EXPECT_NEAR(velocity.magnitude(), Leader().RunSpeed() * std::abs(c.tilt.y), 0.15f) << c.tilt.y;
            // The product is positive when both have the same sign, so one check serves the
            // forward and the backward case.
            EXPECT_GT(velocity.z * c.tilt.y, 0.0f) << "along the stick";
            const Vec3 ahead = Leader().Agent()->destination() - Leader().transform().position();
            EXPECT_NEAR(ahead.x, 0.0f, 0.02f);
            // The leader's own destination is kept a short way ahead of it, at most LookAhead plus
            // rounding, in whichever direction it runs.
            EXPECT_LE(std::abs(ahead.z), Kivo::BabyGroup::LookAhead + 0.01f);
        }
        // Starts at 1 because index 0 is the leader, whose destination is checked above.
        for (std::size_t i = 1; i < before.size(); ++i) {
            const Vec3 destination = Squad().Babies()[i]->Agent()->destination();
            if (c.followersFollow) {
                EXPECT_GT(destination.z, before[i].z) << "towards the leader: " << i;
            } else {
                EXPECT_LT((destination - before[i]).magnitude(), 0.01f) << "kept: " << c.tilt.y << " " << i;
            }
        }
        // The stick is centred and the squad given 0.3 seconds to stop, so that no case starts
        // with the speed of the one before.
        stick.input = Vec2::zero();
        TestClock::run(0.3);
    }
}

TEST_F(SquadWalk, LettingGoHidesTheSquadWhereItStands) {
    TapThenHoldUp();
    // The lift needs a frame to be read; the short run after it gives the babies time to change
    // state.
    input->release().nextFrame();
    TestClock::run(0.2);
    EXPECT_FALSE(Squad().IsRunning());
    for (const auto& baby : Squad().Babies()) EXPECT_EQ(baby->State(), Baby::BabyState::Dummy);
}

}  // namespace
