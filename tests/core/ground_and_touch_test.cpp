// The helpers that read the play field: ways over the navigation mesh and touches away from the interface.
#include <gtest/gtest.h>

#include "core/ExtensionMethods.h"
#include "core/Utils.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "tests/platform/nav/NavTestSupport.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using Kivo::ExtensionMethods;
using Kivo::Utils;
using platform::Vec2;
using platform::Vec3;

// Two islands of ground: a corridor along x and, apart from it, a square.
class WayTest : public platform::test::NavTest {
protected:
    WayTest() {
        // The corridor covers z 0 to 1 and the island z 6 to 8, so a gap of 5 units keeps the two
        // pieces of mesh apart.
        ground("corridor", {-4, 0, 0}, {4, 0, 1});
        ground("island", {0, 0, 6}, {2, 0, 8});
        // Both grounds exist before the surface is built, and the agent is made afterwards so that
        // it has a mesh to stand on.
        surface->buildSync();
        agent = agentAt("Baby", {-3, 0, 0.5f});
        world.step();
    }

    platform::NavAgent* agent = nullptr;
};

TEST_F(WayTest, AWayAddsItsLengthToTheDistanceGiven) {
    float distance = 10.0f;
    // The agent stands at x = -3 and the target is at x = 3 on the same z, so the way is a
    // straight 6 units and 10 becomes 16.
    ASSERT_TRUE(ExtensionMethods::CanFindWayTo(*agent, {3, 0, 0.5f}, distance));
    EXPECT_NEAR(distance, 16.0f, 0.01f) << "10 given plus the 6 units of the way";
}

TEST_F(WayTest, NoWayLeavesTheDistanceAlone) {
    // One variable passes through all three refused calls, so the single check at the end catches
    // a change made by any of them.
    float distance = 2.5f;
    EXPECT_FALSE(ExtensionMethods::CanFindWayTo(*agent, {1, 0, 7}, distance)) << "another island";
    EXPECT_FALSE(ExtensionMethods::CanFindWayTo(*agent, {-3, 0, 0.5f}, distance)) << "already there";
    // The target is the one the test above reaches, so being disabled is what makes this call
    // fail.
    agent->setEnabled(false);
    EXPECT_FALSE(ExtensionMethods::CanFindWayTo(*agent, {3, 0, 0.5f}, distance)) << "a disabled agent";
    EXPECT_FLOAT_EQ(distance, 2.5f);
}

// A screen with one button-sized image in its middle.
class TouchTest : public platform::ui::test::UiTest {
protected:
    TouchTest() { add<platform::ui::Image>("Button", Vec2::zero(), {200, 200}); }

    static constexpr Vec2 kOnButton = platform::ui::test::kScreenMiddle;
    static constexpr Vec2 kOnField{100, 300};
    platform::ScriptedInput input;
};

TEST_F(TouchTest, ATapCountsOnlyAwayFromTheInterfaceAndOnlyInItsFirstFrame) {
    // Each nextFrame() closes one frame of the script and each world.step() below plays one:
    // begin, move, end.
    input.touchBegin(0, kOnField).nextFrame().touchMove(0, {110, 300}).nextFrame().touchEnd(0, {110, 300});
    world.step();
    EXPECT_TRUE(Utils::NonUITapped());
    EXPECT_TRUE(Utils::NonUIHold());
    EXPECT_FALSE(Utils::TouchReleased());
    EXPECT_EQ(Utils::TouchPosition(), kOnField);
    world.step();
    EXPECT_FALSE(Utils::NonUITapped());
    EXPECT_TRUE(Utils::NonUIHold());
    world.step();
    EXPECT_TRUE(Utils::TouchReleased());
    EXPECT_FALSE(Utils::NonUIHold());
}

TEST_F(TouchTest, TouchesOnTheInterfaceAreNotTapsOrHolds) {
    // The touch has id 3, so the helpers must not depend on a touch with id 0.
    input.touchBegin(3, kOnButton).nextFrame().touchCancel(3, kOnButton);
    world.step();
    EXPECT_FALSE(Utils::NonUITapped());
    EXPECT_FALSE(Utils::NonUIHold());
    world.step();
    EXPECT_TRUE(Utils::TouchReleased()) << "a cancelled touch is released too";
}

TEST_F(TouchTest, NothingTouchingIsNothing) {
    // The capture has to exist before the step, or a warning logged during that frame would be
    // missed.
    platform::log::Capture log;
    world.step();
    EXPECT_FALSE(Utils::NonUITapped());
    EXPECT_FALSE(Utils::NonUIHold());
    EXPECT_FALSE(Utils::TouchReleased());
    EXPECT_EQ(Utils::TouchPosition(), Vec2::zero());
    EXPECT_EQ(log.count(platform::LogSeverity::Warning), 0) << "no touch is asked for that is not there";
}

}  // namespace
