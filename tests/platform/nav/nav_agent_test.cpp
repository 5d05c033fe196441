/*
 * Puts agents on a flat field that is already built, gives them orders, steps the world and
 * compares positions, distances and logged messages with figures worked out from speed,
 * acceleration and time. A destination takes effect on a frame: setDestination leaves a request
 * pending, and the next world.step both answers it and moves the agent for the first time, so some
 * expectations subtract one frame of travel, speed / 60. Arrival is read as a remaining distance
 * of exactly 0. That also holds before a first path exists, so a step or a pathPending check has
 * to come before such a wait.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quat.h"
#include "tests/platform/nav/NavTestSupport.h"

namespace platform::test {
namespace {

// Height is left out because agents are set down on the mesh surface, which matches the ground's y
// only within a small tolerance.
float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class NavAgentTest : public NavTest {
protected:
    // The mesh is built here, before a test body creates its agent, because agents look for the
    // mesh as they are added and tests expect them attached without a frame in between.
    NavAgentTest() {
        ground("field", {-3, 0, -3}, {3, 0, 10});
        surface->buildSync();
    }
    Vec3 at(const NavAgent* a) const { return a->transform().position(); }
};

TEST_F(NavAgentTest, WalksToItsDestinationAndRestsExactlyOnIt) {
    NavAgent* agent = agentAt("a", {0, 0, 0}, 2.0f);
    ASSERT_TRUE(agent->isOnNavMesh());
    const Vec3 target{1.3f, 0, 4.7f};
    ASSERT_TRUE(agent->setDestination(target));
    EXPECT_TRUE(agent->pathPending());
    world.step();
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
    // The step that answered the request also moved the agent: the line is about 4.876 long, and
    // one frame at speed 2 takes off 0.033.
    EXPECT_NEAR(agent->remainingDistance(), flatDistance({0, 0, 0}, target) - 2.0f / 60.0f, 0.01f);

    int frames = 0;
    // The predicate is polled once before each step, so it counts one more than the steps run
    // here. That extra one stands for the world.step above, which makes frames the full number of
    // steps since the order.
    ASSERT_TRUE(runUntil([&] { return ++frames && agent->remainingDistance() == 0.0f; }));
    // Straight there at speed: about 2.44 s.
    EXPECT_NEAR(frames / 60.0f, flatDistance({0, 0, 0}, target) / 2.0f, 0.1f);
    EXPECT_FLOAT_EQ(at(agent).x, target.x);
    EXPECT_FLOAT_EQ(at(agent).z, target.z);
    EXPECT_NEAR(at(agent).y, 0.0f, 1e-3f);
    EXPECT_EQ(agent->velocity(), Vec3::zero());
    const Vec3 rest = at(agent);
    world.run(1.0);
    EXPECT_EQ(at(agent), rest);  // no jitter at rest
}

TEST_F(NavAgentTest, StoppingDistanceEndsShortWithBraking) {
    NavAgent* agent = agentAt("a", {0, 0, 0}, 2.0f);
    // Braking from 2 at 8 per second squared needs 2 * 2 / (2 * 8) = 0.25 units, so the agent has
    // room to slow down. It must come to rest between 0.4 and 0.5 from the target, neither short
    // of the stopping distance nor well past it.
    agent->setAcceleration(8.0f);
    agent->setStoppingDistance(0.5f);
    agent->setDestination({0, 0, 5});
    world.run(5.0);
    EXPECT_LE(agent->remainingDistance(), 0.5f);
    EXPECT_GT(agent->remainingDistance(), 0.4f);
    EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
}

TEST_F(NavAgentTest, RemainingDistanceKeepsItsValueWhilePending) {
    NavAgent* agent = agentAt("a", {0, 0, 0}, 2.0f);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);  // never had a path
    agent->setDestination({0, 0, 4});
    // Still 0 although a destination 4 units away was just set: the value belongs to the last
    // answered path, so 0 means arrival only when no request is pending.
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    world.run(0.5);
    const float before = agent->remainingDistance();
    // Half a second at speed 2 covers 1 of the 4 units.
    EXPECT_NEAR(before, 3.0f, 0.05f);
    agent->setDestination({0, 0, 8});
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), before);
    world.step();
    EXPECT_FALSE(agent->pathPending());
    // The agent stands near z = 1, so 7 units are left to z = 8, less the frame it walked in the
    // step that answered.
    EXPECT_NEAR(agent->remainingDistance(), 7.0f - 2.0f / 60.0f, 0.05f);
}

// Asks for a destination in its per-frame hook and notes what it sees at the next one.
struct Asker : Behaviour {
    NavAgent* agent = nullptr;
    int frame = 0;
    // Both flags start at the opposite of what the test expects, so a hook that never runs makes
    // it fail.
    bool pendingAfterAsking = false;
    bool pendingNextFrame = true;
    void onFrame() override {
        if (++frame == 1) {
            agent->setDestination({0, 0, 3});
            pendingAfterAsking = agent->pathPending();
        } else if (frame == 2) {
            pendingNextFrame = agent->pathPending();
        }
    }
};

TEST_F(NavAgentTest, PathsAskedForInAFrameAreAnsweredInThatFrame) {
    NavAgent* agent = agentAt("a", {0, 0, 0});
    auto* asker = Object::create("asker")->addComponent<Asker>();
    asker->agent = agent;
    world.step();
    world.step();
    world.step();
    EXPECT_TRUE(asker->pendingAfterAsking);
    EXPECT_FALSE(asker->pendingNextFrame);
}

TEST_F(NavAgentTest, StoppedAgentKeepsItsPathAndBrakes) {
    NavAgent* agent = agentAt("a", {0, 0, 0}, 2.0f);
    agent->setAcceleration(4.0f);
    agent->setDestination({0, 0, 8});
    world.run(1.0);
    // Reaching speed 2 at 4 per second squared takes 0.5 s, so after 1 s the agent is at full
    // speed with most of its path ahead.
    ASSERT_NEAR(agent->velocity().magnitude(), 2.0f, 1e-3f);
    agent->setStopped(true);
    world.run(0.25);
    // 2 - 4 * 0.25 = 1. Another 0.25 s would bring it to rest, which the 0.5 s run below covers.
    EXPECT_NEAR(agent->velocity().magnitude(), 1.0f, 0.1f);  // braking at the acceleration
    world.run(0.5);
    EXPECT_EQ(agent->velocity().magnitude(), 0.0f);
    EXPECT_TRUE(agent->hasPath());
    agent->setStopped(false);
    ASSERT_TRUE(runUntil([&] { return agent->remainingDistance() == 0.0f; }));
    EXPECT_FLOAT_EQ(at(agent).z, 8.0f);
}

TEST_F(NavAgentTest, VelocityOverrideSteersOneStepAndKeepsTheDestination) {
    NavAgent* agent = agentAt("a", {0, 0, 0}, 1.0f);
    agent->setDestination({0, 0, 3});
    world.step();
    for (int i = 0; i < 30; ++i) {
        // Set again before each step because one call steers a single step. Thirty steps at speed
        // 1 make 30 / 60 = 0.5 units along x.
        agent->setVelocity({1, 0, 0});
        world.step();
    }
    EXPECT_NEAR(at(agent).x, 0.5f, 0.02f);  // moved as told, not toward the destination
    EXPECT_EQ(agent->destination(), Vec3(0, 0, 3));
    EXPECT_TRUE(agent->hasPath());
    // With no further override the agent goes back to its stored destination; the test never sets
    // it again.
    ASSERT_TRUE(runUntil([&] { return agent->remainingDistance() == 0.0f; }));
    EXPECT_FLOAT_EQ(at(agent).x, 0.0f);
    EXPECT_FLOAT_EQ(at(agent).z, 3.0f);
}

TEST_F(NavAgentTest, KnockBackSlidesAndBrakesToRest) {
    NavAgent* agent = agentAt("a", {0, 0, 2}, 1.0f);
    agent->setAcceleration(10.0f);
    // Without a path nothing pulls the agent toward a goal, so the velocity set next can only
    // brake away.
    agent->resetPath();
    agent->setVelocity({5, 0, 0});
    world.run(1.0);
    // Braking from 5 at 10 per second squared covers 1.25.
    EXPECT_NEAR(at(agent).x, 1.25f, 0.1f);
    EXPECT_EQ(agent->velocity(), Vec3::zero());
}

TEST_F(NavAgentTest, WarpMovesOntoTheMeshAndDropsThePath) {
    NavAgent* agent = agentAt("a", {0, 0, 0});
    agent->setDestination({0, 0, 5});
    world.step();
    // The point lies 0.3 above the ground; the warp still succeeds and sets the agent down at mesh
    // height.
    EXPECT_TRUE(agent->warp({2, 0.3f, 2}));
    EXPECT_NEAR(at(agent).x, 2.0f, 1e-4f);
    EXPECT_NEAR(at(agent).y, 0.0f, 1e-3f);
    EXPECT_FALSE(agent->hasPath());
    // Running on shows that the old destination is gone: z stays at 2 and does not head for 5.
    world.run(0.5);
    EXPECT_NEAR(at(agent).z, 2.0f, 1e-4f);

    // A warp with no mesh near its target changes nothing: the agent keeps its place and stays
    // attached.
    EXPECT_FALSE(agent->warp({50, 0, 50}));
    EXPECT_EQ(logs.count(LogSeverity::Warning, "warp"), 1);
    EXPECT_NEAR(at(agent).x, 2.0f, 1e-4f);
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavAgentTest, DisablingLetsTheTransformMoveAndEnablingReattaches) {
    NavAgent* agent = agentAt("a", {0, 0, 0});
    agent->setDestination({0, 0, 5});
    world.step();
    agent->setEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    agent->transform().setPosition({1, 0.2f, 1});  // a tween carries it
    world.run(0.5);
    // Compared exactly, height included: while disabled, the agent must not write to the transform
    // at all.
    EXPECT_EQ(at(agent), Vec3(1, 0.2f, 1));
    // Enabling attaches from wherever the transform is now, pulling y from 0.2 to the mesh. The
    // path from before is not restored.
    agent->setEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(at(agent).y, 0.0f, 1e-3f);
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavAgentTest, AnAgentOffTheMeshRefusesOrders) {
    NavAgent* agent = agentAt("a", {40, 0, 40});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(logs.count(LogSeverity::Warning, "no navigation mesh near"), 1);
    NavPath path;
    EXPECT_FALSE(agent->setDestination({0, 0, 0}));
    EXPECT_FALSE(agent->calculatePath({0, 0, 0}, path));
    agent->setStopped(true);
    agent->resetPath();
    // One error for each of the four calls above. The capture keeps counting, so the refusal while
    // disabled below makes five.
    EXPECT_EQ(logs.count(LogSeverity::Error, "needs an enabled agent"), 4);
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    world.run(0.2);
    EXPECT_EQ(at(agent), Vec3(40, 0, 40));

    agent->setEnabled(false);
    EXPECT_FALSE(agent->setDestination({0, 0, 0}));
    EXPECT_EQ(logs.count(LogSeverity::Error, "needs an enabled agent"), 5);
}

TEST_F(NavAgentTest, AgentsWaitingForAMeshAttachWhenItsTilesArrive) {
    // The field ends at z = 10, so there is no mesh here until the late ground is built.
    NavAgent* agent = agentAt("a", {0, 0, 20});
    EXPECT_FALSE(agent->isOnNavMesh());
    ground("late", {-1, 0, 19}, {1, 0, 21});
    surface->rebuildAllAsync();
    surface->flushSync();
    world.step();
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavAgentTest, GameMovesOfTheTransformAreFollowed) {
    NavAgent* agent = agentAt("a", {0, 0, 0}, 2.0f);
    agent->setDestination({0, 0, 6});
    world.run(0.5);
    // Moved with no new order: the agent must pick up its new place, keep a path and still end at
    // the first destination.
    agent->transform().setPosition({2, 0, 3});
    world.step();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->hasPath());
    ASSERT_TRUE(runUntil([&] { return agent->remainingDistance() == 0.0f; }));
    EXPECT_FLOAT_EQ(at(agent).z, 6.0f);
}

// The follower has no destination and stands 1.5 ahead on the leader's straight line. A lower
// number is more important, so the leader at 1 walks straight past a neighbour at 50 but has to
// swerve for one that is also at 1.
TEST_F(NavAgentTest, OnlyEqualOrMoreImportantNeighboursAreAvoided) {
    struct Case {
        int followerPriority;
        bool leaderSwerves;
    };
    for (const Case c : {Case{50, false}, Case{1, true}}) {
        NavAgent* leader = agentAt("leader", {0, 0, 0}, 1.0f);
        NavAgent* follower = agentAt("follower", {0, 0, 1.5f}, 1.0f);
        leader->setRadius(0.2f);
        follower->setRadius(0.2f);
        leader->setAvoidancePriority(1);
        follower->setAvoidancePriority(c.followerPriority);
        leader->setDestination({0, 0, 3});
        float swerve = 0.0f;
        ASSERT_TRUE(runUntil([&] {
            swerve = std::max(swerve, std::abs(at(leader).x));
            // A new agent reports 0 before its first path is answered, so without the pending
            // check the wait would end on its first poll.
            return leader->remainingDistance() == 0.0f && !leader->pathPending();
        }));
        EXPECT_EQ(swerve > 0.02f, c.leaderSwerves) << c.followerPriority << " swerved " << swerve;
        // The follower never stands inside the leader.
        EXPECT_GE(flatDistance(at(leader), at(follower)), 0.3f) << c.followerPriority;
        // The next case uses the same starting places, so this pair must be gone before new agents
        // are set there.
        destroy(&leader->object());
        destroy(&follower->object());
        world.step();
    }
}

TEST_F(NavAgentTest, TurnsTowardItsMotionAtAngularSpeed) {
    NavAgent* agent = agentAt("a", {0, 0, 0}, 0.5f);
    agent->setAngularSpeed(90.0f);
    agent->setDestination({3, 0, 0});
    world.run(0.5);
    // 90 degrees per second for 0.5 s gives 45. The quarter turn is complete after 1 s, well
    // inside the further second run below, while the agent is still walking.
    EXPECT_NEAR(Quat::angle(agent->transform().rotation(), Quat::identity()), 45.0f, 3.0f);
    world.run(1.0);
    EXPECT_NEAR(Quat::angle(agent->transform().rotation(), Quat::euler(0, 90, 0)), 0.0f, 0.5f);
}

TEST_F(NavAgentTest, RadiusAndHeightFollowTheWorldScale) {
    NavAgent* agent = agentAt("a", {0, 0, 0});
    agent->transform().setLocalScale({0.2f, 0.5f, -0.3f});
    agent->setRadius(1.0f);
    agent->setHeight(2.0f);
    // The radius takes the larger of the x and z scales by size, ignoring sign: max(0.2, 0.3) * 1.
    // Height takes the y scale: 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(agent->worldRadius(), 0.3f);
    EXPECT_FLOAT_EQ(agent->worldHeight(), 1.0f);
}

TEST_F(NavAgentTest, WalksOnAcrossATileSwapUnderIt) {
    NavAgent* agent = agentAt("a", {0.5f, 0, 0.5f}, 2.0f);
    agent->setDestination({0.5f, 0, 8});
    world.run(0.5);
    // The field is rebuilt under the agent (same ground, new version): it re-attaches and walks on.
    NavSourceMesh* field = surfaceObject().transform().child(0)->object().getComponent<NavSourceMesh>();
    field->setMesh(field->vertices(), field->indices());
    // The box reaches beyond the field on every side, so all of its ground is rebuilt.
    surface->updateRegionAsync({}, Bounds::fromMinMax({-8, -0.5f, -8}, {8, 0.5f, 16}),
                               &surfaceObject().transform());
    surface->flushSync();
    ASSERT_TRUE(runUntil([&] { return agent->remainingDistance() == 0.0f; }));
    EXPECT_FLOAT_EQ(at(agent).z, 8.0f);

    // Its tile emptied: it leaves the mesh with a warning.
    field->clear();
    surface->updateRegionAsync({}, Bounds::fromMinMax({-8, -0.5f, -8}, {8, 0.5f, 16}),
                               &surfaceObject().transform());
    // No frame runs between this flush and the checks: applying the emptied tiles is what takes
    // the agent off the mesh.
    surface->flushSync();
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(logs.count(LogSeverity::Warning, "stays off the mesh"), 1);
}

TEST_F(NavAgentTest, BadSettingsAreRefused) {
    NavAgent* agent = agentAt("a", {0, 0, 0}, 2.0f);
    agent->setSpeed(-1.0f);
    agent->setStoppingDistance(std::nanf(""));
    agent->setAvoidancePriority(140);
    // A bad speed or stopping distance leaves the old value in place, while a priority above the
    // range is cut to its upper end, 99.
    EXPECT_EQ(agent->speed(), 2.0f);
    EXPECT_EQ(agent->stoppingDistance(), 0.0f);
    EXPECT_EQ(agent->avoidancePriority(), 99);
    EXPECT_FALSE(agent->setDestination({std::nanf(""), 0, 0}));
    EXPECT_EQ(logs.count(LogSeverity::Warning, "NavAgent"), 3);
}

}  // namespace
}  // namespace platform::test
