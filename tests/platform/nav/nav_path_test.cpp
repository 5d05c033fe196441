#include <gtest/gtest.h>

#include "platform/nav/NavLink.h"
#include "platform/nav/NavModifier.h"
#include "tests/platform/nav/NavTestSupport.h"

namespace platform::test {
namespace {

float length(const NavPath& path) {
    float total = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        total += Vec3::distance(path.corners[i - 1], path.corners[i]);
    return total;
}

// Two islands of ground with uncut grass (nothing) between them, and a detour of ground around a wall.
class NavPathTest : public NavTest {
protected:
    NavPathTest() {
        ground("south", {-2, 0, 0}, {2, 0, 2});
        ground("north", {-2, 0, 8}, {2, 0, 10});
        ground("west", {-6, 0, -2}, {-4, 0, 4});
        ground("westTop", {-6, 0, 4}, {-2, 0, 6});
        ground("eastLeg", {-4, 0, -2}, {-2, 0, 0});
        surface->buildSync();
    }
    NavLink* link(Vec3 a, Vec3 b, bool bidirectional = true) {
        auto* l = Object::create("link")->addComponent<NavLink>();
        l->setStartPoint(a);
        l->setEndPoint(b);
        l->setBidirectional(bidirectional);
        return l;
    }
};

TEST_F(NavPathTest, StatusAndCornersOfAPath) {
    struct Case {
        Vec3 from, to;
        NavPathStatus status;
        bool found;
    };
    const Case cases[] = {
        {{-1, 0, 1}, {1, 0, 1.5f}, NavPathStatus::Complete, true},
        {{-1, 0, 1}, {0, 0, 9}, NavPathStatus::Partial, true},    // the other island
        {{-1, 0, 1}, {0, 0, 30}, NavPathStatus::Invalid, false},  // no mesh near the end
        {{0, 0, 30}, {-1, 0, 1}, NavPathStatus::Invalid, false},  // nor near the start
    };
    NavPath path;  // one path object, reused as the game does
    for (const Case& c : cases) {
        EXPECT_EQ(Nav::calculatePath(c.from, c.to, kNavAllAreas, path), c.found);
        EXPECT_EQ(path.status, c.status);
        EXPECT_EQ(path.corners.empty(), !c.found);
    }
    EXPECT_EQ(logs.count(LogSeverity::Warning, "off the navigation mesh"), 2);

    ASSERT_TRUE(Nav::calculatePath({-1, 0, 1}, {1, 0, 1.5f}, kNavAllAreas, path));
    ASSERT_EQ(path.corners.size(), 2u);  // straight across open ground
    EXPECT_NEAR(path.corners.back().x, 1.0f, 1e-4f);
    ASSERT_TRUE(Nav::calculatePath({-1, 0, 1}, {0, 0, 9}, kNavAllAreas, path));
    EXPECT_NEAR(path.corners.back().z, 1.95f, 0.01f);  // as close as the south island allows
}

TEST_F(NavPathTest, PathsBendAroundWhatIsNotGround) {
    // From the east leg round the west column to its top: at least one corner between the ends.
    NavPath path;
    ASSERT_TRUE(Nav::calculatePath({-3, 0, -1}, {-3, 0, 5}, kNavAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_GT(length(path), 6.5f);
}

TEST_F(NavPathTest, AreaCostsSteerPaths) {
    // A walkable but costly band over the west half of the west column.
    auto* costly = Object::create("costly", &surfaceObject());
    addGround("band", {-6, 0, 2}, {-5, 0, 3}, costly);
    auto* m = costly->addComponent<NavModifier>();
    m->setOverrideArea(true);
    m->setArea(3);
    surface->buildSync();
    const Vec3 from{-5.7f, 0, -1}, to{-5.7f, 0, 5};
    NavPath cheap, dear;
    ASSERT_TRUE(Nav::calculatePath(from, to, kNavAllAreas, cheap));
    EXPECT_NEAR(length(cheap), 6.0f, 0.01f);
    Nav::setAreaCost(3, 50.0f);
    ASSERT_TRUE(Nav::calculatePath(from, to, kNavAllAreas, dear));
    EXPECT_GT(length(dear), 6.1f);  // round through the east half
    Nav::setAreaCost(3, 0.5f);      // below 1: refused
    EXPECT_EQ(Nav::areaCost(3), 50.0f);
    // Without the area in the mask the band is a hole; the way round is still open.
    ASSERT_TRUE(Nav::calculatePath(from, to, ~(1u << 3), dear));
    EXPECT_EQ(dear.status, NavPathStatus::Complete);
    EXPECT_GT(length(dear), 6.1f);
}

TEST_F(NavPathTest, LinksJoinIslandsAtAnyDistance) {
    NavLink* teleport = link({0, 0, 1.5f}, {0, 0, 8.5f}, false);
    NavPath path;
    ASSERT_TRUE(Nav::calculatePath({-1, 0, 1}, {1, 0, 9.5f}, kNavAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 4u);
    // The jump is two consecutive corners: the entry, then the exit.
    bool jump = false;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        jump |= path.corners[i - 1].z < 2.0f && path.corners[i].z > 8.0f;
    EXPECT_TRUE(jump);

    // One way only.
    ASSERT_TRUE(Nav::calculatePath({1, 0, 9.5f}, {-1, 0, 1}, kNavAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    teleport->setBidirectional(true);
    ASSERT_TRUE(Nav::calculatePath({1, 0, 9.5f}, {-1, 0, 1}, kNavAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);

    // Links live beside the tiles: a rebuild keeps them; disabling drops them.
    surface->updateRegionAsync({}, Bounds::fromMinMax({-8, -1, -8}, {8, 1, 16}),
                               &surfaceObject().transform());
    surface->rebuildAllAsync();
    surface->flushSync();
    ASSERT_TRUE(Nav::calculatePath({-1, 0, 1}, {1, 0, 9.5f}, kNavAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    teleport->setEnabled(false);
    ASSERT_TRUE(Nav::calculatePath({-1, 0, 1}, {1, 0, 9.5f}, kNavAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
}

// Teleports, vents and jump pads chain: south to north to east to far, one way each.
class ChainedLinks : public NavPathTest {
protected:
    ChainedLinks() {
        ground("east", {6, 0, 8}, {10, 0, 10});
        ground("far", {6, 0, 14}, {10, 0, 16});
        surface->buildSync();
        link({0, 0, 1.5f}, {0, 0, 8.5f}, false);
        link({1.5f, 0, 9}, {6.5f, 0, 9}, false);
        link({8, 0, 9.5f}, {8, 0, 14.5f}, false);
    }
    static int jumps(const NavPath& path) {
        int count = 0;
        for (std::size_t i = 1; i < path.corners.size(); ++i)
            count += Vec3::distance(path.corners[i - 1], path.corners[i]) > 4.0f;
        return count;
    }
};

TEST_F(ChainedLinks, ARouteCrossesAsManyLinksAsTheWayNeeds) {
    struct Case {
        Vec3 to;
        int jumps;
    };
    const Case cases[] = {{{0, 0, 9.5f}, 1}, {{9, 0, 9}, 2}, {{9, 0, 15.5f}, 3}};
    NavPath path;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jumps);
        ASSERT_TRUE(Nav::calculatePath({-1, 0, 1}, c.to, kNavAllAreas, path));
        EXPECT_EQ(path.status, NavPathStatus::Complete);
        EXPECT_EQ(jumps(path), c.jumps);
        EXPECT_NEAR(Vec3::distance(path.corners.back(), c.to), 0.0f, 0.01f);
    }
}

TEST_F(ChainedLinks, AnAgentFollowsTheChainToItsEnd) {
    NavAgent* agent = agentAt("a", {0, 0, 0.5f}, 4.0f);
    const Vec3 target{9, 0, 15.5f};
    agent->setDestination(target);
    world.step();
    // Every leg is a straight line here, and every jump counts.
    const Vec3 way[] = {{0, 0, 0.5f}, {0, 0, 1.5f}, {0, 0, 8.5f},  {1.5f, 0, 9},
                        {6.5f, 0, 9}, {8, 0, 9.5f}, {8, 0, 14.5f}, {9, 0, 15.5f}};
    float total = 0.0f;
    for (std::size_t i = 1; i < std::size(way); ++i) total += Vec3::distance(way[i - 1], way[i]);
    EXPECT_NEAR(agent->remainingDistance(), total - 4.0f / 60.0f, 0.05f);
    int crossings = 0;
    bool wasCrossing = false;
    ASSERT_TRUE(runUntil([&] {
        const bool crossing = agent->isOnOffMeshLink();
        crossings += crossing && !wasCrossing;
        wasCrossing = crossing;
        return !crossing && Vec3::distance(agent->transform().position(), target) < 0.01f;
    }));
    EXPECT_EQ(crossings, 3);
}

TEST_F(NavPathTest, AgentsCrossLinksInAStraightLineAtTheirSpeed) {
    link({0, 0, 1.5f}, {0, 0, 8.5f});
    NavAgent* agent = agentAt("a", {0, 0, 0.5f}, 2.0f);
    const Vec3 target{0, 0, 9.5f};
    NavPath path;
    ASSERT_TRUE(agent->calculatePath(target, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    agent->setDestination(target);
    world.step();
    EXPECT_NEAR(agent->remainingDistance(), 9.0f - 2.0f / 60.0f, 0.02f);
    bool sawCrossing = false;
    int frames = 0;
    ASSERT_TRUE(runUntil([&] {
        ++frames;
        if (agent->isOnOffMeshLink()) {
            sawCrossing = true;
            EXPECT_NEAR(agent->transform().position().x, 0.0f, 1e-4f);
        }
        return agent->remainingDistance() == 0.0f;
    }));
    EXPECT_TRUE(sawCrossing);
    EXPECT_NEAR(frames / 60.0f, 9.0f / 2.0f, 0.1f);
    EXPECT_FLOAT_EQ(agent->transform().position().z, 9.5f);
}

}  // namespace
}  // namespace platform::test
