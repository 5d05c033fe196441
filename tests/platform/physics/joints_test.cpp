#include <gtest/gtest.h>

#include "platform/physics/CharacterJoint.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace platform::test {
namespace {

class Joints : public PhysicsTest {
protected:
    // A dynamic bob hanging one unit below a kinematic mount; the joint sits at the top of the bob.
    void SetUp() override {
        mount = box("mount", Vec3(0, 5, 0), Vec3(0.2f, 0.2f, 0.2f))->object().addComponent<RigidBody>();
        mount->setKinematic(true);
        bob = box("bob", Vec3(0, 4, 0), Vec3(0.2f, 1.0f, 0.2f))->object().addComponent<RigidBody>();
        joint = bob->object().addComponent<CharacterJoint>();
        joint->setAnchor(Vec3(0, 1, 0));
        joint->setConnectedBody(mount);
    }

    RigidBody* mount = nullptr;
    RigidBody* bob = nullptr;
    CharacterJoint* joint = nullptr;
};

TEST_F(Joints, AJointedBodyHangsInsteadOfFalling) {
    stepPhysics(100);
    EXPECT_NEAR(bob->position().y, 4.0f, 0.1f);
    joint->setEnabled(false);
    stepPhysics(50);
    EXPECT_LT(bob->position().y, 0.0f);
}

TEST_F(Joints, TheJointFollowsItsMountAndWaitsForABodyThatLeft) {
    stepPhysics();
    mount->transform().setPosition(Vec3(0, 8, 0));
    stepPhysics(100);
    EXPECT_NEAR(bob->position().y, 7.0f, 0.2f);
    mount->object().setActive(false);  // the joint waits, and the bob falls meanwhile
    stepPhysics(10);
    EXPECT_LT(bob->position().y, 7.0f);
    mount->object().setActive(true);
    bob->transform().setPosition(Vec3(0, 7, 0));
    stepPhysics(100);
    EXPECT_NEAR(bob->position().y, 7.0f, 0.2f);
}

TEST_F(Joints, SettingTheAxesAgainMakesThePresentPoseTheRest) {
    // Tied to the world instead, then moved aside: once the axes are set again, it stays where it was put.
    joint->setConnectedBody(nullptr);
    stepPhysics(20);
    bob->transform().setPosition(Vec3(3, 4, 0));
    joint->setAxis(joint->axis());
    joint->setSwingAxis(joint->swingAxis());
    stepPhysics(100);
    EXPECT_NEAR(bob->position().x, 3.0f, 0.1f);
    EXPECT_NEAR(bob->position().y, 4.0f, 0.1f);
}

}  // namespace
}  // namespace platform::test
