/*
 * Drives grass mowers along their paths and checks what they cut, when they start and stop, and
 * what they do to a baby in their way. The Mower helper wires a machine while its object is
 * inactive, then activates it, and from there world.step or world.run moves it. Cuts are followed
 * through lastPos, tuft counts and path queries over the cut ground. The baby test needs a running
 * level, so it uses a different fixture and calls the trigger handler directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Rotate.h"
#include "level/Baby.h"
#include "level/GrassMachine.h"
#include "level/Switcher.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavTypes.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "tests/level/CutterWorld.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::GrassMachine;
using platform::Object;
using platform::Vec3;

// A mower at the edge of the start carve, facing +z, driving 3 ahead once; the band it cuts joins the
// start carve to uncut grass up the field.
class GrassMachineTest : public level_test::CutterWorld {
protected:
    // Path points are offsets from where the mower stands: it starts at (-0.5, 0, -1.5), so the
    // point (0, 0, 3) takes it to (-0.5, 0, 1.5).
    GrassMachine* Mower(std::vector<Vec3> points, bool waitForSwitch = false,
                        Kivo::GrassMachineType type = Kivo::GrassMachineType::Once) {
        Object* body = Object::create("Mower");
        // The machine decides whether to start as soon as its object is activated, so points,
        // switch flag and type must be set before that.
        body->setActive(false);
        body->transform().setPosition(start + Vec3{-0.5f, 0.0f, 0.0f});
        auto* mower = body->addComponent<GrassMachine>();
        mower->points = std::move(points);
        mower->usingTriger = waitForSwitch;
        mower->Type = type;
        mower->wheel1 =
            platform::Ref<Kivo::Rotate>(Object::create("Wheel1", body)->addComponent<Kivo::Rotate>());
        Object* lever = Object::create("Switcher", body);
        mower->switcher = platform::Ref<Kivo::Switcher>(lever->addComponent<Kivo::Switcher>());
        body->setActive(true);
        return mower;
    }
    // Asks for a path with a short-lived agent at the given spot. A path that stops short does not
    // count: the status has to be Complete.
    bool Reaches(Vec3 from, Vec3 to) {
        Object* o = Object::create("Agent");
        o->transform().setPosition(from);
        auto* agent = o->addComponent<platform::NavAgent>();
        // A thin agent fits through a narrow strip, so a failed path points to missing ground and
        // not to a tight gap.
        agent->setRadius(0.05f);
        platform::NavPath path;
        const bool reached =
            agent->calculatePath(to, path) && path.status == platform::NavPathStatus::Complete;
        platform::destroy(o);
        return reached;
    }

    const Vec3 start{0.0f, 0.0f, -1.5f};
};

TEST_F(GrassMachineTest, AMowerCutsItsBandEveryTenthOfTravelAndTheAgentsCanFollowIt) {
    const Vec3 end = start + Vec3{-0.5f, 0.0f, 3.0f};
    // Without this check the last expectation could pass on ground that was walkable from the
    // outset.
    ASSERT_FALSE(Reaches(start, end)) << "uncut grass is not walkable";
    GrassMachine* mower = Mower({{0.0f, 0.0f, 3.0f}});
    ASSERT_TRUE(mower->Actived) << "without its switch it starts at once";
    EXPECT_TRUE(mower->wheel1->enabled());
    EXPECT_TRUE(log.contains("Grassmachine audiosource null")) << "it drives silently";

    std::vector<Vec3> cuts;
    // The drive takes 1.2 s, about 72 frames; the limit of 200 ends the loop if the mower never
    // stops.
    for (int frame = 0; frame < 200 && mower->Actived; ++frame) {
        world.step();
        // lastPos moves only when a cut is made, so frames in between add nothing and the list
        // holds one entry per cut.
        if (cuts.empty() || Vec3::distance(cuts.back(), mower->lastPos) > 0.0f)
            cuts.push_back(mower->lastPos);
    }
    ASSERT_FALSE(mower->Actived);
    EXPECT_FALSE(mower->enabled()) << "a Once mower stops for good";
    EXPECT_FALSE(mower->wheel1->enabled());
    // A frame covers about 0.042, so the third frame is the first past 0.1 and cuts fall 0.125
    // apart. Over a way of 3 that makes about 24.
    ASSERT_GT(cuts.size(), 20u);
    // 6 of path length (out and back) in 1.2 s: 2.5 a second along the way out, 1/24 a frame.
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        const float travelled = Vec3::distance(cuts[i - 1], cuts[i]);
        EXPECT_GT(travelled, 0.1f) << i;
        // The upper bound is the cutting distance plus one frame of travel, since the check
        // happens once a frame, with a little room for rounding.
        EXPECT_LT(travelled, 0.1f + 2.5f / 60.0f + 1e-3f) << i;
    }

    EXPECT_LT(Vec3::distance(mower->transform().position(), end), 1e-3f);
    // A full leaf holds 16 tufts, so 0 means bare ground, less than 16 partly cut and 16
    // untouched.
    EXPECT_EQ(TuftsAt(-0.5f, 0.5f), 0) << "the circle about the mower and its band";
    EXPECT_LT(TuftsAt(-0.5f, 2.3f), 16) << "the band 0.8 ahead of the last stop";
    EXPECT_EQ(TuftsAt(-1.7f, 0.5f), 16) << "beside the band";
    EXPECT_FALSE(Kivo::Field::grassDisplayUpdated);
    // Navigation is brought up to date before the query, so Reaches sees the ground as the last
    // cut left it.
    platform::NavSurface::flushSync();
    EXPECT_TRUE(Reaches(start, end)) << "each cut updated the navigation around it";
}

// Each round is measured against the same home position, so drift that built up from round to
// round would show.
TEST_F(GrassMachineTest, ALoopMowerWithOnePointDrivesOutToItAndBackToItsStartForEver) {
    const Vec3 home = start + Vec3{-0.5f, 0.0f, 0.0f};
    GrassMachine* mower = Mower({{0.0f, 0.0f, 1.0f}}, false, Kivo::GrassMachineType::Loop);
    // Out 1 and back 1 at 5 a second: 0.4 s a round.
    for (int round = 0; round < 3; ++round) {
        world.run(0.2);
        // At 5 a second one frame covers about 0.083, so 0.1 lets the mower be one frame early or
        // late.
        EXPECT_LT(Vec3::distance(mower->transform().position(), home + Vec3{0.0f, 0.0f, 1.0f}), 0.1f)
            << round;
        world.run(0.2);
        EXPECT_LT(Vec3::distance(mower->transform().position(), home), 0.1f) << round;
    }
    EXPECT_TRUE(mower->Actived);
    EXPECT_TRUE(mower->enabled());
}

TEST_F(GrassMachineTest, AMowerWaitsForItsSwitchAndAPathOfNoLengthNeverStarts) {
    GrassMachine* waiting = Mower({{0.0f, 0.0f, 3.0f}}, true);
    EXPECT_FALSE(waiting->Actived);
    Kivo::Switcher* lever = waiting->switcher.get();
    // The helper made the switch a child of the mower, so this shows that activation moves it out;
    // otherwise it would ride along with the mower.
    EXPECT_EQ(lever->transform().parent(), waiting->transform().parent()) << "the switch stands beside it";
    EXPECT_TRUE(lever->object().activeSelf());
    lever->Trigger();
    EXPECT_TRUE(lever->trigged);
    EXPECT_TRUE(waiting->Actived);
    // The static count is compared with this mower's own index, so the check holds whatever number
    // counting began at. It comes before the mowers below are created.
    EXPECT_EQ(GrassMachine::GrassMachineCount, 1 + waiting->index);

    struct Case {
        const char* what;
        std::vector<Vec3> points;
        const char* line;
    };
    // A list with one zero offset is not empty, but its length is 0, so it has to be refused like
    // a missing path.
    const Case cases[] = {
        {"no points", {}, "GrassMachine not setup path"},
        {"a path that goes nowhere", {Vec3{}}, "GrassMachine not setup path"},
    };
    for (const Case& c : cases) {
        // Both cases expect the same line, so the log is emptied or the first case's line would
        // satisfy the second.
        log.clear();
        GrassMachine* idle = Mower(c.points);
        EXPECT_FALSE(idle->Actived) << c.what;
        EXPECT_TRUE(log.contains(c.line)) << c.what;
        world.run(0.5);
        EXPECT_EQ(Vec3::distance(idle->transform().position(), start + Vec3{-0.5f, 0.0f, 0.0f}), 0.0f)
            << c.what;
    }
}

// The squad level's babies, for a mower that runs one over.
class MowerRunsOverTest : public level_test::LevelTest {};

TEST_F(MowerRunsOverTest, ABabyRunOverDiesAndTheEventNamesTheMowersIndex) {
    StartLevel(1);
    Kivo::Baby* baby = Squad().front();
    auto* body = baby->object().addComponent<platform::SphereCollider>();
    Object* holder = Object::create("Mower");
    holder->setActive(false);
    auto* mower = holder->addComponent<GrassMachine>();
    // No path or switch is set here. Asking for a switch keeps the mower idle after activation,
    // and the test turns Actived on by hand.
    mower->usingTriger = true;
    holder->setActive(true);
    Events();
    // The handler is called directly with the baby's collider, so no physics step or real overlap
    // is needed.
    mower->onTriggerEnter(*body);
    EXPECT_EQ(baby->Health, 1) << "an idle mower harms nobody";
    mower->Actived = true;
    mower->onTriggerEnter(*body);
    EXPECT_LE(baby->Health, 0);
    const std::vector<std::string> events = Events();
    // The event is searched for among the others, because the death may log more than this one.
    EXPECT_NE(
        std::find(events.begin(), events.end(), "level_1_grass_machine_kill_" + std::to_string(mower->index)),
        events.end());
}

}  // namespace
