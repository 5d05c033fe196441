/*
 * Exercises the things in a level that hurt, break, slow or decorate: spikes, painted obstacles,
 * shattering pieces, star rows, the finishing ship and slowing puddles. Most tests build an object
 * inactive, wire its fields and then activate it, because the components act on those fields when
 * they wake. Time is then advanced with world.run or world.step and the result read from
 * transforms, velocities, colliders or materials. Trigger handlers are called directly, so those
 * tests need no moving bodies. The puddle tests run on a baby from a started level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Config.h"
#include "core/ExperimentManager.h"
#include "level/Baby.h"
#include "level/BusStar.h"
#include "level/FragmentExplosion.h"
#include "level/IDamage.h"
#include "level/Obstacle.h"
#include "level/Shatter.h"
#include "level/ShatterFixColor.h"
#include "level/Ship.h"
#include "level/SlowArea.h"
#include "level/SpikeDamage.h"
#include "level/SpikeTrap.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioWorld.h"
#include "platform/backend/null/NullAudioBackend.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shader.h"
#include "tests/core/CoreTest.h"
#include "tests/level/LevelTest.h"

namespace {

using platform::Object;
using platform::Vec3;

// An enemy stand-in with a lot of armour: it only dies to a hit of 1000 or more.
class Armoured : public platform::Behaviour, public Kivo::IDamage {
public:
    int GetHealth() override { return health; }
    // Each hit is recorded before the armour is considered, so a test can inspect weak hits too.
    // Health drops straight to 0 or not at all.
    int TakeDamage(Kivo::DamageInfo info) override {
        hits.push_back(info);
        if (info.Damage >= 1000) health = 0;
        return health;
    }
    platform::Transform* Attacker() override { return nullptr; }
    void SetAttacker(platform::Transform*) override {}
    bool Attacking() override { return false; }

    int health = 1;
    std::vector<Kivo::DamageInfo> hits;
};

class HazardsTest : public core_test::CoreTest {};

// The samples sit just before and after the moves: up by 0.25, still up at 2.15, down from 2.45 to
// 4.35 and up again at 4.65. From 0.25 to 4.65 is one whole cycle of 4.4 s.
TEST_F(HazardsTest, SpikesRiseStayLowerAndWaitForEverAndKillThroughAnyArmour) {
    Object* trap = Object::create("SpikeTrap");
    trap->setActive(false);
    Object* spike = Object::create("Spikes", trap);
    auto* cycle = trap->addComponent<Kivo::SpikeTrap>();
    cycle->spike = platform::Ref<platform::Transform>(&spike->transform());
    cycle->high = 0.5f;
    trap->setActive(true);
    struct Sample {
        double at;
        float height;
    };
    const Sample samples[] = {{0.25, 0.5f}, {2.15, 0.5f}, {2.45, 0.0f}, {4.35, 0.0f}, {4.65, 0.5f}};
    double now = 0.0;
    for (const Sample& s : samples) {
        // Sample times count from activation while run takes a duration, so only the difference is
        // run, such as 2.15 - 0.25 = 1.9.
        world.run(s.at - now);
        now = s.at;
        EXPECT_NEAR(spike->transform().position().y, s.height, 1e-3f) << "at " << s.at;
    }

    auto* points = Object::create("Points")->addComponent<Kivo::SpikeDamage>();
    Object* enemy = Object::create("Enemy");
    auto* victim = enemy->addComponent<Armoured>();
    points->onTriggerEnter(*enemy->addComponent<platform::BoxCollider>());
    ASSERT_EQ(victim->hits.size(), 1u);
    // The type is plain Normal, so it is the size of the damage that gets through the armour, at
    // 1000 or more.
    EXPECT_EQ(victim->hits[0].DamageType, Kivo::DamageType::Normal);
    EXPECT_EQ(victim->hits[0].Direction, Vec3::up());
    EXPECT_EQ(victim->health, 0);
    // The rock has no component that takes damage, so the handler must cope with finding none.
    points->onTriggerEnter(
        *Object::create("Rock")->addComponent<platform::BoxCollider>());  // nothing to hurt
}

TEST_F(HazardsTest, AnObstaclePaintsItsSlotsSharedWithInstancingAndAsOwnCopiesWithout) {
    const std::vector<platform::Color> colours{platform::Color::green(), platform::Color::yellow()};
    // Builds one obstacle and returns its renderer. The object stays inactive until colours and
    // mode are set, as painting happens on activation.
    const auto obstacle = [&](bool instancing) {
        Object* block = Object::create("Obstacle");
        block->setActive(false);
        auto* renderer = block->addComponent<platform::MeshRenderer>();
        auto* paint = block->addComponent<Kivo::Obstacle>();
        paint->colors = colours;
        paint->useInstancing = instancing;
        block->setActive(true);
        return renderer;
    };
    const auto shared = platform::Resources::loadShared<platform::Material>("Obstacle");
    ASSERT_TRUE(shared);
    const platform::MeshRenderer* instanced = obstacle(true);
    // The renderer began without materials; the obstacle gives it one slot for each colour.
    ASSERT_EQ(instanced->materialCount(), 2);
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(instanced->sharedMaterials()[static_cast<std::size_t>(slot)], shared);
        // With instancing each slot keeps the shared asset and its colour sits in a property
        // block, so painting one obstacle leaves the asset and the others alone.
        EXPECT_EQ(instanced->getPropertyBlock(slot).getColor("_Color"),
                  colours[static_cast<std::size_t>(slot)]);
    }
    const platform::MeshRenderer* plain = obstacle(false);
    ASSERT_EQ(plain->materialCount(), 2);
    // Without instancing the colour is written into the material itself, so two slots sharing one
    // copy would both end up with the last colour.
    EXPECT_NE(plain->sharedMaterials()[0], plain->sharedMaterials()[1]);
    EXPECT_EQ(plain->sharedMaterials()[1]->color(), colours[1]);

    // A breaking obstacle hands its colours to its pieces, inactive ones included.
    Object* whole = Object::create("Whole");
    whole->setActive(false);
    whole->addComponent<platform::MeshRenderer>();
    whole->addComponent<Kivo::Obstacle>()->colors = colours;
    whole->addComponent<Kivo::ShatterFixColor>();
    Object* piece = Object::create("Piece", whole);
    // The inactive piece has not painted itself, and its own list holds only white. Two slots and
    // the parent's colours at the end therefore come from the hand-over.
    piece->setActive(false);
    auto* pieceLook = piece->addComponent<platform::MeshRenderer>();
    piece->addComponent<Kivo::Obstacle>()->colors = {platform::Color::white()};
    whole->setActive(true);
    world.step();
    EXPECT_EQ(piece->getComponent<Kivo::Obstacle>()->Colors(), colours);
    EXPECT_EQ(pieceLook->materialCount(), 2);
}

TEST_F(HazardsTest, ShatteredPiecesFlyOutAndDownThenDropThroughTheGroundWithTheBreakingSound) {
    auto& audio = *platform::AudioWorld::current()->nullBackend();
    // Puts three small bodies 0.5 from the centre, on different sides, so that outwards means
    // another direction for each.
    const auto pieces = [](Object& parent) {
        std::vector<platform::RigidBody*> bodies;
        for (const Vec3 at : {Vec3{0.5f, 0.0f, 0.0f}, Vec3{-0.5f, 0.0f, 0.0f}, Vec3{0.0f, 0.0f, 0.5f}}) {
            Object* piece = Object::create("Piece", &parent);
            piece->transform().setLocalPosition(at);
            piece->addComponent<platform::BoxCollider>()->setSize(Vec3::one() * 0.1f);
            auto* body = piece->addComponent<platform::RigidBody>();
            // Without gravity the velocities come from the push alone, which makes the downward
            // part measurable.
            body->setUseGravity(false);
            bodies.push_back(body);
        }
        return bodies;
    };
    Object* broken = Object::create("Shatter");
    broken->transform().setPosition({0.0f, 5.0f, 0.0f});
    broken->setActive(false);
    const std::vector<platform::RigidBody*> thrown = pieces(*broken);
    broken->addComponent<Kivo::Shatter>();
    broken->setActive(true);

    Object* blown = Object::create("Fragments");
    // The second group stands 10 away, so the pieces of one do not run into the other.
    blown->transform().setPosition({10.0f, 5.0f, 0.0f});
    blown->setActive(false);
    const std::vector<platform::RigidBody*> fragments = pieces(*blown);
    auto* barrel = Object::create("Barrel")->addComponent<platform::BoxCollider>();
    // The ignored collider is set before activation, since the fragments are thrown when the
    // object wakes.
    blown->addComponent<Kivo::FragmentExplosion>()->ignoreCollider =
        platform::Ref<platform::Collider>(barrel);
    blown->setActive(true);
    world.step();
    world.step();

    // Three pieces were thrown and a second group burst too, yet the sound plays once.
    EXPECT_EQ(audio.startCount("shatter"), 1);
    // Gives the speed along the level direction from the centre to the body. Height is dropped
    // before normalising, so a downward push does not count. A body straight above the centre
    // would have no direction, which the chosen offsets avoid.
    const auto outwards = [](const platform::RigidBody& body, const Object& centre) {
        Vec3 away = body.transform().position() - centre.transform().position();
        away.y = 0.0f;
        return Vec3::dot(body.velocity(), away.normalized());
    };
    for (const platform::RigidBody* body : thrown) {
        // The factor 0.9 leaves room for speed lost since the push: 1.8 is enough here and 4.5 for
        // the fragments.
        EXPECT_GE(outwards(*body, *broken), 2.0f * 0.9f) << "at least minForce outwards";
        EXPECT_LT(body->velocity().y, -1.0f) << "and 2 down";
    }
    for (const platform::RigidBody* body : fragments) {
        EXPECT_GE(outwards(*body, *blown), 5.0f * 0.9f);
        EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f) << "no down push";
        EXPECT_TRUE(
            platform::Physics::isCollisionIgnored(*body->getComponent<platform::Collider>(), *barrel));
    }
    // Two steps and 2.8 s have passed here, and 2.3 s more before the next check. The colliders
    // must go off in between, after which the ground no longer holds the pieces.
    world.run(2.8);
    for (const platform::RigidBody* body : thrown)
        EXPECT_TRUE(body->getComponent<platform::Collider>()->enabled());
    world.run(2.3);
    for (const platform::RigidBody* body : thrown)
        EXPECT_FALSE(body->getComponent<platform::Collider>()->enabled());
    for (const platform::RigidBody* body : fragments)
        EXPECT_FALSE(body->getComponent<platform::Collider>()->enabled());
}

TEST_F(HazardsTest, OnlyAStarOfTheRowShows) {
    Object* row = Object::create("BusStar");
    row->setActive(false);
    auto* stars = row->addComponent<Kivo::BusStar>();
    for (int i = 0; i < 3; ++i) stars->stars.emplace_back(Object::create("Star", row));
    row->setActive(true);
    // -1 and 3 lie just outside the row of three and must do no harm; the valid 1 comes last, so
    // it decides what shows.
    for (const int index : {-1, 3, 1}) stars->ShowStar(index);
    EXPECT_FALSE(stars->stars[0]->activeSelf());
    EXPECT_TRUE(stars->stars[1]->activeSelf());
    EXPECT_FALSE(stars->stars[2]->activeSelf());
}

TEST_F(HazardsTest, TheNewShipsVariantShowsAndFliesTheSecondModel) {
    Kivo::ExperimentManager& experiment = Kivo::Config::Instance()->ExperiementManager();
    // Moves on to the next experiment until the wanted one is current. The loop is limited by the
    // number of experiments, so a missing one ends in the failed assertion below and not in an
    // endless loop.
    for (int i = 0; i < experiment.TestCount() && experiment.ABTest() != Kivo::AB::NewShips; ++i)
        experiment.NextTestIndex();
    ASSERT_EQ(experiment.ABTest(), Kivo::AB::NewShips);
    Object* finish = Object::create("Ship");
    finish->setActive(false);
    auto* ship = finish->addComponent<Kivo::Ship>();
    Object* first = Object::create("ModelA", finish);
    Object* second = Object::create("ModelB", finish);
    // The second model starts hidden, so its showing after activation is the variant's doing.
    second->setActive(false);
    ship->shipAnimator = platform::Ref<platform::Animator>(first->addComponent<platform::Animator>());
    ship->shipAnimator2 = platform::Ref<platform::Animator>(second->addComponent<platform::Animator>());
    Object* smoke = Object::create("Smoke", second);
    smoke->setActive(false);
    auto* puff = smoke->addComponent<platform::ParticleSystem>();
    // The effect must not start by itself, or smoke before the flight would go unnoticed.
    puff->playOnAwake = false;
    finish->setActive(true);

    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(ship->ShownAnimator(), ship->shipAnimator2.get());
    // The test never assigns smokeFx, so the ship has to find the effect below the model it shows,
    // even though that object is inactive.
    EXPECT_EQ(ship->smokeFx.get(), puff);
    ship->Fly();
    // Smoke comes first; after 2.75 s in all the climb to 10 is over and the animator is off.
    world.run(0.35);
    EXPECT_TRUE(smoke->activeSelf());
    world.run(2.4);
    EXPECT_FALSE(ship->shipAnimator2->enabled());
    EXPECT_NEAR(second->transform().localPosition().y, 10.0f, 1e-3f);
    // The hidden model stays at 0, so only the shown one is flown.
    EXPECT_NEAR(first->transform().localPosition().y, 0.0f, 1e-6f);
}

// A squad baby of the squad level wading into a slowing puddle.
class SlowAreaTest : public level_test::LevelTest {
protected:
    // Sets up in the constructor, so the baby, its agent and the puddle are ready when the test
    // body starts.
    SlowAreaTest() {
        StartLevel(1);
        baby = Squad().front();
        // The tests measure agent speed, so a baby without an agent is given one.
        if (!baby->Agent())
            baby->agent =
                platform::Ref<platform::NavAgent>(baby->object().addComponent<platform::NavAgent>());
        babyCollider = baby->object().addComponent<platform::SphereCollider>();
        Object* disc = Object::create("Puddle");
        disc->setActive(false);
        look = disc->addComponent<platform::MeshRenderer>();
        // The puddle gets a material created for this test, so fading it does not touch a material
        // used elsewhere.
        look->setSharedMaterials({platform::Material::create(platform::Shader::find("unlit_transparent"))});
        puddle = disc->addComponent<Kivo::SlowArea>();
        puddle->render = platform::Ref<platform::Renderer>(look);
        disc->setActive(true);
    }
    float Speed() const { return baby->Agent()->speed(); }

    Kivo::Baby* baby = nullptr;
    platform::SphereCollider* babyCollider = nullptr;
    platform::MeshRenderer* look = nullptr;
    Kivo::SlowArea* puddle = nullptr;
};

TEST_F(SlowAreaTest, ABabyWadesAtHalfSpeedUntilItLeavesOrGoesAndThePuddleFadesAfterThreeAndAHalfSeconds) {
    const float full = baby->RunSpeed();
    // Entering is reported by the stay handler, which halves the speed; leaving restores it in
    // full.
    puddle->onTriggerStay(*babyCollider);
    EXPECT_FLOAT_EQ(Speed(), full * 0.5f);
    puddle->onTriggerExit(*babyCollider);
    EXPECT_FLOAT_EQ(Speed(), full);

    puddle->onTriggerStay(*babyCollider);
    // No exit is reported for a baby that goes inactive, so the puddle has to notice during the
    // step and give the speed back itself.
    baby->object().setActive(false);
    world.step();
    EXPECT_FLOAT_EQ(Speed(), full) << "a baby that went away inside";
    baby->object().setActive(true);

    puddle->onTriggerStay(*babyCollider);
    // With the earlier step, 3.4 s falls just short of the 3.5 s life and another 0.2 s goes past
    // it.
    world.run(3.4);
    EXPECT_TRUE(puddle->object().activeSelf());
    world.run(0.2);
    EXPECT_FALSE(puddle->object().activeSelf());
    // The fade ends at alpha 0, so the puddle does not vanish with a jump when its object goes
    // off.
    EXPECT_NEAR(look->material()->color().a, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Speed(), full) << "the puddle going frees whoever stood in it";
}

}  // namespace
