/*
 * Loads a small test level through the real driver and asks the navigation what an agent can reach
 * and see. Cutting grass only requests navigation updates; NavSurface::flushSync applies them, so
 * each test that cuts must flush before it expects a new path. Reaches asks for a complete path,
 * while CanView is stricter and also turns down a goal that takes a long detour.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/AssetManager.h"
#include "core/Profile.h"
#include "level/Field.h"
#include "level/GrassBlock.h"
#include "level/Level.h"
#include "level/NavmeshUtil.h"
#include "platform/assets/Resources.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavTypes.h"
#include "tests/level/FieldWorld.h"

namespace {

using Kivo::Field;
using platform::Vec3;

// The driver loads tests/data/field's level: a field of 2 roots with a start and a goal carved 5.5 apart
// across uncut grass, and a poly-line route along x 1.6.
class FieldNavigation : public level_test::FieldWorld {
protected:
    // The initialiser list saves the shipped content root before the body replaces it. The level
    // list is reloaded after the switch and before Init, so that the driver finds the test level.
    FieldNavigation() : shippedRoot(platform::Resources::contentRoot()) {
        platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_TEST_DATA) / "field" /
                                            "Resources");
        Kivo::AssetManager::ReloadLevelList();
        Kivo::Profile::Instance()->SetLevel(1);
        driver->Init();
    }
    // The content root and level list are static and would outlive this fixture, so both are put
    // back for the tests that follow.
    ~FieldNavigation() override {
        platform::Resources::setContentRoot(shippedRoot);
        Kivo::AssetManager::ReloadLevelList();
    }

    Field& TheField() const { return *driver->Level()->Field(); }

    // The stopping distance of zero lets the agent come within the 0.05 that the walking test asks
    // for.
    platform::NavAgent* AgentAt(Vec3 position) {
        platform::Object* o = platform::Object::create("Agent");
        o->transform().setPosition(position);
        auto* agent = o->addComponent<platform::NavAgent>();
        agent->setRadius(0.05f);
        agent->setSpeed(2.0f);
        agent->setAcceleration(100.0f);
        agent->setStoppingDistance(0.0f);
        return agent;
    }

    // A found path with any status other than Complete is refused, so a route that stops short of
    // the target does not count.
    bool Reaches(const platform::NavAgent& agent, Vec3 target) const {
        platform::NavPath path;
        return agent.calculatePath(target, path) && path.status == platform::NavPathStatus::Complete;
    }

    const std::filesystem::path shippedRoot;
    const Vec3 start{0, 0, -1.5f};
    const Vec3 goal{0, 0, 4};
};

TEST_F(FieldNavigation, AnAgentReachesThePointOnlyOnceTheGrassOnTheWayIsCutAndTheUpdateApplied) {
    ASSERT_NE(driver->Level(), nullptr);
    platform::NavAgent* agent = AgentAt(start);
    // Were the agent off the mesh, the two negative checks below would hold for the wrong reason.
    ASSERT_TRUE(agent->isOnNavMesh()) << "the start carve is walkable from the first build";
    EXPECT_FALSE(Reaches(*agent, goal)) << "uncut grass is not walkable";
    EXPECT_FALSE(Kivo::NavmeshUtil::CanView(*agent, goal)) << "the grass hides the goal";

    // Sixteen cuts from z -1.1 to 3.4. The step of 0.3 is smaller than the cut size of 0.4, so
    // neighbours overlap and leave no grass between them.
    for (float z = -1.1f; z < 3.6f; z += 0.3f) TheField().Carve(Vec3(0, 0, z), 0.4f);
    EXPECT_FALSE(Field::grassDisplayUpdated);
    EXPECT_EQ(activeWalkable->childCount(), 0) << "the walkables went back after each update";
    EXPECT_FALSE(Reaches(*agent, goal)) << "the updates are not applied yet";

    platform::NavSurface::flushSync();
    EXPECT_TRUE(Reaches(*agent, goal));
    EXPECT_TRUE(Kivo::NavmeshUtil::CanView(*agent, goal)) << "straight across cut ground";

    ASSERT_TRUE(agent->setDestination(goal));
    // The way is 5.5 long, or 2.75 seconds at speed 2. The limit of 600 frames makes a stuck agent
    // fail the check below instead of looping forever.
    for (int frame = 0; frame < 600 && Vec3::distance(agent->transform().position(), goal) > 0.05f; ++frame) {
        world.step();
    }
    EXPECT_LT(Vec3::distance(agent->transform().position(), goal), 0.05f);
    EXPECT_TRUE(level_test::WalkableFaults(TheField()).empty());
}

TEST_F(FieldNavigation, APolyLineCutsABandBetweenItsPointsAndWarnsOfRepeatedOnes) {
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "stand at the same place"), 1);
    EXPECT_EQ(LeafAt(TheField(), 1.6f, 2.5f)->Units().size(), 0u);
    // A leaf away from the route keeps its 16 units, which shows that the band has an edge and did
    // not clear the whole block.
    EXPECT_EQ(LeafAt(TheField(), 0.9f, 2.5f)->Units().size(), 16u);
    platform::NavAgent* agent = AgentAt({1.6f, 0, -0.9f});
    EXPECT_TRUE(Reaches(*agent, {1.6f, 0, 5.9f})) << "the route is walkable from the first build";
    EXPECT_FALSE(Kivo::NavmeshUtil::CanView(*agent, goal)) << "the goal lies off the route";
}

TEST_F(FieldNavigation, AGoalReachedOnlyByALongDetourIsNotInView) {
    // Bars from the start and from the goal over to the route along x 1.6.
    TheField().Carve(Vec3(0, 0, -1.5f), Vec3(1.6f, 0, -1.5f), 0.3f);
    TheField().Carve(Vec3(0, 0, 4), Vec3(1.6f, 0, 4), 0.3f);
    // The region takes in both bars and the route between them, with some margin: the bars run
    // from x 0 to 1.6 at z -1.5 and z 4.
    Field::UpdateNavRegion(platform::Vec2(-0.5f, -2), platform::Vec2(2, 4.5f));
    platform::NavSurface::flushSync();
    platform::NavAgent* agent = AgentAt(start);
    EXPECT_TRUE(Reaches(*agent, goal)) << "round by the route";
    // The detour is 1.6 across, 5.5 along the route and 1.6 back, which makes 8.7.
    EXPECT_FALSE(Kivo::NavmeshUtil::CanView(*agent, goal)) << "8.7 along the way against 5.5 straight";
}

}  // namespace
