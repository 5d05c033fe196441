/*
 * Steps rigid bodies through fixed 0.02 s frames and compares their poses and velocities with
 * values worked out by hand, or with a twin body. A typical test gets a sphere with a body from
 * ball(), configures it, calls stepPhysics and reads the body or its transform. Velocities that
 * are set can be read back at once, while movePosition shows in the transform only after the next
 * step. Gravity is switched off wherever it would blur the effect being measured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace platform::test {
namespace {

class Bodies : public PhysicsTest {
protected:
    // The sphere keeps the fixture's default radius of 0.5, which the contact distances below rely
    // on. All these objects share the name "ball".
    RigidBody* ball(Vec3 at, float mass = 1.0f) {
        SphereCollider* c = sphere("ball", at);
        RigidBody* b = c->object().addComponent<RigidBody>();
        b->setMass(mass);
        return b;
    }
};

TEST_F(Bodies, ADynamicBodyFallsUnderGravityAndWritesItsPoseBack) {
    RigidBody* b = ball(Vec3(0, 10, 0));
    stepPhysics(50);  // one second
    // Semi-implicit Euler over 50 steps of 0.02 s: 9.81 x 0.02^2 x (50 x 51 / 2).
    EXPECT_NEAR(b->transform().position().y, 10.0f - 5.003f, 0.01f);
    // Speed grows by the same amount each step: 50 x 0.02 x 9.81 = 9.81.
    EXPECT_NEAR(b->velocity().y, -9.81f, 0.01f);
}

TEST_F(Bodies, KinematicOrGravityFreeBodiesStayPut) {
    RigidBody* still = ball(Vec3(0, 10, 0));
    still->setUseGravity(false);
    // Placed 5 units away so the two spheres of radius 0.5 cannot touch and disturb each other.
    RigidBody* held = ball(Vec3(5, 10, 0));
    held->setKinematic(true);
    held->setVelocity(Vec3(3, 0, 0));  // ignored on a kinematic body
    stepPhysics(20);
    EXPECT_EQ(still->transform().position(), Vec3(0, 10, 0));
    EXPECT_EQ(held->transform().position(), Vec3(5, 10, 0));
    EXPECT_EQ(held->velocity(), Vec3::zero());
}

TEST_F(Bodies, SwitchingOffKinematicStartsTheFallFromRest) {
    RigidBody* b = ball(Vec3(0, 10, 0));
    b->setKinematic(true);
    // Ten units within one 0.02 s step would amount to 500 units per second upward. If that were
    // carried over when the body turns dynamic, it would climb instead of starting to fall.
    b->transform().setPosition(Vec3(0, 20, 0));  // a kinematic move leaves a velocity behind in Bullet
    stepPhysics();
    b->setKinematic(false);
    EXPECT_EQ(b->velocity(), Vec3::zero());
    stepPhysics();
    // One step of gravity lowers it by only 9.81 x 0.02 x 0.02, about 0.004, so just the direction
    // is checked.
    EXPECT_LT(b->transform().position().y, 20.0f);
}

struct PushCase {
    ForceMode mode;
    Vec3 push;
    Vec3 velocityAfterOneStep;  // mass 2, no gravity, step 0.02 s
};

// GoogleTest finds this by argument lookup and uses it to describe the parameter. The names are
// indexed by the enum's value, so they must keep the enumerators' order, and a new mode needs an
// entry here.
void PrintTo(const PushCase& c, std::ostream* os) {
    constexpr const char* kNames[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
    *os << kNames[static_cast<int>(c.mode)];
}

// Bodies already brings in the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class Pushes : public Bodies, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Pushes, ChangeTheVelocityByMode) {
    RigidBody* b = ball(Vec3::zero(), 2.0f);
    b->setUseGravity(false);
    b->addForce(GetParam().push, GetParam().mode);
    stepPhysics();
    const Vec3 v = b->velocity();
    // approxEqual yields just a bool, so the components are streamed to make a failure readable.
    EXPECT_TRUE(approxEqual(v, GetParam().velocityAfterOneStep, 1e-4f)) << v.x << " " << v.y << " " << v.z;
}

// With mass 2 and a 0.02 s step: Force gives 10 / 2 x 0.02 = 0.1, Acceleration ignores mass and
// gives 10 x 0.02 = 0.2, Impulse ignores time and gives 4 / 2 = 2, and VelocityChange ignores both
// and gives 4.
INSTANTIATE_TEST_SUITE_P(Modes, Pushes,
                         ::testing::Values(PushCase{ForceMode::Force, {10, 0, 0}, {0.1f, 0, 0}},
                                           PushCase{ForceMode::Acceleration, {10, 0, 0}, {0.2f, 0, 0}},
                                           PushCase{ForceMode::Impulse, {4, 0, 0}, {2, 0, 0}},
                                           PushCase{ForceMode::VelocityChange, {4, 0, 0}, {4, 0, 0}}));

TEST_F(Bodies, ForcesAreSpentInOneStep) {
    RigidBody* b = ball(Vec3::zero(), 2.0f);
    b->setUseGravity(false);
    b->addForce(Vec3(10, 0, 0));
    // A force that stayed in effect would reach 0.3 after three steps; spent in the first, it
    // leaves 10 / 2 x 0.02 = 0.1.
    stepPhysics(3);
    EXPECT_NEAR(b->velocity().x, 0.1f, 1e-4f);
}

TEST_F(Bodies, SpinIsClampedToTheBodysMaximum) {
    RigidBody* b = ball(Vec3::zero());
    b->setUseGravity(false);
    b->setAngularVelocity(Vec3(0, 100, 0));
    EXPECT_NEAR(b->angularVelocity().y, RigidBody::kDefaultMaxAngularVelocity, 1e-4f);
    // A solid sphere of mass 1 and radius 0.5 has inertia 0.4 x 1 x 0.25 = 0.1, so a torque of 400
    // held for 0.02 s would add a spin of 80, far past the limit.
    b->addTorque(Vec3(0, 400, 0));  // the boomerang's push: still held at the limit
    stepPhysics(5);
    EXPECT_NEAR(b->angularVelocity().magnitude(), 7.0f, 0.05f);
    // The limit has to be raised before the spin is set, or 30 would be cut to the old maximum of
    // 7.
    b->setMaxAngularVelocity(50.0f);
    b->setAngularVelocity(Vec3(0, 30, 0));
    EXPECT_NEAR(b->angularVelocity().y, 30.0f, 1e-3f);
}

TEST_F(Bodies, NonFiniteInputIsRefusedWithAnError) {
    RigidBody* b = ball(Vec3::zero());
    b->setUseGravity(false);
    // A valid velocity set beforehand, so the test can tell a refused call that keeps the old
    // value from one that resets it.
    b->setVelocity(Vec3(1, 0, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    log::Capture capture;
    b->setVelocity(Vec3(nan, 0, 0));
    b->addForce(Vec3(0, nan, 0), ForceMode::Impulse);
    b->setAngularVelocity(Vec3(0, 0, std::numeric_limits<float>::infinity()));
    b->setMass(nan);
    // The two velocities and the impulse log errors. The bad mass is reported separately, as a
    // warning that mentions mass.
    EXPECT_EQ(capture.count(LogSeverity::Error, "non-finite"), 3);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "mass"), 1);
    stepPhysics();
    EXPECT_TRUE(approxEqual(b->velocity(), Vec3(1, 0, 0)));
    // The kept velocity of 1 moves the body 1 x 0.02 in the step, so the refused input did not
    // reach its position either.
    EXPECT_NEAR(b->transform().position().x, 0.02f, 1e-5f);
}

TEST_F(Bodies, MovePositionAppliesAtTheNextStep) {
    RigidBody* b = ball(Vec3::zero());
    b->setKinematic(true);
    b->movePosition(Vec3(1, 2, 3));
    b->moveRotation(Quat::euler(0, 90, 0));
    // The request is held until the step; the transform must not jump ahead of it.
    EXPECT_EQ(b->transform().position(), Vec3::zero());
    stepPhysics();
    EXPECT_TRUE(approxEqual(b->transform().position(), Vec3(1, 2, 3)));
    EXPECT_LT(Quat::angle(b->rotation(), Quat::euler(0, 90, 0)), 0.01f);
}

TEST_F(Bodies, AKinematicBodyMovedByItsTransformPushesDynamicOnes) {
    BoxCollider* floor = box("floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    (void)floor;
    RigidBody* crate = ball(Vec3(0, 0.5f, 0));
    BoxCollider* pusher = box("pusher", Vec3(-2, 0.5f, 0));
    kinematicBody(*pusher);
    // The pusher advances 0.05 per step from -2 to 0. Its face meets the ball's side at -0.5 after
    // 20 steps and ends at 0.5, which should leave the ball's centre near 1; the threshold of 0.4
    // gives slack.
    for (int i = 1; i <= 40; ++i) {
        pusher->transform().setPosition(Vec3(-2.0f + 0.05f * static_cast<float>(i), 0.5f, 0));
        stepPhysics();
    }
    EXPECT_GT(crate->transform().position().x, 0.4f);
}

TEST_F(Bodies, AKinematicBodyWarpedFarIsTeleportedAndFlingsNothing) {
    box("floor", Vec3(0, -0.5f, 0), Vec3(100, 1, 100));
    RigidBody* crate = ball(Vec3(0, 0.5f, 0));
    BoxCollider* agent = box("agent", Vec3(-40, 0.5f, 0));
    kinematicBody(*agent);
    // Lets the ball settle and the agent be stepped at its old place before the jump.
    stepPhysics(5);
    // 39.1 units in one step would count as 1955 units per second if treated as motion. The box's
    // face ends at -0.4 against the ball's side at -0.5, so a small overlap is still pushed apart,
    // which the limit of 2 allows for.
    agent->transform().setPosition(Vec3(-0.9f, 0.5f, 0));  // lands just touching the crate
    stepPhysics();
    EXPECT_LT(crate->velocity().magnitude(), 2.0f);
}

TEST_F(Bodies, ChildCollidersMoveWithTheirBodyAndReportItAsAttached) {
    Object* root = Object::create("root");
    root->transform().setPosition(Vec3(0, 10, 0));
    RigidBody* body = root->addComponent<RigidBody>();
    BoxCollider* part = box("part", Vec3(1, 10, 0));
    // Re-parenting keeps the world pose, so the part sits at local (1, 0, 0) and its collider
    // joins the body found on its parent.
    part->transform().setParent(&root->transform());
    EXPECT_EQ(part->attachedRigidBody(), body);
    EXPECT_EQ(Physics::colliderBody(*part), body);
    stepPhysics(10);
    EXPECT_LT(part->transform().position().y, 10.0f);
    EXPECT_NEAR(part->transform().position().x, 1.0f, 1e-3f);

    body->setEnabled(false);  // without its body the part is static again
    EXPECT_EQ(part->attachedRigidBody(), nullptr);
    // Read after the body is disabled, because the part has fallen by then; from here on it must
    // not move at all.
    const float y = part->transform().position().y;
    stepPhysics(10);
    EXPECT_EQ(part->transform().position().y, y);
}

TEST_F(Bodies, SleepStopsABodyUntilWoken) {
    RigidBody* b = ball(Vec3::zero());
    b->setUseGravity(false);
    // Gives sleep() a velocity to clear. Setting one again later is what wakes the body.
    b->setVelocity(Vec3(1, 0, 0));
    b->sleep();
    EXPECT_TRUE(b->isSleeping());
    EXPECT_EQ(b->velocity(), Vec3::zero());
    stepPhysics(3);
    EXPECT_EQ(b->transform().position(), Vec3::zero());
    b->setVelocity(Vec3(1, 0, 0));
    EXPECT_FALSE(b->isSleeping());
    stepPhysics();
    EXPECT_GT(b->transform().position().x, 0.0f);
}

TEST_F(Bodies, SettingsMadeOutsideTheWorldWaitForIt) {
    Object* o = Object::create("later");
    // Deactivated before the components are added, so the settings are made while the body is
    // outside the simulation. They must be remembered and applied on activation: 2 x 0.02 = 0.04
    // after one step.
    o->setActive(false);
    o->addComponent<SphereCollider>();
    RigidBody* b = o->addComponent<RigidBody>();
    b->setUseGravity(false);
    b->setVelocity(Vec3(0, 0, 2));
    EXPECT_EQ(b->velocity(), Vec3(0, 0, 2));
    o->setActive(true);
    stepPhysics();
    EXPECT_NEAR(o->transform().position().z, 0.04f, 1e-5f);
}

TEST_F(Bodies, WorldGravityCanChange) {
    RigidBody* b = ball(Vec3::zero());
    // Changed after the ball exists, so the new value has to reach bodies already in the world. An
    // unmoved y shows that it replaces the old gravity and is not added to it.
    Physics::setGravity(Vec3(0, 0, 9.81f));
    EXPECT_EQ(Physics::gravity(), Vec3(0, 0, 9.81f));
    stepPhysics(5);
    EXPECT_GT(b->transform().position().z, 0.0f);
    EXPECT_EQ(b->transform().position().y, 0.0f);
}

// A body carrying only triggers is stepped on its own rather than in the dynamics world; it must fall,
// drag, spin, take forces, change gravity and fall asleep exactly as a body whose sphere is solid. (The
// sphere has the size of the stand-in shape a body without solids gets, so both have the same inertia.)
TEST_F(Bodies, ABodyOfTriggersMovesAndSleepsAsASolidOne) {
    RigidBody* pair[2];
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the trigger and index 1 the solid. They stand 100 apart on x so they cannot
        // meet, and the comparison adds that offset back.
        SphereCollider* c = sphere(i == 0 ? "hollow" : "solid", Vec3(100.0f * i, 50, 0), 0.05f);
        c->setTrigger(i == 0);
        pair[i] = c->object().addComponent<RigidBody>();
        pair[i]->setMass(2);
        pair[i]->setDrag(2);
        pair[i]->setAngularDrag(1.5f);
        pair[i]->setVelocity(Vec3(1, 2, -3));
        pair[i]->setAngularVelocity(Vec3(0.5f, -2, 1));
    }
    auto expectSame = [&](int step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const Transform& hollow = pair[0]->transform();
        const Transform& solid = pair[1]->transform();
        EXPECT_NEAR(hollow.position().x + 100.0f, solid.position().x, 1e-4f);
        EXPECT_NEAR(hollow.position().y, solid.position().y, 1e-4f);
        EXPECT_NEAR(hollow.position().z, solid.position().z, 1e-4f);
        // The absolute value accepts q and -q as the same rotation.
        EXPECT_NEAR(std::fabs(Quat::dot(hollow.rotation(), solid.rotation())), 1.0f, 1e-5f);
        EXPECT_NEAR((pair[0]->velocity() - pair[1]->velocity()).magnitude(), 0.0f, 1e-4f);
        EXPECT_NEAR((pair[0]->angularVelocity() - pair[1]->angularVelocity()).magnitude(), 0.0f, 1e-4f);
        EXPECT_EQ(pair[0]->isSleeping(), pair[1]->isSleeping());
    };
    // Comparing after each step makes the trace name the first step at which the two drift apart.
    for (int step = 0; step < 400; ++step) {
        if (step == 20) {
            for (RigidBody* b : pair) {
                b->addForce(Vec3(0, 30, 0));
                b->addTorque(Vec3(0, 0, 0.2f));
            }
        }
        if (step == 40) Physics::setGravity(Vec3(0, -2, 0));
        // Under gravity the drag would only hold them at a steady fall. With it off, drag alone
        // acts for the remaining 340 steps, or 6.8 s, and both can come to rest.
        if (step == 60) {
            for (RigidBody* b : pair) b->setUseGravity(false);
        }
        stepPhysics();
        expectSame(step);
    }
    EXPECT_TRUE(pair[0]->isSleeping());  // the drag brought both to rest long enough to sleep
}

}  // namespace
}  // namespace platform::test
