/*
 * Checks what kicked props and gas clouds do on contact by calling their collision and trigger
 * handlers directly with colliders made for the purpose, so no test waits for bodies to meet. The
 * prop tests take a baby from a loaded level, build a prop with MakeProp and look at whether it
 * broke, swapped its model or was pushed. The fixture's pointers describe the prop built last, so
 * each round destroys its prop before making another. The gas tests count the grass cells around a
 * cloud by walking the field's block tree, then check the guards' health, the slow motion and the
 * logged events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "combat/Boom.h"
#include "combat/ForceScale.h"
#include "combat/RedMan.h"
#include "core/AssetManager.h"
#include "level/Baby.h"
#include "level/BabyKick.h"
#include "level/Field.h"
#include "level/GrassBlock.h"
#include "level/GrassUnit.h"
#include "level/HitEnemyCollider.h"
#include "level/Level.h"
#include "level/Shatter.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/time/Time.h"
#include "tests/level/LevelTest.h"

namespace {

using platform::Vec3;

constexpr int kMeadowLevel = 4;     // a grass field and one baby
constexpr int kTwoGuardsLevel = 6;  // two guards of one hit each

// A prop on a dynamic body without gravity, away from the squad; with pieces it has a Shatter child of
// two, and a vase-like one keeps its broken model.
class KickProps : public level_test::LevelTest {
protected:
    void SetUp() override {
        StartLevel(kMeadowLevel);
        baby = Squad().front();
        babyCollider = baby->getComponent<platform::Collider>();
        // The handlers need a collider that belongs to the baby's object, so one is added when the
        // level's baby has none.
        if (!babyCollider) babyCollider = baby->object().addComponent<platform::CapsuleCollider>();
    }

    // The Shatter child, body, collider and both models are made first and BabyKick is added last,
    // so it joins a finished prop. Without pieces the shatter member is left as it was, so a
    // caller that builds several props has to clear it itself.
    Kivo::BabyKick& MakeProp(bool withPieces, bool keepsBrokenModel = false) {
        platform::Object* o = platform::Object::create("Prop");
        o->transform().setPosition({0, 3, 8});
        body = o->addComponent<platform::RigidBody>();
        // Without gravity the prop stays at its height and picks up no speed of its own, so a
        // velocity measured later comes from the kick.
        body->setUseGravity(false);
        collider = o->addComponent<platform::BoxCollider>();
        if (withPieces) {
            platform::Object* pieces = platform::Object::create("Shatter", o);
            // The pieces stay off while the prop is whole; Broken takes their being active as half
            // of its proof.
            pieces->setActive(false);
            for (const char* name : {"Piece0", "Piece1"}) {
                platform::Object* piece = platform::Object::create(name, pieces);
                piece->addComponent<platform::RigidBody>()->setUseGravity(false);
                piece->addComponent<platform::BoxCollider>();
            }
            pieces->addComponent<Kivo::Shatter>();
            shatter = pieces;
        }
        before = platform::Object::create("Before", o);
        after = platform::Object::create("After", o);
        after->setActive(false);
        auto* kick = o->addComponent<Kivo::BabyKick>();
        kick->shattedModel = keepsBrokenModel;
        kick->beforeModel = before->ref();
        kick->afterModel = after->ref();
        return *kick;
    }

    // A collider on an object of its own, dressed by `dress` (a tag, a blast, a moving body).
    platform::Collider& Hitter(const std::function<void(platform::Object&)>& dress) {
        platform::Object* o = platform::Object::create("Hitter");
        o->transform().setPosition({0, 3, 7});
        auto* sphere = o->addComponent<platform::SphereCollider>();
        sphere->setTrigger(true);
        // Runs last, so it can add to an object that already has its place and its trigger
        // collider.
        if (dress) dress(*o);
        return *sphere;
    }

    // Needs both signs, the pieces shown and the whole prop's collider off. A null shatter,
    // meaning a prop without pieces, counts as not broken.
    bool Broken() const { return shatter && shatter->activeSelf() && !collider->enabled(); }

    Kivo::Baby* baby = nullptr;
    platform::Collider* babyCollider = nullptr;
    // From here down the pointers lead into the prop MakeProp built last and must not be used once
    // that prop is destroyed.
    platform::RigidBody* body = nullptr;
    platform::BoxCollider* collider = nullptr;
    platform::Object* shatter = nullptr;
    platform::Object* before = nullptr;
    platform::Object* after = nullptr;
};

struct Hit {
    const char* what;
    std::function<void(platform::Object&)> dress;
    bool trigger;  // a trigger contact, else a collision
    bool breaks;   // a prop with pieces breaks (one without never does)
};

void Tagged(platform::Object& o, const char* tag) { o.setTag(tag); }

// Moves along +z, from the hitter at z 7 towards the prop at z 8. The two speeds in the table,
// 0.06 and 0.04, lie on either side of the speed from which a body breaks a prop.
void Thrown(platform::Object& o, float speed) {
    auto* rock = o.addComponent<platform::RigidBody>();
    rock->setUseGravity(false);
    rock->setVelocity({0, 0, speed});
}

class KickPropHits : public KickProps, public testing::WithParamInterface<Hit> {};

TEST_P(KickPropHits, BreakOnlyAPropWithPiecesWhichLeavesItsPiecesInTheLevel) {
    const Hit& hit = GetParam();
    for (const bool withPieces : {true, false}) {
        // Clears the pieces of the previous round, or Broken would judge a prop without pieces by
        // them.
        shatter = nullptr;
        Kivo::BabyKick& prop = MakeProp(withPieces);
        platform::Collider& other = Hitter(hit.dress);
        if (hit.trigger) {
            prop.onTriggerEnter(other);
        } else {
            prop.onCollisionEnter(platform::Collision(other, other.attachedRigidBody(), {}));
        }
        const bool breaks = withPieces && hit.breaks;
        EXPECT_EQ(Broken(), breaks) << hit.what << (withPieces ? " on a prop with pieces" : " without");
        EXPECT_EQ(prop.object().activeSelf(), !breaks) << hit.what;
        if (breaks) {
            // The broken prop is switched off as a whole, so pieces still under it would disappear
            // with it; they have to move to the gameplay object.
            EXPECT_EQ(shatter->transform().parent(), &gameplay->transform()) << "the pieces stay behind";
        }
        // Pieces that were set free are no longer children of the prop and stay in the level for
        // the following rounds.
        platform::destroy(&prop.object());
    }
}

// Bullets, bombs, gas and moving bodies arrive as triggers; blasts, corpses and boxes as
// collisions. The pebble and the box are the two that must leave even a prop with pieces whole.
INSTANTIATE_TEST_SUITE_P(
    Hits, KickPropHits,
    testing::Values(Hit{"a boss's bullet", [](platform::Object& o) { Tagged(o, "BossBullet"); }, true, true},
                    Hit{"a bomb", [](platform::Object& o) { o.addComponent<Kivo::Boom>(); }, true, true},
                    Hit{"a gas cloud", [](platform::Object& o) { o.addComponent<Kivo::HitEnemyCollider>(); }, true,
                        true},
                    Hit{"a thrown rock", [](platform::Object& o) { Thrown(o, 0.06f); }, true, true},
                    Hit{"a rolling pebble", [](platform::Object& o) { Thrown(o, 0.04f); }, true, false},
                    Hit{"a blast's push", [](platform::Object& o) { Tagged(o, "ForceBomb"); }, false, true},
                    Hit{"a guard's corpse", [](platform::Object& o) { Tagged(o, "RedmanDead"); }, false, true},
                    Hit{"a box", [](platform::Object& o) { Tagged(o, "Block"); }, false, false}));

TEST_F(KickProps, ABabyBreaksAPropWithPiecesAndAVaseKeepsStandingAsItsBrokenModel) {
    for (const bool vase : {false, true}) {
        shatter = nullptr;
        Kivo::BabyKick& prop = MakeProp(true, vase);
        // The collision carries no rigid body, so the prop has to recognise the baby from the
        // collider alone.
        prop.onCollisionEnter(platform::Collision(*babyCollider, nullptr, {}));
        EXPECT_TRUE(Broken());
        EXPECT_EQ(prop.object().activeSelf(), vase);
        // activeSelf is the model's own flag, so on an ordinary prop it stays true although the
        // prop above it is switched off. On a vase the two models trade places and the prop stays
        // on.
        EXPECT_EQ(before->activeSelf(), !vase);
        EXPECT_EQ(after->activeSelf(), vase);
        platform::destroy(&prop.object());
    }
}

TEST_F(KickProps, ABabyPushesAPropWithoutPiecesAlongItsForwardScaledByItsForceScale) {
    struct Case {
        bool marked;
        float speed;  // an impulse of 6 (times the scale) on a body of mass 1
    };
    // A yaw of 90 degrees turns the baby's forward from +z to +x, so the push must show in the x
    // velocity and leave z near zero.
    baby->transform().setEulerAngles({0, 90, 0});
    // The unmarked case has to come first, because a ForceScale once added stays on the baby. The
    // expected speeds are 6 / 1 = 6 and 6 x 0.4 = 2.4.
    for (const Case& c : {Case{false, 6.0f}, Case{true, 6.0f * 0.4f}}) {
        if (c.marked && !baby->getComponent<Kivo::ForceScale>()) baby->object().addComponent<Kivo::ForceScale>();
        Kivo::BabyKick& prop = MakeProp(false);
        prop.onCollisionEnter(platform::Collision(*babyCollider, nullptr, {}));
        // The velocity is read after one physics step, by which time the impulse has acted on the
        // body.
        world.step();
        EXPECT_NEAR(body->velocity().x, c.speed, 0.05f) << (c.marked ? "with ForceScale" : "without");
        EXPECT_NEAR(body->velocity().z, 0.0f, 0.05f);
        EXPECT_TRUE(prop.object().activeSelf());
        platform::destroy(&prop.object());
    }
}

// Grass cells left within a ring around (x, z) on the field.
int UnitsWithin(const Kivo::GrassBlock& block, float x, float z, float from, float to) {
    // Only leaf blocks hold cells; an inner block adds up its children, skipping the empty slots.
    if (!block.IsLeaf()) {
        int n = 0;
        for (const auto& child : *block.Children())
            if (child) n += UnitsWithin(*child, x, z, from, to);
        return n;
    }
    int n = 0;
    for (const Kivo::GrassUnit& unit : block.Units()) {
        // Heights are set to 0 so the distance is measured on the ground. The range includes from
        // and excludes to, so neighbouring rings never count a cell twice.
        const float d = Vec3::distance({unit.position.x, 0, unit.position.z}, {x, 0, z});
        if (d >= from && d < to) ++n;
    }
    return n;
}

class GasCloud : public level_test::LevelTest {
protected:
    // The test levels come without grass; a plain walkable template lays it out.
    void GrowGrass() {
        // Has to run before StartLevel, because the level lays out its grass from this template
        // while loading.
        Kivo::AssetManager& assets = *Kivo::AssetManager::Instance();
        platform::Object* walkable = platform::Object::createDetached("Walkable");
        walkable->setLayer(8);
        walkable->addComponent<platform::MeshFilter>()->setSharedMesh(platform::primitives::quad());
        assets.walkable = walkable->ref();
    }
    Kivo::HitEnemyCollider& MakeCloud(Vec3 at) {
        platform::Object* o = platform::Object::create("GasArea");
        o->transform().setPosition(at);
        // The scale is set before the component is added, since the cloud takes its size from it
        // at that moment. By the time this method returns, the grass is cut and the scale is back
        // at 0.
        o->transform().setLocalScale(Vec3::one() * 1.2f);
        o->addComponent<platform::SphereCollider>()->setTrigger(true);
        return *o->addComponent<Kivo::HitEnemyCollider>();
    }
    // Counts around (0, 3) on the ground, the spot where the grass test puts its cloud.
    int Units(float from, float to) const {
        int n = 0;
        for (const auto& root : Level().Field()->Blocks()) n += UnitsWithin(*root, 0, 3, from, to);
        return n;
    }
};

TEST_F(GasCloud, ClearsTheGrassWithinOneAndAHalfOfItsSizeGrowsForAFifthOfASecondAndGoes) {
    GrowGrass();
    StartLevel(kMeadowLevel);
    // Makes sure there is grass to cut, or the zero expected below would prove nothing. The
    // clearing radius is 1.8, so the rings stop at 1.7 and start at 1.9 to keep cells on the edge
    // out of the count.
    ASSERT_GT(Units(0, 1.7f), 0);
    const int beyond = Units(1.9f, 2.5f);
    Kivo::HitEnemyCollider& cloud = MakeCloud({0, 0.4f, 3});
    EXPECT_EQ(Units(0, 1.7f), 0) << "cut at the ground under it, radius 1.5 x 1.2";
    EXPECT_EQ(Units(1.9f, 2.5f), beyond);
    EXPECT_TRUE(log.contains("ClearGrass: 1.2"));
    EXPECT_EQ(cloud.transform().parent(), &gameplay->transform());
    EXPECT_FLOAT_EQ(cloud.transform().localScale().x, 0.0f);
    // Half way through the 0.2 seconds of growth; the next run brings the total to 0.25, past the
    // end, where the cloud is off but has its full scale of 1.2.
    world.run(0.1);
    EXPECT_GT(cloud.transform().localScale().x, 0.0f);
    EXPECT_TRUE(cloud.object().activeSelf());
    world.run(0.15);
    EXPECT_FALSE(cloud.object().activeSelf());
    EXPECT_FLOAT_EQ(cloud.transform().localScale().x, 1.2f);
}

TEST_F(GasCloud, HurtsEachEnemyItTouchesOnceSparesTheBabiesAndSlowsTimeForTheLastGuard) {
    StartLevel(kTwoGuardsLevel);
    std::vector<Kivo::RedMan*> guards;
    for (const platform::Ref<Kivo::RedMan>& guard : Level().Redmans()) guards.push_back(guard.get());
    ASSERT_EQ(guards.size(), 2u);
    Kivo::Baby* baby = Squad().front();
    Kivo::HitEnemyCollider& cloud = MakeCloud(guards[0]->transform().position());
    const int babyHealth = baby->GetHealth();
    if (!baby->getComponent<platform::Collider>()) baby->object().addComponent<platform::CapsuleCollider>();
    // The baby goes first, while both guards still stand, and its health must not change.
    cloud.onTriggerEnter(*baby->getComponent<platform::Collider>());
    EXPECT_EQ(baby->GetHealth(), babyHealth);

    for (Kivo::RedMan* guard : guards) {
        if (!guard->getComponent<platform::Collider>()) guard->object().addComponent<platform::CapsuleCollider>();
    }
    cloud.onTriggerEnter(*guards[0]->getComponent<platform::Collider>());
    EXPECT_LE(guards[0]->GetHealth(), 0);
    EXPECT_FALSE(gameplay->MotionSlowed()) << "another guard is still up";
    cloud.onTriggerEnter(*guards[1]->getComponent<platform::Collider>());
    EXPECT_LE(guards[1]->GetHealth(), 0);
    EXPECT_TRUE(gameplay->MotionSlowed()) << "the last guard's fall is slowed";
    const std::vector<std::string> events = Events();
    // Whole strings are compared, so the trailing space belongs to the event's name. Two guards
    // and two events mean one kill logged for each.
    EXPECT_EQ(std::count(events.begin(), events.end(), "level_6_gas_kill "), 2);
}

}  // namespace
