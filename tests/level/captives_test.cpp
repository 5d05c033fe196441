// Captives and the jump pad on the squad's test level: a captive group freed by a squad baby, and the
// whole squad leaping over from a pad.
#include <gtest/gtest.h>

#include <vector>

#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/JumpDirection.h"
#include "level/Level.h"
#include "level/Prison.h"
#include "level/WhiteBabies.h"
#include "platform/event/Handler.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::Baby;
using State = Baby::BabyState;
using platform::Vec3;

// A body the triggers can tell apart: on the squad's layer, as the baby template has it.
platform::Collider& BodyOf(Baby& baby) {
    // The layer is set again on every call, while the collider is added just once, so the same
    // baby can touch a trigger repeatedly with one body.
    baby.object().setLayer(Kivo::WhiteBabies::SquadLayer);
    if (auto* body = baby.getComponent<platform::CapsuleCollider>()) return *body;
    return *baby.object().addComponent<platform::CapsuleCollider>();
}

class Captives : public level_test::LevelTest {
protected:
    Captives() {
        StartLevel(1);
        babies = Squad();
        // The level's two captives move into a group with a cage, in reverse, so hierarchy order shows.
        platform::Object* group = platform::Object::create("CaptiveGroup", &Level().object());
        // The group is built switched off and activated last, so its components wake with the
        // captives, the cage, the help sign and the trigger already in place.
        group->setActive(false);
        cage = platform::Object::create("Prison", group)->addComponent<Kivo::Prison>();
        bar = platform::Object::create("Bar", &cage->object())->addComponent<platform::RigidBody>();
        // Kinematic while the cage is whole; a bar released to physics is how the tests recognise
        // the burst.
        bar->setKinematic(true);
        for (const auto& baby : Level().Babies())
            if (baby->isWhite) captives.insert(captives.begin(), baby.get());
        // Attached in the reversed order of the vector, so captives[0] is also the group's first
        // child and a join in the level's order would be noticed.
        for (Baby* captive : captives) captive->transform().setParent(&group->transform());
        base = platform::Object::create("Base", &cage->object());
        cage->baseObject = platform::Ref<platform::Object>(base);
        help = platform::Object::create("Help", group);
        whiteBabies = group->addComponent<Kivo::WhiteBabies>();
        whiteBabies->helpGo = platform::Ref<platform::Object>(help);
        group->addComponent<platform::BoxCollider>()->setTrigger(true);
        group->setActive(true);
        rescued = Kivo::WhiteBabies::OnBabyRescure.subscribe(platform::Handler<>([this] { ++rescues; }));
        // Reads and drops the events from starting the level, so that the tests see just those of
        // the rescue.
        Events();
    }

    std::vector<Baby*> babies;
    std::vector<Baby*> captives;  // in the group's order
    Kivo::Prison* cage = nullptr;
    platform::RigidBody* bar = nullptr;
    platform::Object* help = nullptr;
    platform::Object* base = nullptr;
    Kivo::WhiteBabies* whiteBabies = nullptr;
    int rescues = 0;
    // Declared after rescues, so it is destroyed first and its handler cannot outlive the counter.
    platform::Subscription rescued;
};

TEST_F(Captives, ASquadBabyFreesTheGroupAndTheCaptivesJoinRunningInTheGroupsOrder) {
    ASSERT_EQ(captives.size(), 2u);
    // The trigger is called directly, so no physics step is involved. The second baby is used
    // because any member of the squad may free the group, not just the first.
    whiteBabies->onTriggerEnter(BodyOf(*babies[1]));

    // Three squad babies plus two captives make five; the newcomers go to the end, at 3 and 4.
    const auto& members = squad->Babies();
    ASSERT_EQ(members.size(), 5u);
    EXPECT_EQ(members[3].get(), captives[0]);
    EXPECT_EQ(members[4].get(), captives[1]);
    for (Baby* captive : captives) {
        EXPECT_FALSE(captive->IsWhite());
        EXPECT_EQ(captive->State(), State::Running);
        EXPECT_EQ(captive->transform().parent(), &Level().object().transform()) << "under the field's root";
    }
    EXPECT_EQ(gameplay->RecuseBabyNumber(), 2);
    EXPECT_FALSE(whiteBabies->add);
    EXPECT_FALSE(whiteBabies->getComponent<platform::BoxCollider>()->enabled());
    EXPECT_FALSE(help->activeSelf());
    EXPECT_FALSE(bar->isKinematic()) << "the cage burst";
    EXPECT_EQ(Events(), std::vector<std::string>{"level_1_save_mate"});
    EXPECT_EQ(rescues, 1);
    // Checked at 1.4 s and 1.6 s, on either side of the 1.5 s the base takes to sink.
    world.run(1.4);
    EXPECT_TRUE(base->activeSelf()) << "the cage's base still sinks";
    EXPECT_LT(base->transform().localPosition().y, 0);
    world.run(0.2);
    EXPECT_FALSE(base->activeSelf()) << "and is gone 1.5 s after the burst";
}

TEST_F(Captives, AnotherCaptiveASecondTouchOrAnythingOffTheSquadsLayerFreesNobodyMore) {
    Baby& outsider = *babies[2];
    platform::Collider& outsiderBody = BodyOf(outsider);
    // The layer is changed after BodyOf, which would otherwise put the baby back on the squad's
    // layer.
    outsider.object().setLayer(0);
    whiteBabies->onTriggerEnter(outsiderBody);
    // This body is on the squad's layer but belongs to a captive, so the layer alone must not be
    // enough to free the group.
    whiteBabies->onTriggerEnter(BodyOf(*captives[0]));
    EXPECT_TRUE(whiteBabies->add);
    EXPECT_EQ(squad->Babies().size(), 3u);

    whiteBabies->onTriggerEnter(BodyOf(*babies[0]));
    // The group is already free, so the second touch must add nobody: five members, one rescue and
    // one event.
    whiteBabies->onTriggerEnter(BodyOf(*babies[0]));
    EXPECT_EQ(squad->Babies().size(), 5u);
    EXPECT_EQ(rescues, 1);
    EXPECT_EQ(Events().size(), 1u);
}

class JumpPad : public level_test::LevelTest {
protected:
    // The squad is taken from behind the pad at z = -1 to the landing at z = 1. The babies get
    // agents because the jump has to give them back enabled after the landing.
    JumpPad() {
        StartLevel(1);
        babies = Squad();
        platform::Object* padObject = platform::Object::create("Pad", &Level().object());
        padObject->transform().setPosition({0, 0, -1});
        platform::Object* landing = platform::Object::create("Landing", &Level().object());
        landing->transform().setPosition({0, 0, 1});
        pad = padObject->addComponent<Kivo::JumpDirection>();
        pad->endTransform = platform::Ref<platform::Transform>(&landing->transform());
        for (Baby* baby : babies)
            baby->agent =
                platform::Ref<platform::NavAgent>(baby->object().addComponent<platform::NavAgent>());
    }

    std::vector<Baby*> babies;
    Kivo::JumpDirection* pad = nullptr;
};

TEST_F(JumpPad, TheSquadLeaps0Point2SecondsApartAndABabyKilledInTheAirStaysDown) {
    pad->onTriggerEnter(BodyOf(*babies[0]));
    // The whole squad enters Jump at the touch, even the babies whose own leap starts later.
    for (Baby* baby : babies) EXPECT_EQ(baby->State(), State::Jump);
    // With starts 0.2 s apart the third baby leaves at 0.4 s, so at 0.9 s it is still in the air
    // when it is killed.
    world.run(0.9);
    babies[2]->OnDead();
    pad->onTriggerEnter(BodyOf(*babies[1]));  // someone is still in the air: nothing starts again
    // Long enough for the others to land. Were the second touch to start another jump, they could
    // be caught out of Idle or away from the landing.
    world.run(3);
    for (Baby* baby : {babies[0], babies[1]}) {
        EXPECT_EQ(baby->State(), State::Idle);
        EXPECT_TRUE(baby->Agent()->enabled());
        EXPECT_NEAR(baby->transform().position().z, 1, 1e-3);
    }
    // The end of the jump must pass over a baby that died meanwhile, or it would stand up again in
    // Idle.
    EXPECT_EQ(babies[2]->State(), State::Dead);
    EXPECT_FALSE(babies[2]->Agent()->enabled()) << "a dead baby is not put back on the mesh";
}

TEST_F(JumpPad, TheJumpsStartOneAfterAnother) {
    pad->onTriggerEnter(BodyOf(*babies[0]));
    // Shorter than the 0.2 s between two starts, so the first baby has moved while the third is
    // still at its starting place, z = -1.5.
    world.run(0.1);
    // The first baby is on its way to the pad's centre; the last has not started.
    EXPECT_NE(babies[0]->transform().position(), Vec3(0, 0, -1.5f));
    EXPECT_NEAR(babies[2]->transform().position().z, -1.5f, 1e-4);
}

}  // namespace
