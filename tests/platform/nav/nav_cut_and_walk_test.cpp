// The squad's way through the grass: the ground is only what has been cut, a cut reaches the mesh through
// the field's local update, and an agent can go where the cuts lead once the update is applied.
#include <gtest/gtest.h>

#include "tests/platform/nav/CutField.h"
#include "tests/platform/nav/NavTestSupport.h"

namespace platform::test {
namespace {

class NavCutAndWalkTest : public NavTest {
protected:
    NavCutAndWalkTest()
        : collect(*Object::create("optimizingNav", &surfaceObject())),
          field(collect, surfaceObject(), 12.8f) {}

    // A cut as the squad makes one: a circle of 0.4 around each point, then one local update over them.
    void cutAlong(Vec3 from, Vec3 to) {
        const int steps = static_cast<int>(Vec3::distance(from, to) / 0.1f) + 1;
        for (int i = 0; i <= steps; ++i) field.cut(Vec3::lerp(from, to, static_cast<float>(i) / steps), 0.4f);
        field.updateRegion(*surface, std::min(from.x, to.x), std::min(from.z, to.z), std::max(from.x, to.x),
                           std::max(from.z, to.z));
    }

    Object& collect;
    CutField field;
};

TEST_F(NavCutAndWalkTest, AnAgentReachesAPointOnlyOnceTheGrassOnTheWayIsCut) {
    ASSERT_TRUE(GeometryPlugin().available());
    cutAlong({0, 0, 0.5f}, {0, 0, 1.5f});  // where the agent stands
    cutAlong({0, 0, 5.5f}, {0, 0, 6.5f});  // where it wants to go
    surface->flushSync();

    NavAgent* agent = agentAt("guard", {0, 0, 1.0f}, 2.0f);
    ASSERT_TRUE(agent->isOnNavMesh());
    const Vec3 target{0, 0, 6.0f};
    NavPath path;
    ASSERT_TRUE(agent->calculatePath(target, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    agent->setDestination(target);
    world.run(3.0);
    EXPECT_LT(agent->transform().position().z, 2.0f);  // stuck at the edge of its clearing
    EXPECT_EQ(agent->velocity(), Vec3::zero());

    // The cut alone changes nothing until its update is applied.
    cutAlong({0, 0, 1.5f}, {0, 0, 5.5f});
    EXPECT_TRUE(surface->hasPendingBuilds());
    ASSERT_TRUE(agent->calculatePath(target, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);

    surface->flushSync();
    ASSERT_TRUE(agent->calculatePath(target, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_TRUE(runUntil([&] { return agent->transform().position().z == target.z; }, 5.0));
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavCutAndWalkTest, TheFrameLoopAppliesFinishedUpdatesInOrder) {
    cutAlong({0, 0, 0.5f}, {0, 0, 1.5f});
    surface->flushSync();
    NavAgent* agent = agentAt("guard", {0, 0, 1.0f}, 2.0f);
    cutAlong({0, 0, 1.5f}, {0, 0, 4.0f});
    cutAlong({0, 0, 4.0f}, {0, 0, 6.0f});
    NavSurface::finishBuildsSync();
    EXPECT_TRUE(surface->hasPendingBuilds());
    EXPECT_FALSE(Nav::sampleNearest({0, 0, 5.0f}, 0.05f).hit);
    // The navigation step of the next frame swaps both in, then answers the path request.
    agent->setDestination({0, 0, 5.5f});
    world.step();
    EXPECT_FALSE(surface->hasPendingBuilds());
    EXPECT_TRUE(Nav::sampleNearest({0, 0, 5.0f}, 0.05f).hit);
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
}

}  // namespace
}  // namespace platform::test
