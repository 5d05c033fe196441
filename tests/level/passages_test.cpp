// Doors and passages: a timed door's navigation through its gap, the card door, and the vents carrying
// the squad while one of it dies on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/AssetManager.h"
#include "core/Profile.h"
#include "level/AutoDoor2.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/BreakGlass.h"
#include "level/CardDoor.h"
#include "level/Door.h"
#include "level/DoubleSlidingDoorController.h"
#include "level/Field.h"
#include "level/ForceDoor.h"
#include "level/GlassWall.h"
#include "level/GlassWall02.h"
#include "level/Level.h"
#include "level/NavElement.h"
#include "level/TeleportIn.h"
#include "level/TriggerComponent.h"
#include "level/Vents.h"
#include "platform/assets/Resources.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavModifier.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavTypes.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "tests/core/CoreTest.h"
#include "tests/level/FieldWorld.h"
#include "tests/level/LevelTest.h"
#include "tests/support/TestWorld.h"

namespace {

using Kivo::Baby;
using Kivo::Field;
using State = Baby::BabyState;
using platform::Vec3;

constexpr int kBlockLayer = 17;

// The field level of tests/data/field: a start and a goal carved 5.5 apart across uncut grass, here joined
// by a cut corridor that a door's blocker closes.
class DoorPassage : public level_test::FieldWorld {
protected:
    // The shipped content root is saved in the initialiser list, before the body replaces it,
    // because the root is shared by the whole process. The level list is reloaded right after the
    // switch, so that picking level 1 and starting the driver work on the test field instead of
    // the shipped levels.
    DoorPassage() : shippedRoot(platform::Resources::contentRoot()) {
        platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_TEST_DATA) / "field" /
                                            "Resources");
        Kivo::AssetManager::ReloadLevelList();
        Kivo::Profile::Instance()->SetLevel(1);
        driver->Init();
        // The cut runs from z -1.5 to z 4, and the region updated after it reaches from -2 to 4.5,
        // half a unit past both ends, so start and goal themselves lie inside the rebuilt part.
        driver->Level()->Field()->Carve(start, goal, 0.3f);
        Field::UpdateNavRegion(platform::Vec2(-1, -2), platform::Vec2(1, 4.5f));

        // Parented under the navigation root, where the local region updates collect what they
        // build from. Centred at z 1.2, it stands between the start at -1.5 and the goal at 4, and
        // its x scale of 2 stretches it across the corridor.
        blocker = platform::Object::create("DoorBlock", &optimizingNav->object());
        blocker->setLayer(kBlockLayer);
        blocker->addComponent<Kivo::NavElement>();
        blocker->addComponent<platform::MeshFilter>()->setSharedMesh(platform::primitives::cube());
        blocker->transform().setPosition({0, 0.4f, 1.2f});
        blocker->transform().setLocalScale({2, 0.8f, 0.3f});
        // The first update ran before the blocker existed, so the strip around it, z 0 to 2.5, is
        // updated again. Flushing finishes the builds here, and the tests start from a closed
        // corridor.
        Field::UpdateNavRegion(platform::Vec2(-1, 0), platform::Vec2(1, 2.5f));
        platform::NavSurface::flushSync();

        platform::Object* frame = platform::Object::create("Door");
        // The door stays inactive while its references are filled in, and the constructor leaves
        // it that way. A test can thus look at the closed corridor first and start the door's
        // cycle itself by activating it.
        frame->setActive(false);
        platform::Object* wing = platform::Object::create("Wing", frame);
        wing->transform().setPosition({0, 0.4f, 1.2f});
        platform::Object* open = platform::Object::create("Open", frame);
        open->transform().setPosition({1.5f, 0.4f, 1.2f});
        door = frame->addComponent<Kivo::Door>();
        door->wing = platform::Ref<platform::Transform>(&wing->transform());
        door->endWing = platform::Ref<platform::Transform>(&open->transform());
        door->navObject = platform::Ref<platform::Object>(blocker);
        agent = platform::Object::create("Agent")->addComponent<platform::NavAgent>();
        agent->transform().setPosition(start);
        agent->setRadius(0.05f);
    }
    // Puts the shared root back and reads the level list again, since later tests in the same
    // process would otherwise go on with the field's levels.
    ~DoorPassage() override {
        platform::Resources::setContentRoot(shippedRoot);
        Kivo::AssetManager::ReloadLevelList();
    }

    // Tells whether the goal can be reached right now. Pending mesh builds are flushed first, so
    // the answer reflects changes made just before the call. Finding a path is not enough: one
    // that stops short at the blocker has a status other than Complete and counts as closed.
    bool Passes() const {
        platform::NavSurface::flushSync();
        platform::NavPath path;
        return agent->calculatePath(goal, path) && path.status == platform::NavPathStatus::Complete;
    }

    const std::filesystem::path shippedRoot;
    const Vec3 start{0, 0, -1.5f};
    const Vec3 goal{0, 0, 4};
    platform::Object* blocker = nullptr;
    Kivo::Door* door = nullptr;
    platform::NavAgent* agent = nullptr;
};

// Follows the door through two full rounds, comparing the blocker's active state with what the
// path query says. The second round shows that the mesh is updated each time the door moves, and
// not just on its first opening.
TEST_F(DoorPassage, TheWayThroughOpensWithTheDoorAndClosesWithItEveryCycle) {
    // Checked before the door is activated: if the blocker did not close the corridor to begin
    // with, the open results further down would prove nothing.
    ASSERT_FALSE(Passes()) << "the blocker closes the corridor";
    door->object().setActive(true);
    // A single step is enough, so the way is free as soon as the door begins to open, without
    // waiting for the wing to arrive.
    world.step();
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_TRUE(Passes());
    for (int cycle = 0; cycle < 2; ++cycle) {
        // Long enough for an opening, the wait while open and a closing; the extra 0.1 moves the
        // check past the moment of the change. The shorter run below covers the wait while closed
        // and the next opening.
        world.run(door->time_animation + door->time_period + door->time_animation + 0.1);
        EXPECT_TRUE(blocker->activeSelf()) << cycle;
        EXPECT_FALSE(Passes()) << "closed again, cycle " << cycle;
        EXPECT_NEAR(door->wing->position().x, 0, 1e-4);
        world.run(door->time_period + door->time_animation);
        EXPECT_FALSE(blocker->activeSelf()) << cycle;
        EXPECT_TRUE(Passes()) << "open again, cycle " << cycle;
    }
}

// The corridor's blocker is a glass wall's: a modifier of an area nobody walks, on the wall's block.
class GlassPassage : public DoorPassage {
protected:
    // Turns the door's blocker into a glass wall's and places the wall at the same z of 1.2. The
    // wall gets no glass component here, because the two tests put different ones on it. The
    // inherited door is never activated, so it does not touch the blocker.
    GlassPassage() {
        auto* modifier = blocker->addComponent<platform::NavModifier>();
        modifier->setOverrideArea(true);
        modifier->setArea(platform::kNavAreaNotWalkable);
        Field::navModifiers.emplace_back(modifier);
        wall = platform::Object::create("GlassWall");
        wall->transform().setPosition({0, 0, 1.2f});
        wall->transform().setLocalScale({2, 1, 0.3f});
        ball = platform::Object::create("Ball");
        // This component is what marks an object as able to break glass. It sits on the same
        // object as the collider, so a wall can find it from the collision it is given.
        ball->addComponent<Kivo::BreakGlass>();
        ballBody = ball->addComponent<platform::SphereCollider>();
        shatter = platform::Object::create("Shatter", wall);
        shatter->setActive(false);
    }

    // A hand-made collision with the ball. The tests pass it straight to the wall's handler, so no
    // physics has to bring the two together.
    platform::Collision Hit() const { return platform::Collision(*ballBody, nullptr, {}); }

    platform::Object* wall = nullptr;
    platform::Object* ball = nullptr;
    platform::Collider* ballBody = nullptr;
    platform::Object* shatter = nullptr;
};

TEST_F(GlassPassage, ABrokenWallLiftsItsBlockerOutOfTheWayAndTheUpdateAroundItOpensThePassage) {
    auto* glass = wall->addComponent<Kivo::GlassWall>();
    glass->shatter = platform::Ref<platform::Object>(shatter);
    glass->navMeshModifier =
        platform::Ref<platform::NavModifier>(blocker->getComponent<platform::NavModifier>());
    world.step();
    EXPECT_EQ(blocker->transform().parent(), optimizingNav) << "the local updates see the blocker";
    ASSERT_FALSE(Passes());

    // The stone has a collider but no BreakGlass, so this hit differs from the next one in just
    // the thing the wall has to look for.
    auto* stone = platform::Object::create("Stone")->addComponent<platform::SphereCollider>();
    glass->onCollisionEnter(platform::Collision(*stone, nullptr, {}));
    EXPECT_TRUE(wall->activeSelf()) << "only what breaks glass breaks it";
    glass->onCollisionEnter(Hit());
    EXPECT_FALSE(wall->activeSelf());
    EXPECT_TRUE(shatter->activeSelf());
    // The shatter object was created as a child of the wall. It has to be moved out before the
    // wall is deactivated, since an inactive parent would hide it as well.
    EXPECT_EQ(shatter->transform().parent(), &driver->transform()) << "the pieces stay when the wall goes";
    EXPECT_NEAR(blocker->transform().position().y, Kivo::BrokenBlockerHeight, 1e-3);
    // Two changes free the corridor: the blocker is lifted, and its area, set to not walkable by
    // the fixture, becomes walkable. The blocker itself is not destroyed, so its modifier can
    // still be read here.
    EXPECT_EQ(blocker->getComponent<platform::NavModifier>()->area(), platform::kNavAreaWalkable);
    EXPECT_TRUE(Passes());
}

// Unlike the first kind, this wall object stays active and swaps its children: the whole pane goes
// off, the broken one and the shatter come on. The shatter can therefore remain where it is.
TEST_F(GlassPassage, TheSecondKindOfWallBreaksInItsFrameAndTheWholeMeshIsBuiltAgain) {
    platform::Object* pane = platform::Object::create("Pane", wall);
    platform::Object* broken = platform::Object::create("Broken", wall);
    broken->setActive(false);
    auto* glass = wall->addComponent<Kivo::GlassWall02>();
    glass->shatter = platform::Ref<platform::Object>(shatter);
    glass->glass = platform::Ref<platform::Object>(pane);
    glass->brokenGlass = platform::Ref<platform::Object>(broken);
    glass->navMeshModifier =
        platform::Ref<platform::NavModifier>(blocker->getComponent<platform::NavModifier>());
    ASSERT_FALSE(Passes());

    glass->onCollisionEnter(Hit());
    EXPECT_TRUE(wall->activeSelf()) << "the frame stays";
    EXPECT_FALSE(pane->activeSelf());
    EXPECT_TRUE(broken->activeSelf());
    EXPECT_TRUE(shatter->activeSelf());
    // Has to come before the path query, because Passes flushes the builds and nothing would be
    // pending afterwards.
    EXPECT_TRUE(surface->hasPendingBuilds()) << "a whole rebuild";
    EXPECT_TRUE(Passes());
}

// A sliding door at the origin and its doorway trigger; layer 10 is the characters', as the game's layers
// name it.
class SlidingDoor : public core_test::CoreTest {
protected:
    static constexpr int kCharacters = 10;

    // Only the left half is connected, and the tests read the door's movement from its local z.
    // The closing step gives the door a first frame before a test calls its trigger handler.
    SlidingDoor() {
        platform::Physics::setLayerName(kCharacters, "Characters");
        platform::Object* doorObject = platform::Object::create("SlidingDoor");
        doorObject->addComponent<platform::BoxCollider>()->setTrigger(true);
        left = platform::Object::create("Left", doorObject);
        door = doorObject->addComponent<Kivo::DoubleSlidingDoorController>();
        door->halfDoorLeftTransform = platform::Ref<platform::Transform>(&left->transform());
        world.step();
    }

    // Makes a new object with a collider on the given layer. The layer is what separates a visitor
    // that holds the door open from one that merely opens it.
    platform::Collider& Visitor(int layer) {
        platform::Object* visitor = platform::Object::create("Visitor");
        visitor->setLayer(layer);
        return *visitor->addComponent<platform::SphereCollider>();
    }

    platform::Object* left = nullptr;
    Kivo::DoubleSlidingDoorController* door = nullptr;
};

// A visitor on layer 0 sets the door moving but is not counted as standing in the doorway, so
// nothing holds the door once it is open.
TEST_F(SlidingDoor, ANonCharacterOpensItAndItClosesAgainAtOnce) {
    door->onTriggerEnter(Visitor(0));
    EXPECT_EQ(door->status, Kivo::DoubleSlidingDoorStatus::Animating);
    float widest = 0;
    int openFrames = 0;
    // The door is open for a single frame and shut again by the end, so a check after one long run
    // would miss both facts. Sampling frame by frame keeps the widest position reached and counts
    // the open frames.
    for (int frame = 0; frame < 180; ++frame) {
        world.step();
        widest = std::max(widest, left->transform().localPosition().z);
        if (door->status == Kivo::DoubleSlidingDoorStatus::Open) ++openFrames;
    }
    EXPECT_NEAR(widest, door->slideDistance, 1e-4) << "it opened all the way";
    EXPECT_EQ(openFrames, 1) << "and began to close the frame after";
    EXPECT_EQ(door->status, Kivo::DoubleSlidingDoorStatus::Closed);
    EXPECT_NEAR(left->transform().localPosition().z, 0, 1e-4);
}

// The counterpart of the test above: a visitor on the characters' layer keeps the door open until
// it is gone, even if no exit message ever arrives.
TEST_F(SlidingDoor, ItStaysOpenWhileACharacterStandsInTheDoorwayAndClosesOnceItIsGoneWithoutLeaving) {
    platform::Collider& baby = Visitor(kCharacters);
    door->onTriggerEnter(baby);
    world.run(3);
    EXPECT_EQ(door->status, Kivo::DoubleSlidingDoorStatus::Open);
    EXPECT_FALSE(door->DoOpenDoor()) << "already open";
    baby.object().setActive(false);  // deactivated inside: no exit comes
    world.run(1.2);
    EXPECT_EQ(door->status, Kivo::DoubleSlidingDoorStatus::Closed);
    // The count must drop along with the closing. If the vanished visitor were still counted, it
    // would hold the door the next time it opened.
    EXPECT_EQ(door->objectsOnDoorArea, 0);
}

// The door is assembled inactive, as it takes its opening distance from the left wing's collider
// when it comes alive. With a collider 0.4 wide, openDistance becomes 0.4, and the wings end at x
// -0.4 and 0.4. The right wing needs no collider for this.
TEST(AutoDoorTest, TheWingsSlideApartByAWingsWidthWhileSomeoneIsNearAndBackWhenNobodyIs) {
    platform::test::TestWorld world;
    platform::Object* doorObject = platform::Object::create("AutoDoor2");
    doorObject->setActive(false);
    platform::Object* left = platform::Object::create("Left", doorObject);
    left->addComponent<platform::BoxCollider>()->setSize({0.4f, 0.8f, 0.08f});
    platform::Object* right = platform::Object::create("Right", doorObject);
    auto* door = doorObject->addComponent<Kivo::AutoDoor2>();
    door->leftDoor = platform::Ref<platform::Transform>(&left->transform());
    door->rightDoor = platform::Ref<platform::Transform>(&right->transform());
    door->interactLayer = platform::LayerMask::fromLayers({10});
    doorObject->setActive(true);
    EXPECT_NEAR(door->openDistance, 0.4f, 1e-5);

    platform::Object* baby = platform::Object::create("Baby");
    baby->setLayer(10);
    baby->transform().setPosition({0.5f, 0, 0.3f});
    baby->addComponent<platform::SphereCollider>()->setRadius(0.1f);
    // After 0.1 seconds the door is partly open, and 0.3 seconds later it is fully open. Openness
    // is then compared exactly, so it has to stop at 1 instead of merely coming close.
    world.run(0.1);
    EXPECT_GT(door->openness, 0);
    EXPECT_LT(door->openness, 1) << "opening at its speed";
    world.run(0.3);
    EXPECT_EQ(door->openness, 1);
    EXPECT_NEAR(left->transform().localPosition().x, -0.4f, 1e-5);
    EXPECT_NEAR(right->transform().localPosition().x, 0.4f, 1e-5);

    // The baby disappears without walking away, so the door has to notice that nobody is near any
    // more. The wing must return to exactly zero, leaving no remainder to add up over many
    // openings.
    baby->setActive(false);
    world.run(0.3);
    EXPECT_EQ(door->openness, 0);
    EXPECT_EQ(left->transform().localPosition(), Vec3::zero());
}

// The squad's test level, with bodies on the babies so triggers can tell them.
class Passages : public level_test::LevelTest {
protected:
    // The level is started first, because the squad comes from it. The tests treat the first baby
    // as the leader and the others as followers, and they need at least three.
    Passages() {
        StartLevel(1);
        babies = Squad();
        for (Baby* baby : babies) {
            baby->object().addComponent<platform::CapsuleCollider>();
            baby->agent =
                platform::Ref<platform::NavAgent>(baby->object().addComponent<platform::NavAgent>());
        }
    }

    // Dereferences without a check, which holds because the constructor gave each baby in the list
    // a capsule collider.
    platform::Collider& BodyOf(const Baby& baby) const { return *baby.getComponent<platform::Collider>(); }

    std::vector<Baby*> babies;
};

class CardDoors : public Passages {
protected:
    // Builds a door whose boxCollider reference is left empty on purpose: one test fills it in,
    // the other checks what happens without it. The model carries a mesh and a renderer, so that
    // its height can stand in for the collider's.
    CardDoors() {
        platform::Object* doorObject = platform::Object::create("CardDoor", &Level().object());
        doorObject->transform().setPosition({0, 0, 2});
        model = platform::Object::create("Model", doorObject);
        model->addComponent<platform::MeshFilter>()->setSharedMesh(platform::primitives::cube());
        model->addComponent<platform::MeshRenderer>();
        block = platform::Object::create("Block", doorObject);
        box = doorObject->addComponent<platform::BoxCollider>();
        box->setSize({1, 0.8f, 1});
        door = doorObject->addComponent<Kivo::CardDoor>();
        door->model = platform::Ref<platform::Transform>(&model->transform());
        door->block = platform::Ref<platform::Object>(block);
    }

    platform::Object* model = nullptr;
    platform::Object* block = nullptr;
    platform::BoxCollider* box = nullptr;
    Kivo::CardDoor* door = nullptr;
};

TEST_F(CardDoors, TheLeaderWithACardSinksTheDoorAndClearsTheWayWhileABabyWithoutOneChangesNothing) {
    door->boxCollider = platform::Ref<platform::BoxCollider>(box);
    door->onTriggerEnter(BodyOf(*babies[0]));
    // Waits longer than the card run below needs, about half a second plus at most 60 frames, so a
    // door that wrongly began to sink would have shown itself.
    world.run(1.5);
    EXPECT_TRUE(model->activeSelf()) << "no card, no door";

    squad->TakeOpenDoorCard(platform::Object::create("Card"));
    ASSERT_TRUE(babies[0]->HasCardOpenDoor());
    door->onTriggerEnter(BodyOf(*babies[0]));
    // Read before any frame passes: the card is spent on entering the trigger, not when the door
    // has finished sinking.
    EXPECT_FALSE(babies[0]->HasCardOpenDoor()) << "the card is used up";
    world.run(0.5);
    const float y = model->transform().position().y;
    EXPECT_TRUE(y < 0 && y > -0.8f) << "on its way down its 0.8: " << y;
    // Steps until the model is switched off, so the position is read right at the end of the
    // movement. The limit of 60 frames ends the loop if that never happens, and the next check
    // then fails.
    int frames = 0;
    while (model->activeSelf() && frames++ < 60) world.step();
    EXPECT_FALSE(model->activeSelf());
    // The door stands at y 0 and its box is 0.8 high, so the model comes to rest at -0.8, one full
    // door height down.
    EXPECT_NEAR(model->transform().position().y, -0.8f, 1e-4);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_FALSE(box->enabled());
}

TEST_F(CardDoors, ADoorWithoutItsColliderSinksByItsModelsHeightAndSaysSoOnce) {
    squad->TakeOpenDoorCard(platform::Object::create("Card"));
    door->onTriggerEnter(BodyOf(*babies[0]));
    world.run(1.1);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(block->activeSelf());
    // The door sinks over many frames, so a count of one also shows that the warning is not
    // repeated on each of them.
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "no box collider"), 1);
}

class VentTrip : public Passages {
protected:
    // The vents are activated once both ends are set, and one frame passes, so that they are
    // listening to the mouths before a test raises a trigger event.
    VentTrip() {
        platform::Object* ventsObject = platform::Object::create("Vents", &Level().object());
        ventsObject->setActive(false);
        mouthA = Mouth(ventsObject, "MouthA", {0, 0, -1});
        mouthB = Mouth(ventsObject, "MouthB", {1.5f, 0, 3});
        vents = ventsObject->addComponent<Kivo::Vents>();
        vents->pointA = platform::Ref<platform::Transform>(&mouthA->transform());
        vents->pointB = platform::Ref<platform::Transform>(&mouthB->transform());
        ventsObject->setActive(true);
        world.step();
    }

    // A mouth holds just the relay component, whose event the tests raise by hand with a baby's
    // collider instead of moving the baby there.
    static platform::Object* Mouth(platform::Object* vents, const char* name, Vec3 at) {
        platform::Object* mouth = platform::Object::create(name, vents);
        mouth->transform().setPosition(at);
        mouth->addComponent<Kivo::TriggerComponent>();
        return mouth;
    }

    platform::Object* mouthA = nullptr;
    platform::Object* mouthB = nullptr;
    Kivo::Vents* vents = nullptr;
};

TEST_F(VentTrip, ABabyKilledOnTheWayDropsOutAndTheOthersComeOutAndSteerAgain) {
    mouthA->getComponent<Kivo::TriggerComponent>()->TriggerEvent.raise(&BodyOf(*babies[0]));
    ASSERT_TRUE(squad->Teleporting);
    // Lets the trip get under way, so that the death falls between entering and coming out. A trip
    // that waited for all its babies to arrive would then never end.
    world.run(0.3);
    babies[1]->OnDead();
    world.run(5);
    EXPECT_FALSE(squad->Teleporting) << "steering comes back";
    EXPECT_FALSE(vents->Travelling());
    EXPECT_EQ(log.count(platform::LogSeverity::Info, "End Teleporting"), 1);
    // The dead baby at index 1 is left out. The survivors must stand at mouth B, x 1.5 and z 3,
    // with their agents switched on again and their state back to Idle.
    for (Baby* baby : {babies[0], babies[2]}) {
        const Vec3 at = baby->transform().position();
        EXPECT_NEAR(at.x, 1.5f, 1e-3);
        EXPECT_NEAR(at.z, 3, 1e-3);
        EXPECT_NEAR(at.y, 0, 1e-3) << "back at the squad's height";
        EXPECT_TRUE(baby->Agent()->enabled());
        EXPECT_EQ(baby->State(), State::Idle);
    }
}

// The refused entries come first, as a running trip would hide why they were turned away. The
// leader's two attempts at mouth A differ only in rotation, so its facing is what decides.
TEST_F(VentTrip, FollowersALeaderFacingAwayAndASecondEntryDuringATripStartNothing) {
    Kivo::TriggerComponent& relay = *mouthA->getComponent<Kivo::TriggerComponent>();
    relay.TriggerEvent.raise(&BodyOf(*babies[1]));
    EXPECT_FALSE(squad->Teleporting) << "a follower";
    babies[0]->transform().setRotation(platform::Quat::euler({0, 180, 0}));
    relay.TriggerEvent.raise(&BodyOf(*babies[0]));
    EXPECT_FALSE(squad->Teleporting) << "walking away from the mouth";

    babies[0]->transform().setRotation(platform::Quat::identity());
    relay.TriggerEvent.raise(&BodyOf(*babies[0]));
    ASSERT_TRUE(squad->Teleporting);
    // Entering at the far mouth while the trip is running must neither restart it nor queue
    // another, which would log a second ending.
    mouthB->getComponent<Kivo::TriggerComponent>()->TriggerEvent.raise(&BodyOf(*babies[0]));
    world.run(5);
    EXPECT_EQ(log.count(platform::LogSeverity::Info, "End Teleporting"), 1) << "one trip only";
}

using TeleportPad = Passages;

// The alias gives this test a suite name of its own while it uses the same fixture. Baby 1 is a
// follower: the vents ignore it as a trigger, but the pad takes it.
TEST_F(TeleportPad, ASquadBabyVanishesIntoThePadAndGrowsBackAtItsExitOnTheMesh) {
    platform::Object* exit = platform::Object::create("Exit", &Level().object());
    exit->transform().setPosition({1, 0, 3});
    auto* pad = platform::Object::create("TeleportIn", &Level().object())->addComponent<Kivo::TeleportIn>();
    pad->outPosTrans = platform::Ref<platform::Transform>(&exit->transform());
    Baby& baby = *babies[1];
    pad->onTriggerEnter(BodyOf(baby));
    // After one frame the agent is off, so it cannot hold the baby to the mesh while it is moved.
    // Once the baby is at the exit the agent is on again.
    world.step();
    EXPECT_FALSE(baby.Agent()->enabled()) << "off the mesh while it travels";
    world.run(0.2);
    EXPECT_EQ(baby.transform().position(), Vec3(1, 0, 3));
    EXPECT_NEAR(baby.transform().localScale().x, Kivo::TeleportIn::BabyScale, 1e-5);
    EXPECT_TRUE(baby.Agent()->enabled());
}

// The handler is called directly, and no frame passes between the hits, so the door must remember
// the first block at once to ignore the second.
TEST_F(Passages, AForceDoorHitByTwoBlocksIsPushedOnce) {
    platform::Object* wing = platform::Object::create("Wing", &Level().object());
    auto* body = wing->addComponent<platform::RigidBody>();
    auto* door = wing->addComponent<Kivo::ForceDoor>();
    door->forceDirection = {0, 0, 1};
    platform::Object* crate = platform::Object::create("Crate");
    crate->setTag("Block");
    platform::Object* ball = platform::Object::create("Ball");
    door->onCollisionEnter(platform::Collision(*ball->addComponent<platform::SphereCollider>(), nullptr, {}));
    EXPECT_FALSE(door->triggered) << "only a block pushes it";
    platform::Collider& hit = *crate->addComponent<platform::BoxCollider>();
    door->onCollisionEnter(platform::Collision(hit, nullptr, {}));
    door->onCollisionEnter(platform::Collision(hit, nullptr, {}));
    EXPECT_TRUE(door->triggered);
    // The test never assigns rib, so the door has to find the rigid body on its own object.
    EXPECT_EQ(door->rib.get(), body);
    EXPECT_EQ(log.count(platform::LogSeverity::Info, "Collision Door"), 1);
}

}  // namespace
