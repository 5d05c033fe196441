/*
 * Checks how pickups are drawn to a baby and what they pay. The magnet's step is first tried alone
 * on a bare transform, one case at a time. The fixture then starts a level, gives babies colliders
 * and builds pickups by hand; the tests pass those colliders straight to the trigger handler, or
 * call Collect, and run the world until the flight has ended. Earnings are read from the shared
 * gameplay object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "level/Baby.h"
#include "level/Coin.h"
#include "level/CoinMagnet.h"
#include "level/Key.h"
#include "level/Level.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"
#include "tests/level/LevelTest.h"
#include "tests/support/TestWorld.h"

namespace {

using Kivo::CoinMagnet;
using platform::Object;
using platform::Transform;
using platform::Vec3;

TEST(CoinMagnetTest, APartIsPulledAtFourAndAHalfLessItsDistanceAndCollectedOnceAStepWouldPassIt) {
    struct Case {
        const char* what;
        float distance;  // along +x, target at the origin's side
        float dt;
        bool collected;
        float after;  // distance left when not collected
    };
    const Case cases[] = {
        {"near: 3.5 a second", 1.0f, 0.1f, false, 0.65f},
        {"at the pull range the part stands still", 4.5f, 0.1f, false, 4.5f},
        {"beyond the range it drifts away", 5.0f, 0.1f, false, 5.05f},
        {"a step that passes the target collects", 0.3f, 0.1f, true, 0.3f},
        {"a step that lands exactly short stays", 0.5f, 0.1f, false, 0.1f},
        {"on the target: collected, no direction needed", 0.0f, 0.1f, true, 0.0f},
    };
    for (const Case& c : cases) {
        platform::test::TestWorld world;
        Transform& part = Object::create("Part")->transform();
        part.setPosition({c.distance, 0.0f, 0.0f});
        EXPECT_EQ(CoinMagnet::Step(part, Vec3{}, c.dt), c.collected) << c.what;
        EXPECT_NEAR(part.position().x, c.after, 1e-4f) << c.what;
        // At distance zero there is no direction to normalise; a division by that length would
        // show up here as a value that is not finite.
        EXPECT_TRUE(std::isfinite(part.position().x)) << c.what;
    }
}

// The squad level's babies stand still before the first tap; each gets a collider for the pickups to
// hear.
class PickupTest : public level_test::LevelTest {
protected:
    PickupTest() {
        StartLevel(1);
        // Colliders are added in squad order, so colliders[i] belongs to Squad()[i]; the tests
        // rely on that pairing.
        for (Kivo::Baby* baby : Squad())
            colliders.push_back(baby->object().addComponent<platform::SphereCollider>());
        for (Kivo::Baby* baby : Level().getComponentsInChildren<Kivo::Baby>(true)) {
            // Keeps the first white baby found and ignores later ones.
            if (baby->IsWhite() && !captive) captive = baby;
        }
        captiveCollider = captive->object().addComponent<platform::SphereCollider>();
    }

    template <class P>
    P* Pickup(Vec3 at) {
        Object* holder = Object::create("Pickup");
        holder->transform().setPosition(at);
        Object* fx = Object::create("PickupFx", holder);
        // The effect starts inactive, so an active one found later must have been switched on by
        // the pickup.
        fx->setActive(false);
        auto* pickup = holder->addComponent<P>();
        pickup->fx = platform::Ref<Object>(fx);
        return pickup;
    }

    std::vector<platform::SphereCollider*> colliders;
    Kivo::Baby* captive = nullptr;
    platform::SphereCollider* captiveCollider = nullptr;
};

TEST_F(PickupTest, AKeyFliesToTheFirstSquadBabyOnlyAndEarnsOneKeyWithItsEffectLeftAboveTheGround) {
    Kivo::Key* key = Pickup<Kivo::Key>({0.0f, 0.0f, -0.5f});
    key->onTriggerEnter(*captiveCollider);
    EXPECT_FALSE(key->target) << "a captive does not pick up";
    key->onTriggerEnter(*colliders[0]);
    // The second touch comes while the key already has a target and must not redirect it.
    key->onTriggerEnter(*colliders[1]);
    ASSERT_EQ(key->target.get(), &Squad()[0]->transform()) << "the first toucher only";

    world.run(2.0);
    EXPECT_EQ(gameplay->KeyEarnedAmount, 1);
    EXPECT_FALSE(key->object().activeSelf());
    EXPECT_FALSE(key->enabled());
    EXPECT_FALSE(key->target);
    // The effect's copies are looked for under the gameplay object, not under the pickup, which is
    // inactive by now. Names are matched by their beginning, so a suffix on a copy's name does no
    // harm.
    std::vector<Object*> copies;
    for (int i = 0; i < gameplay->transform().childCount(); ++i) {
        Object& child = gameplay->transform().child(i)->object();
        if (child.name().starts_with("PickupFx")) copies.push_back(&child);
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0]->activeSelf());
    EXPECT_FLOAT_EQ(copies[0]->transform().position().y, 0.5f);
}

TEST_F(PickupTest, ACoinEarnsTenOnceAndOneWhoseBabyIsFarAwayDriftsOff) {
    const int before = gameplay->CoinEarnedAmount;
    Kivo::Coin* near = Pickup<Kivo::Coin>({0.0f, 0.0f, -0.5f});
    near->onTriggerEnter(*colliders[0]);
    Kivo::Coin* far = Pickup<Kivo::Coin>({0.0f, 0.0f, 5.0f});
    // Collect sets the baby directly, without a touch. The coin starts so far off that the pull is
    // negative, as in the 5.0 case of the magnet table, and the distance grows instead of closing.
    far->Collect(&Squad()[1]->transform());
    const float farStart = Vec3::distance(far->transform().position(), Squad()[1]->transform().position());

    world.run(2.0);
    EXPECT_EQ(gameplay->CoinEarnedAmount, before + Kivo::Coin::Value) << "the near coin only, once";
    EXPECT_FALSE(near->object().activeSelf());
    EXPECT_TRUE(far->object().activeSelf());
    EXPECT_GT(Vec3::distance(far->transform().position(), Squad()[1]->transform().position()), farStart);
}

}  // namespace
