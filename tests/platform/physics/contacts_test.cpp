/*
 * Brings colliders into and out of touch one physics step at a time and compares the resulting
 * callbacks, line by line, with the test's journal. ContactLog components write the lines, and
 * journal.take() returns and clears them, so an expectation covers only the steps since the last
 * take. Moving a transform raises nothing by itself; the step after it finds the overlap and
 * delivers the calls. Where both sides of a pair log, the expected order within the pair is part
 * of the check, so the order in which objects and components are created matters.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace platform::test {
namespace {

using Lines = std::vector<std::string>;

class Contacts : public PhysicsTest {
protected:
    // A static trigger pad at the origin and a kinematic baby off to the side, both logging.
    void SetUp() override {
        // The pad reaches 0.5 from the origin and the baby has radius 0.3, so at x = 5 they are
        // well apart. The baby's kinematic body is what lets the pair report at all, since the pad
        // has none.
        pad = box("pad", Vec3::zero());
        pad->setTrigger(true);
        logContacts(*pad);
        baby = sphere("baby", Vec3(5, 0, 0), 0.3f);
        kinematicBody(*baby);
        logContacts(*baby);
    }
    // Only writes the transform; a contact changes at the next stepPhysics.
    void moveBaby(Vec3 to) { baby->transform().setPosition(to); }

    BoxCollider* pad = nullptr;
    SphereCollider* baby = nullptr;
};

TEST_F(Contacts, TriggerReportsEnterThenStayEveryStepThenExitOnce) {
    // A step with the two apart, to show that creating them raises nothing.
    stepPhysics();
    EXPECT_EQ(journal.take(), Lines{});
    moveBaby(Vec3::zero());
    stepPhysics();
    EXPECT_EQ(journal.take(), (Lines{"pad.enter baby", "baby.enter pad"}));
    stepPhysics(2);
    EXPECT_EQ(journal.take(), (Lines{"pad.stay baby", "baby.stay pad", "pad.stay baby", "baby.stay pad"}));
    moveBaby(Vec3(5, 0, 0));
    // The second step shows that the exit is not repeated.
    stepPhysics(2);
    EXPECT_EQ(journal.take(), (Lines{"pad.exit baby", "baby.exit pad"}));
}

// A shot that notes its start beside its contacts.
class Shot : public ContactLog {
public:
    explicit Shot(Journal& journal) : ContactLog(journal, "shot"), journal_(journal) {}
    void onStart() override { journal_.add("shot.start"); }

private:
    // The base class keeps its own reference private, so the shot holds a second one to the same
    // journal.
    Journal& journal_;
};

// Fires one shot into the pad from its first physics step.
class Gun : public Behaviour {
public:
    explicit Gun(Journal& journal) : journal_(journal) {}
    // Runs inside the physics step. The shot gets no position, so it appears at the origin,
    // already overlapping the pad, and its contact is due in the very step that creates it.
    void onPhysicsStep() override {
        if (fired_) return;
        fired_ = true;
        Object* shot = Object::create("shot");
        shot->addComponent<SphereCollider>()->setRadius(0.2f);
        shot->addComponent<RigidBody>()->setKinematic(true);
        shot->addComponent<Shot>(journal_);
    }

private:
    Journal& journal_;
    // The callback comes with each physics step; without this flag each would add another shot.
    bool fired_ = false;
};

TEST_F(Contacts, AnObjectMadeInAPhysicsStepStartsBeforeItsFirstContact) {
    Object::create("gun")->addComponent<Gun>(journal);
    stepPhysics();
    // One step must be enough for the start and then both enters. A start delivered later would
    // let the shot handle a contact before it was set up.
    EXPECT_EQ(journal.take(), (Lines{"shot.start", "pad.enter shot", "shot.enter pad"}));
}

TEST_F(Contacts, EntersComeBeforeStaysBeforeExitsEachInPairCreationOrder) {
    // The three pads, each one unit wide, lie side by side along x and meet at 0.5 and 1.5. A baby
    // of radius 0.3 placed on such a border therefore overlaps exactly two of them.
    BoxCollider* second = box("second", Vec3(1, 0, 0));
    second->setTrigger(true);
    BoxCollider* third = box("third", Vec3(2, 0, 0));
    third->setTrigger(true);
    destroy(pad->object().getComponent<ContactLog>());  // only the baby's side is of interest here
    // Destruction is deferred to the end of the step, so this one removes the log before the baby
    // arrives.
    stepPhysics();

    moveBaby(Vec3(0.5f, 0, 0));  // touches pad and second
    stepPhysics();
    EXPECT_EQ(journal.take(), (Lines{"baby.enter pad", "baby.enter second"}));
    stepPhysics();
    EXPECT_EQ(journal.take(), (Lines{"baby.stay pad", "baby.stay second"}));
    moveBaby(Vec3(1.5f, 0, 0));  // leaves pad, stays in second, enters third
    stepPhysics();
    // The pad's pair is the oldest, yet its exit comes last: the kind of event is ordered first,
    // and pair age only within a kind.
    EXPECT_EQ(journal.take(), (Lines{"baby.enter third", "baby.stay second", "baby.exit pad"}));
}

TEST_F(Contacts, ObjectsMovedByTheirTransformsRaiseContactsEvenWithoutABodyOnTheMover) {
    // A kinematic trigger carried into a static solid, as a tweened detector sweeps over a wall.
    BoxCollider* wall = box("wall", Vec3(0, 0, 10));
    logContacts(*wall);
    BoxCollider* beam = box("beam", Vec3(0, 0, 5));
    beam->setTrigger(true);
    kinematicBody(*beam);
    logContacts(*beam);
    // The wall's face is at 9.5 and the beam reaches 0.5 ahead of its centre. At 8 its front is at
    // 8.5, still clear; at 9.5 it is at 10, well inside, so only the last step reports.
    for (float z : {6.0f, 7.0f, 8.0f, 9.5f}) {
        beam->transform().setPosition(Vec3(0, 0, z));
        stepPhysics();
    }
    EXPECT_EQ(journal.take(), (Lines{"wall.enter beam", "beam.enter wall"}));
}

TEST_F(Contacts, ATriggerOnAFlyingBodyMeetsWhatItFliesInto) {
    // A shot: a dynamic body without gravity carrying a trigger, fired at a wall.
    BoxCollider* wall = box("wall", Vec3(0, 0, 30), Vec3(4, 4, 0.2f));
    logContacts(*wall);
    SphereCollider* shot = sphere("shot", Vec3(0, 0, 20.05f), 0.1f);
    shot->setTrigger(true);
    RigidBody* body = shot->object().addComponent<RigidBody>();
    body->setUseGravity(false);
    // That is 0.2 per step: 20.05 + 48 x 0.2 = 29.65 for the centre, plus the radius of 0.1. The
    // extra 0.05 at the start keeps the front from stopping exactly on the wall's face.
    body->setVelocity(Vec3(0, 0, 10));
    logContacts(*shot);
    stepPhysics(48);  // its front at 29.75, short of the wall's face at 29.9
    EXPECT_EQ(journal.take(), Lines{});
    stepPhysics();  // its front at 29.95: inside
    EXPECT_EQ(journal.take(), (Lines{"wall.enter shot", "shot.enter wall"}));
}

TEST_F(Contacts, APairWithoutAnyBodyRaisesNothing) {
    // Two static colliders meet only when something moves them; even then, no side has a body.
    BoxCollider* crate = box("crate", Vec3(0, 5, 0));
    logContacts(*crate);
    crate->transform().setPosition(Vec3::zero());
    stepPhysics(2);
    // Searching for the name anywhere in the line catches the crate both as receiver and as the
    // other side.
    for (const std::string& line : journal.take()) EXPECT_EQ(line.find("crate"), std::string::npos) << line;
}

TEST_F(Contacts, CollisionEnterNeedsADynamicBodyAndComesOnceWithContactPoints) {
    // Kept 20 units away from the pad and the baby so that neither adds lines. The floor's top is
    // at y = 0.
    BoxCollider* floor = box("floor", Vec3(20, -0.5f, 0), Vec3(10, 1, 10));
    ContactLog* floorLog = logContacts(*floor);
    SphereCollider* ball = sphere("ball", Vec3(20, 2, 0));
    ball->object().addComponent<RigidBody>();
    ContactLog* ballLog = logContacts(*ball);
    // A kinematic capsule resting on the floor never reports: no dynamic side.
    CapsuleCollider* guard = make<CapsuleCollider>("guard", Vec3(23, 1, 0));
    kinematicBody(*guard);
    logContacts(*guard);

    // The ball drops 1.5 units, which takes about 0.55 s or 28 steps. The rest of the 80 steps it
    // lies on the floor, which must not produce further hits.
    stepPhysics(80);
    EXPECT_EQ(journal.take(), (Lines{"floor.hit ball", "ball.hit floor"}));
    // Ends the test if no contact was recorded, since the following lines index the list.
    ASSERT_FALSE(ballLog->last.empty());
    EXPECT_GT(ballLog->last[0].normal.y, 0.99f);  // from the floor toward the ball
    EXPECT_LT(floorLog->last[0].normal.y, -0.99f);
    EXPECT_NEAR(ballLog->last[0].point.y, 0.0f, 0.05f);
    EXPECT_EQ(ballLog->last[0].otherCollider, floor);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

// Spheres against boxes and capsules are found in closed form; the answer must be the general search's:
// the surface of a box or capsule, turned any way, is where a trigger starts to overlap.
struct ShapeCase {
    const char* what;
    bool capsule;
    Vec3 sphereAt;  // the rotated shape's own frame; the sphere's radius is 0.25
    bool overlaps;
};

// Puts the case's description in GoogleTest's output in place of the struct's raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.what;
}

class SphereAgainst : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SphereAgainst, OverlapsExactlyAtTheSurface) {
    const ShapeCase& c = GetParam();
    const Quat turn = Quat::euler({20, 35, 0});
    const Vec3 origin(3, 1, -2);
    Collider* shape = nullptr;
    if (c.capsule) {
        CapsuleCollider* capsule = make<CapsuleCollider>("shape", origin);
        capsule->setRadius(0.5f);
        // Half the height less the radius: 3 / 2 - 0.5 = 1. Laid along x, the tips of the caps are
        // then at 1.5.
        capsule->setHeight(3);  // the caps' centres 1 from the middle
        capsule->setDirection(0);
        shape = capsule;
    } else {
        shape = box("shape", origin, Vec3(2, 1, 4));
    }
    shape->transform().setRotation(turn);
    // The offset is turned with the shape and then moved to its origin, so a case can be written
    // against an unrotated shape and still test the rotated one.
    SphereCollider* ball = sphere("ball", origin + turn * c.sphereAt, 0.25f);
    ball->setTrigger(true);
    kinematicBody(*ball);
    logContacts(*ball);
    stepPhysics();
    // Only the ball logs, so a contact gives one line and not a pair.
    EXPECT_EQ(journal.take(), c.overlaps ? Lines{"ball.enter shape"} : Lines{});
}

// Contact begins at the surface distance plus the sphere's 0.25. The box has half sizes 1, 0.5 and
// 2, so its face is met at 0.75 and its end at 2.25. The capsule's side is met at 0.75 and its cap
// at 1.75. The cases sit 0.01 or 0.02 to either side of those limits, apart from the two placed
// well inside.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, SphereAgainst,
    ::testing::Values(ShapeCase{"clear of a box's face", false, {0, 0.5f + 0.26f, 0}, false},
                      ShapeCase{"into a box's face", false, {0, 0.5f + 0.24f, 0}, true},
                      ShapeCase{"into a box's end", false, {0, 0, -2.24f}, true},
                      ShapeCase{"clear of a box's end", false, {0, 0, -2.27f}, false},
                      ShapeCase{"deep inside a box", false, {0.2f, 0.1f, 1.0f}, true},
                      ShapeCase{"clear of a capsule's side", true, {0.3f, 0, 0.76f}, false},
                      ShapeCase{"into a capsule's side", true, {0.3f, 0, 0.74f}, true},
                      ShapeCase{"into a capsule's cap", true, {1.74f, 0, 0}, true},
                      ShapeCase{"clear of a capsule's cap", true, {1.77f, 0, 0}, false},
                      ShapeCase{"on a capsule's axis", true, {-0.5f, 0, 0}, true}));

TEST_F(Contacts, ABallLandingOnALyingCapsuleIsPushedFromItsTop) {
    // Made in both orders, since the pair's order inside the physics follows it.
    ContactLog* ballLogs[2];
    for (int ballFirst = 0; ballFirst < 2; ++ballFirst) {
        const float x = 20.0f + 10.0f * static_cast<float>(ballFirst);
        // Called before or after the capsule is made, once per round, so each slot of ballLogs is
        // filled exactly once. The rounds are 10 units apart on x and do not disturb each other.
        auto dropBall = [&] {
            SphereCollider* ball = sphere("ball", Vec3(x, 1.5f, 0.5f), 0.25f);
            ball->object().addComponent<RigidBody>();
            ballLogs[ballFirst] = logContacts(*ball);
        };
        if (ballFirst) dropBall();
        CapsuleCollider* log = make<CapsuleCollider>("log", Vec3(x, 0, 0));
        log->setRadius(0.5f);
        log->setHeight(4);
        // Lies along z with its straight part from -1.5 to 1.5, so the ball at z = 0.5 lands on
        // the cylinder and not on a cap.
        log->setDirection(2);
        kinematicBody(*log);
        if (!ballFirst) dropBall();
    }
    // The ball falls from 1.5 to about 0.75, where its radius of 0.25 meets the capsule's top at
    // 0.5. That takes some 20 steps.
    stepPhysics(40);
    for (ContactLog* ballLog : ballLogs) {
        ASSERT_FALSE(ballLog->last.empty());
        EXPECT_GT(ballLog->last[0].normal.y, 0.99f);
        EXPECT_NEAR(ballLog->last[0].point.y, 0.5f, 0.03f);
        // The contact must lie under the ball, not at the capsule's middle. The list is written
        // when a collision begins, so later rolling does not alter it.
        EXPECT_NEAR(ballLog->last[0].point.z, 0.5f, 0.03f);
    }
}

// collide is what the test writes into the layer matrix, and contact is whether anything may then
// be logged.
struct MatrixCase {
    int padLayer;
    int babyLayer;
    bool collide;
    bool contact;
};

void PrintTo(const MatrixCase& c, std::ostream* os) {
    *os << "layers " << c.padLayer << " and " << c.babyLayer << (c.collide ? " on" : " off");
}

class LayerMatrix : public Contacts, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(LayerMatrix, DecidesWhichLayersRaiseContacts) {
    const MatrixCase c = GetParam();
    pad->object().setLayer(c.padLayer);
    baby->object().setLayer(c.babyLayer);
    // Set before the baby moves, so the pair's first overlap is already judged by the new rule.
    Physics::setLayerCollision(c.padLayer, c.babyLayer, c.collide);
    moveBaby(Vec3::zero());
    stepPhysics();
    EXPECT_EQ(!journal.take().empty(), c.contact);
}

// Layers 14 and 10 run with both settings, so the result must follow the switch and not the layer
// numbers. The equal-layer cases cover a layer's entry with itself.
INSTANTIATE_TEST_SUITE_P(Pairs, LayerMatrix,
                         ::testing::Values(MatrixCase{14, 10, true, true}, MatrixCase{14, 10, false, false},
                                           MatrixCase{14, 15, false, false}, MatrixCase{10, 10, false, false},
                                           MatrixCase{0, 0, true, true}));

TEST_F(Contacts, TheMatrixAppliesToPairsAlreadyInTouch) {
    moveBaby(Vec3::zero());
    stepPhysics();
    journal.take();
    // Neither object moves here. Switching the layers off ends the contact with a regular exit,
    // and switching them on again counts as a new enter.
    Physics::setLayerCollision(0, 0, false);
    stepPhysics();
    EXPECT_EQ(journal.take(), (Lines{"pad.exit baby", "baby.exit pad"}));
    Physics::setLayerCollision(0, 0, true);
    stepPhysics();
    EXPECT_EQ(journal.take(), (Lines{"pad.enter baby", "baby.enter pad"}));
}

TEST_F(Contacts, IgnoredPairsRaiseNothingUntilReleased) {
    Physics::ignoreCollision(*pad, *baby);
    // Asked with the arguments swapped: the ignore belongs to the pair, not to an order.
    EXPECT_TRUE(Physics::isCollisionIgnored(*baby, *pad));
    moveBaby(Vec3::zero());
    stepPhysics();
    EXPECT_EQ(journal.take(), Lines{});
    Physics::ignoreCollision(*pad, *baby, false);
    // The two already overlap when released, so the enter has to come without any new movement.
    stepPhysics();
    EXPECT_EQ(journal.take(), (Lines{"pad.enter baby", "baby.enter pad"}));
}

TEST_F(Contacts, AnIgnoredPairIsForgottenWhenEitherSideIsDeactivated) {
    Physics::ignoreCollision(*pad, *baby);
    baby->object().setActive(false);
    // Switched off and on with no step in between; the deactivation alone must drop the pair.
    baby->object().setActive(true);
    EXPECT_FALSE(Physics::isCollisionIgnored(*pad, *baby));
    moveBaby(Vec3::zero());
    stepPhysics();
    EXPECT_EQ(journal.take(), (Lines{"pad.enter baby", "baby.enter pad"}));
}

TEST_F(Contacts, IgnoringAlsoStopsThePush) {
    BoxCollider* floor = box("floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    SphereCollider* ball = sphere("ball", Vec3(0, 1, 0));
    ball->object().addComponent<RigidBody>();
    Physics::ignoreCollision(*floor, *ball);
    // Fifty steps of free fall cover about 5 units, taking the ball from 1 to about -4. Resting on
    // the floor it would stay at 0.5. The pad in its way is a trigger and does not hold it up.
    stepPhysics(50);
    EXPECT_LT(ball->transform().position().y, -2.0f);
}

TEST_F(Contacts, LeavingTheWorldSendsNoExitAndComingBackEntersAgain) {
    moveBaby(Vec3::zero());
    stepPhysics();
    journal.take();

    // Deactivating the object and disabling only the collider, further down, must behave alike:
    // silence on leaving, then a fresh enter although nothing has moved.
    baby->object().setActive(false);
    stepPhysics();
    EXPECT_EQ(journal.take(), Lines{});
    baby->object().setActive(true);
    stepPhysics();
    EXPECT_EQ(journal.take(), (Lines{"pad.enter baby", "baby.enter pad"}));

    pad->setEnabled(false);
    stepPhysics();
    EXPECT_EQ(journal.take(), Lines{});
    pad->setEnabled(true);
    stepPhysics();
    EXPECT_EQ(journal.take(), (Lines{"pad.enter baby", "baby.enter pad"}));

    // Alive until the flush that ends the step, then gone without an exit.
    destroy(&baby->object());
    stepPhysics();
    EXPECT_EQ(journal.take(), (Lines{"pad.stay baby", "baby.stay pad"}));
    // By now the baby is gone, so its pointer must not be used from here on.
    stepPhysics();
    EXPECT_EQ(journal.take(), Lines{});
}

TEST_F(Contacts, EveryBehaviourOnTheObjectHearsItEvenDisabledOnes) {
    // Added after the pad's own log, so its line follows that one. Both of the pad's behaviours
    // are served before the baby's side.
    pad->object().addComponent<ContactLog>(journal, "padToo")->setEnabled(false);
    moveBaby(Vec3::zero());
    stepPhysics();
    EXPECT_EQ(journal.take(), (Lines{"pad.enter baby", "padToo.enter baby", "baby.enter pad"}));
}

// Hides its own object on the first trigger contact, as a pickup does.
class Pickup : public Behaviour {
public:
    void onTriggerEnter(Collider&) override { object().setActive(false); }
};

TEST_F(Contacts, AnObjectThatHidItselfHearsNothingMoreButTheOtherSideStillDoes) {
    const Vec3 spot(0, 0, 10);
    BoxCollider* rune = box("rune", spot);
    rune->setTrigger(true);
    // Must be added before the log: behaviours are called in the order they were added, so the
    // object is already hidden when the log's turn comes.
    rune->object().addComponent<Pickup>();
    logContacts(*rune);  // after the pickup: it would hear a contact only while the object stays active
    SphereCollider* second = sphere("second", spot, 0.3f);
    kinematicBody(*second);
    logContacts(*second);
    moveBaby(spot);
    stepPhysics();
    EXPECT_FALSE(rune->object().activeSelf());
    // The rune hides while its first pair is being delivered, yet the second sphere's pair still
    // reports to the sphere. No line from the rune itself may appear.
    EXPECT_EQ(journal.take(), (Lines{"baby.enter rune", "second.enter rune"}));
}

TEST_F(Contacts, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
    class Throws : public Behaviour {
    public:
        void onTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    Object& rune = pad->object();
    destroy(rune.getComponent<ContactLog>());
    // Flushes the destroyed log, so that the thrower can be added ahead of a new one.
    stepPhysics();
    rune.addComponent<Throws>();
    logContacts(*pad);
    log::Capture capture;
    moveBaby(Vec3::zero());
    stepPhysics();
    // The pad's log sits behind the thrower on the same object, so its line shows that the
    // exception stopped neither the remaining behaviours nor the other side.
    EXPECT_EQ(journal.take(), (Lines{"pad.enter baby", "baby.enter pad"}));
    EXPECT_TRUE(capture.contains("boom"));
}

}  // namespace
}  // namespace platform::test
