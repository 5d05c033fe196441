/*
 * Checks that navigation components come out right when they are not set up by code in a live
 * scene: once read from JSON fields through the type registry, once copied from a template by
 * instantiate. In both cases the components are filled on detached objects first and enter the
 * scene afterwards, by moveToScene or as a copy.
 */
#include <gtest/gtest.h>

#include "platform/assets/ContentReader.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/nav/NavLink.h"
#include "platform/nav/NavModifier.h"
#include "platform/object/Clone.h"
#include "tests/platform/nav/NavTestSupport.h"

namespace platform::test {
namespace {

TEST_F(NavTest, ContentNamesTheFieldsAndBadValuesGetSafeOnes) {
    for (const char* name : {"NavSurface", "NavAgent", "NavModifier", "NavModifierVolume", "NavLink",
                             "NavObstacle", "NavSourceMesh", "NavSurfaceSettings", "NavAgentType"}) {
        EXPECT_NE(TypeRegistry::find(name), nullptr) << name;
    }
    ContentReader reader("Scenes/Gameplay.scene.json");
    Object* nav = Object::createDetached("Nav");
    auto* s = nav->addComponent<NavSurface>();
    // Reading returns true even with a voxelHeight of -1: a bad value costs a warning and is
    // replaced, but does not fail the read or touch the fields beside it.
    EXPECT_TRUE(TypeRegistry::find("NavSurface")
                    ->readFields(fieldOwner(*s), Json::parse(R"({"settings": {
                        "agentType": {"radius": 0.05, "height": 0.3, "maxClimb": 0.05, "maxSlope": 30},
                        "voxelSize": 0.05, "tileSize": 64, "layerMask": [8, 17], "collectScope": "Children",
                        "ignoreAgents": true, "voxelHeight": -1}})"),
                                 reader));
    Object* baby = Object::createDetached("Baby");
    auto* agent = baby->addComponent<NavAgent>();
    EXPECT_TRUE(TypeRegistry::find("NavAgent")
                    ->readFields(fieldOwner(*agent), Json::parse(R"({"speed": -1, "stoppingDistance": 0.02,
                        "avoidancePriority": 140, "obstacleAvoidance": "None", "radius": 1})"),
                                 reader));

    nav->moveToScene(world.firstScene());
    baby->moveToScene(world.firstScene());
    // The list in the JSON holds layer numbers, not a ready-made bit mask.
    EXPECT_EQ(s->settings().layerMask, LayerMask::fromLayers({8, 17}));
    EXPECT_EQ(s->settings().voxelHeight, NavSurfaceSettings{}.voxelHeight);
    EXPECT_EQ(agent->speed(), 3.5f);  // the default
    EXPECT_EQ(agent->stoppingDistance(), 0.02f);
    // Cut from 140 to the top of the range, whereas the negative speed above falls back to its
    // default.
    EXPECT_EQ(agent->avoidancePriority(), 99);
    EXPECT_EQ(agent->obstacleAvoidance(), NavAvoidance::None);
    EXPECT_EQ(logs.count(LogSeverity::Warning, "voxelHeight"), 1);
    EXPECT_EQ(logs.count(LogSeverity::Warning, "speed"), 1);
    EXPECT_EQ(logs.count(LogSeverity::Warning, "avoidance priority"), 1);
}

// The template stays detached and is never placed, so its copy appears at the origin, inside the 4
// by 4 ground built first.
TEST_F(NavTest, AnInstantiatedTemplateKeepsItsNavigationAndAttaches) {
    ground("g", {-2, 0, -2}, {2, 0, 2});
    surface->buildSync();
    Object* baby = Object::createDetached("Baby");
    auto* agent = baby->addComponent<NavAgent>();
    // The values set on the template differ from what a new component would hold, such as 2.8
    // against a default speed of 3.5, so a copy that lost them would show.
    agent->setSpeed(2.8f);
    agent->setStoppingDistance(0.02f);
    agent->setAvoidancePriority(10);
    auto* link = baby->addComponent<NavLink>();
    link->setEndPoint({1, 0, 1});
    link->setBidirectional(false);
    baby->addComponent<NavModifier>()->setIgnoreFromBuild(true);

    Object* copy = instantiate(*baby);
    auto* copied = copy->getComponent<NavAgent>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->speed(), 2.8f);
    EXPECT_EQ(copied->stoppingDistance(), 0.02f);
    EXPECT_EQ(copied->avoidancePriority(), 10);
    // No frame has run since instantiate, so the copy must attach as it enters the scene.
    EXPECT_TRUE(copied->isOnNavMesh());
    EXPECT_EQ(copy->getComponent<NavLink>()->endPoint(), Vec3(1, 0, 1));
    EXPECT_FALSE(copy->getComponent<NavLink>()->bidirectional());
    EXPECT_TRUE(copy->getComponent<NavModifier>()->ignoreFromBuild());
}

}  // namespace
}  // namespace platform::test
