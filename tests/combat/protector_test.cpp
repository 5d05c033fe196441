// The shipped spear protector: its sweep between the two sides of its view, the hold at each side, the
// spear that hurts what it sweeps through, and the throw that stops it for good.
#include "combat/Protector.h"

#include <gtest/gtest.h>

#include "combat/ArcView.h"
#include "combat/CannonDamage.h"
#include "combat/Spear.h"
#include "platform/math/Quat.h"
#include "platform/render/MeshRenderer.h"
#include "tests/combat/HazardWorld.h"

namespace {

using Kivo::Protector;
using platform::Vec3;

class ProtectorTest : public combat_test::HazardWorld {};

// The yaw of its forward from +z, in degrees, positive to the right.
float Yaw(const Protector& protector) {
    const Vec3 f = protector.transform().forward();
    return Vec3::signedAngle(Vec3::forward(), f, Vec3::up());
}

TEST_F(ProtectorTest, ItTurnsToOneSideHoldsItThreeSecondsThenTurnsToTheOtherUntilItsThrow) {
    Protector* protector = Spawn<Protector>("Characters/Protector", {});
    ASSERT_NE(protector, nullptr);
    EXPECT_EQ(protector->arc->Radius(), 3.0f) << "its sector reaches as far as its spear";
    EXPECT_EQ(protector->arc->Angle(), 15.0f);
    EXPECT_NE(protector->arc->getComponent<platform::MeshFilter>()->sharedMesh(), nullptr);
    // (15 - 30) / 2 either side of where it was placed, at 100 degrees a second.
    world.run(0.1);
    EXPECT_EQ(protector->CurrentState(), Protector::State::Waiting);
    EXPECT_NEAR(Yaw(*protector), 7.5f, 0.5f) << "it starts to its right";
    world.run(2.8);
    EXPECT_EQ(protector->CurrentState(), Protector::State::Waiting);
    world.run(0.2 + 0.2);
    EXPECT_EQ(protector->CurrentState(), Protector::State::Waiting);
    EXPECT_TRUE(protector->RotatingLeft());
    EXPECT_NEAR(Yaw(*protector), -7.5f, 0.5f);
    EXPECT_EQ(protector->standObject->parent(), protector->transform().parent()) << "its base stands apart";

    // Its animation throws the spear at 20 s; it then stands as it is.
    world.run(19.8 - 3.3);
    EXPECT_NE(protector->CurrentState(), Protector::State::Idle);
    world.run(0.4);
    ASSERT_EQ(protector->CurrentState(), Protector::State::Idle);
    const float stopped = Yaw(*protector);
    world.run(4.0);
    EXPECT_EQ(Yaw(*protector), stopped);
}

TEST_F(ProtectorTest, ItsSpearHurtsEveryBabyItSweepsThrough) {
    Protector* protector = Spawn<Protector>("Characters/Protector", {});
    const Kivo::CannonDamage* blade = protector->spear->getComponentInChildren<Kivo::CannonDamage>();
    ASSERT_NE(blade, nullptr);
    Kivo::Baby* first = MakeBaby({0.2f, 0.0f, 2.5f});
    Kivo::Baby* second = MakeBaby({-0.2f, 0.0f, 2.5f});
    world.run(4.0);
    EXPECT_EQ(first->State(), Kivo::Baby::BabyState::Dead);
    EXPECT_EQ(second->State(), Kivo::Baby::BabyState::Dead);
    EXPECT_TRUE(blade->object().activeSelf()) << "the spear stays sharp";
}

}  // namespace
