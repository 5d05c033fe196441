/*
 * Puts two path components into a live test world and checks where they lead. The first test asks
 * for points and needs no frames. The walking tests set the listener first, call Play and then let
 * world time pass, so that place, playing state and completion count can be read together.
 */
#include <gtest/gtest.h>

#include "level/GamePath.h"
#include "level/MovePath.h"
#include "platform/object/Object.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::Vec3;

using Paths = platform::test::EngineTest;

TEST_F(Paths, APathGivesItsOwnPlaceThenTheOwnersPlacePlusEachOffset) {
    platform::Object* pathObject = platform::Object::create("Path");
    pathObject->transform().setPosition({1, 0, 2});
    auto* path = pathObject->addComponent<Kivo::GamePath>();
    path->editor_points = {{0.5f, 0, 0}, {0, 0, -1}};
    platform::Object* owner = platform::Object::create("Guard");
    owner->transform().setPosition({-2, 0, 5});

    // The first point takes nothing from the owner. The others are added to the owner's place:
    // (-2, 0, 5) plus (0.5, 0, 0) gives (-1.5, 0, 5).
    const std::vector<Vec3> points = path->GetPathPoints(owner->transform());
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], Vec3(1, 0, 2));
    EXPECT_EQ(points[1], Vec3(-1.5f, 0, 5));
    EXPECT_EQ(points[2], Vec3(-2, 0, 4));
}

TEST_F(Paths, AMovePathWalksItsPointsOnceAndSaysWhenItIsDone) {
    platform::Object* chicken = platform::Object::create("Chicken");
    auto* move = chicken->addComponent<Kivo::MovePath>();
    move->speed = 1;
    move->positions = {{0, 0, 0.5f}, {0.5f, 0, 0.5f}};
    int completions = 0;
    move->OnComplete.addListener([&] { ++completions; });

    // Both legs are 0.5 long, so at speed 1 the walk takes about a second. After 0.6 seconds
    // roughly 0.1 of the second leg is done.
    move->Play();
    world.run(0.6);
    EXPECT_TRUE(move->Playing());
    EXPECT_NEAR(chicken->transform().position().x, 0.05f, 0.06f) << "past the first point, on to the second";
    world.run(1.0);
    EXPECT_FALSE(move->Playing());
    EXPECT_EQ(completions, 1);
    EXPECT_LT(Vec3::distance(chicken->transform().position(), {0.5f, 0, 0.5f}), 0.011f);

    move->Play();  // the place reached is kept: nothing is left to walk
    world.run(0.5);
    EXPECT_EQ(chicken->transform().position().x, 0.5f);
}

TEST_F(Paths, AnEmptyMovePathCompletesAtOnce) {
    auto* move = platform::Object::create("Chicken")->addComponent<Kivo::MovePath>();
    int completions = 0;
    // The listener must be there before Play, because an empty route completes inside that call,
    // with no frame run.
    move->OnComplete.addListener([&] { ++completions; });
    move->Play();
    EXPECT_FALSE(move->Playing());
    EXPECT_EQ(completions, 1);
}

}  // namespace
