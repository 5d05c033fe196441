/*
 * Checks three small moving creatures and props: a frog that leaps into the water, a chicken that
 * runs a path dropping gems, and a piece of debris that drifts. The frog and chicken are built in
 * code under an inactive root, wired to their parts, and only then activated. Their tests start
 * them by calling the trigger handler directly with a tagged collider, then run the world in short
 * stretches and check what has happened between the delays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/Frog.h"
#include "combat/GalaxyMeat.h"
#include "combat/GemChicken.h"
#include "level/GamePath.h"
#include "level/MovePath.h"
#include "platform/anim/Animator.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Search.h"
#include "tests/core/CoreTest.h"

namespace {

using platform::Vec3;

class Critters : public core_test::CoreTest {
protected:
    // Makes a bare object with the given tag and a sphere collider, which is enough for the
    // trigger handlers, as they are handed the collider. The new object stays in the scene after
    // the call.
    platform::Collider& Toucher(const char* tag) {
        platform::Object* o = platform::Object::create(tag);
        o->setTag(tag);
        return *o->addComponent<platform::SphereCollider>();
    }
};

// A frog on its float at the origin, its landing spot 1.2 to the east on the water.
class FrogTest : public Critters {
protected:
    FrogTest() {
        platform::Object* o = platform::Object::create("Frog");
        // Stays inactive until every reference below is set, so the frog finds its model, landing
        // spot and effects in place when it wakes.
        o->setActive(false);
        trigger = o->addComponent<platform::SphereCollider>();
        trigger->setTrigger(true);
        platform::Object* pad = platform::Object::create("Float", o);
        model = platform::Object::create("Model", o);
        // Slightly raised above the root, which lies at water height; the splash is later expected
        // at height 0.
        model->transform().setLocalPosition({0, 0.04f, 0});
        platform::Object* spot = platform::Object::create("JumpSpot", o);
        spot->transform().setLocalPosition({1.2f, 0, 0});
        ripple = platform::Object::create("Ripple", o);
        splash = platform::Object::create("WaterFx", o);
        frog = o->addComponent<Kivo::Frog>();
        frog->model = platform::Ref<platform::Transform>(&model->transform());
        frog->jumpTransform = platform::Ref<platform::Transform>(&spot->transform());
        frog->animator = platform::Ref<platform::Animator>(model->addComponent<platform::Animator>());
        frog->beoAnimator = platform::Ref<platform::Animator>(pad->addComponent<platform::Animator>());
        frog->triggerCollider = platform::Ref<platform::Collider>(trigger);
        frog->ripple = platform::Ref<platform::Transform>(&ripple->transform());
        frog->waterFX = platform::Ref<platform::Transform>(&splash->transform());
        o->setActive(true);
    }

    Kivo::Frog* frog = nullptr;
    platform::SphereCollider* trigger = nullptr;
    platform::Object* model = nullptr;
    platform::Object* ripple = nullptr;
    platform::Object* splash = nullptr;
};

TEST_F(FrogTest, WaitsFacingTheWaterThenLeapsOnceAtTheFirstBabyWithItsRippleAndLaterItsSplash) {
    EXPECT_GT(model->transform().forward().x, 0.99f) << "faces its landing spot";
    EXPECT_FALSE(ripple->activeSelf());
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_FALSE(frog->animator->enabled());

    // A touch by anything not tagged as a baby must leave the trigger armed, or the real touch on
    // the next line would find the leap already used up.
    frog->onTriggerEnter(Toucher("Enemy"));
    EXPECT_FALSE(ripple->activeSelf()) << "only a baby startles it";
    frog->onTriggerEnter(Toucher("Baby"));
    EXPECT_TRUE(ripple->activeSelf());
    EXPECT_FALSE(trigger->enabled()) << "it leaps once";
    EXPECT_TRUE(frog->animator->enabled());

    world.run(0.15);
    EXPECT_NEAR(model->transform().position().x, 0.0f, 1e-4f) << "the leap waits 0.2 s";
    // Now at 0.95 s. With the 0.2 s wait and a leap of about 1 s, the splash is due near 0.2 + 0.8
    // = 1.0 s, so it is still hidden here and showing at 1.05 s.
    world.run(0.8);
    EXPECT_FALSE(splash->activeSelf()) << "the splash comes at 0.8 of the leap, after its delay";
    world.run(0.1);
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_FLOAT_EQ(splash->transform().position().y, 0.0f);
    // At 0.8 of the way to a spot 1.2 away the frog is near x = 0.96; the tolerance of 0.1 allows
    // for the size of a frame.
    EXPECT_NEAR(splash->transform().position().x, 0.8f * 1.2f, 0.1f) << "under the frog as it reaches the water";
    // Brings the clock to 1.35 s, past the end of the leap near 1.2 s.
    world.run(0.3);
    EXPECT_FALSE(model->activeSelf()) << "gone into the water";
    EXPECT_NEAR(model->transform().position().x, 1.2f, 1e-3f);
}

// A chicken at the origin whose path runs 1 north at the mover's speed of 0.5, dropping gems beside it.
class GemChickenTest : public Critters {
protected:
    GemChickenTest() {
        // Created detached, so it is not part of the scene and Gems() counts only the dropped
        // copies. It keeps its position at x = 0, which would fail the check on landed gems if it
        // were found.
        gem = platform::Object::createDetached("Gem");
        gem->setTag("Gem");
        gem->transform().setLocalScale({0.3f, 0.3f, 0.3f});
        platform::Object* o = platform::Object::create("Chicken");
        o->setActive(false);
        auto* trigger = o->addComponent<platform::SphereCollider>();
        trigger->setTrigger(true);
        // One point is enough for a path of two positions, because the chicken's own place becomes
        // the first.
        o->addComponent<Kivo::GamePath>()->editor_points = {{0, 0, 1}};
        mover = o->addComponent<Kivo::MovePath>();
        model = platform::Object::create("Model", o);
        model->transform().setLocalScale({0.5f, 0.5f, 0.5f});
        model->addComponent<platform::Animator>();
        platform::Object* spot = platform::Object::create("GemSpot", o);
        spot->transform().setLocalPosition({0.5f, 0, 0});
        chicken = o->addComponent<Kivo::GemChicken>();
        chicken->gemTemplate = gem->ref();
        chicken->gemDestinalTransform = platform::Ref<platform::Transform>(&spot->transform());
        chicken->model = platform::Ref<platform::Transform>(&model->transform());
        const platform::Ref<Kivo::GemChicken> self(chicken);
        // The chicken learns that its path has ended through this listener; the mover does not
        // know the chicken.
        mover->OnComplete.addListener([self] { self->OnMoveComplete(); });
        o->setActive(true);
    }
    static int Gems() { return static_cast<int>(platform::findWithTag("Gem").size()); }

    platform::Object* gem = nullptr;
    platform::Object* model = nullptr;
    Kivo::MovePath* mover = nullptr;
    Kivo::GemChicken* chicken = nullptr;
};

TEST_F(GemChickenTest, RunsItsPathOnceDroppingGemsThatStayAfterItHasFlownOff) {
    // The model's scale is taken to 0 on waking and grows back to its original 0.5 after the
    // touch, so that scale has to be set before activation.
    EXPECT_FLOAT_EQ(model->transform().localScale().x, 0.0f) << "hidden until a baby comes";
    ASSERT_EQ(mover->positions.size(), 2u);
    EXPECT_NEAR(mover->positions[1].z, 1.0f, 1e-5f);

    chicken->onTriggerEnter(Toucher("Baby"));
    // A second touch must not start another run: the analytics event is counted once and the
    // trigger is off afterwards.
    chicken->onTriggerEnter(Toucher("Baby"));
    const std::vector<std::string> events = analytics.names();
    EXPECT_EQ(std::count(events.begin(), events.end(), "level_1_enviroment_chickengem"), 1);
    EXPECT_FALSE(chicken->getComponent<platform::Collider>()->enabled());
    world.run(0.35);
    EXPECT_FLOAT_EQ(model->transform().localScale().x, 0.5f);
    world.run(0.9);
    // At 1.25 s the mover still waits and at 1.45 s it runs, so the start lies between the two. A
    // path of 1 at speed 0.5 takes 2 s and is over by 3.45 s at the latest, before the check at
    // 3.65 s.
    EXPECT_FALSE(mover->Playing()) << "it waits a second before it runs";
    world.run(0.2);
    EXPECT_TRUE(mover->Playing());

    world.run(2.2);  // the path takes 2 s
    EXPECT_FALSE(mover->Playing());
    const int dropped = Gems();
    EXPECT_GE(dropped, 3);
    EXPECT_LE(dropped, 4);
    // Long enough for a dropper that had not stopped to add more gems, and for the chicken to
    // finish flying off and switch itself off.
    world.run(7.0);
    EXPECT_EQ(Gems(), dropped) << "no gem after the end of the path";
    EXPECT_FALSE(chicken->object().activeSelf()) << "flown off";
    for (const platform::Object* left : platform::findWithTag("Gem")) {
        // The path runs along z, so the gem spot 0.5 to the side keeps the same x for every drop.
        EXPECT_NEAR(left->transform().position().x, 0.5f, 1e-4f) << "landed beside the path";
        EXPECT_FLOAT_EQ(left->transform().position().y, 0.0f);
        EXPECT_FLOAT_EQ(left->transform().localScale().x, 0.3f);
    }
}

TEST_F(Critters, SpaceDebrisDriftsAtItsVelocityAndTumbles) {
    platform::Object* o = platform::Object::create("Debris");
    auto* body = o->addComponent<platform::RigidBody>();
    // Without this, falling would add to the velocity; the body is given none by the test, so what
    // is measured comes from the debris component.
    body->setUseGravity(false);
    auto* debris = o->addComponent<Kivo::GalaxyMeat>();
    debris->velocity = {0.2f, 0, -0.1f};
    debris->rib = platform::Ref<platform::RigidBody>(body);
    world.step();
    EXPECT_NEAR(body->velocity().x, 0.2f, 1e-4f);
    EXPECT_NEAR(body->velocity().z, -0.1f, 1e-4f);
    // Only some spin is asked for, as no axis or speed is set here.
    EXPECT_GT(body->angularVelocity().magnitude(), 0.0f);
}

}  // namespace
