// Corpses and the death splash: an enemy's corpse on the corpse layer, the white flash of a noticed corpse,
// the skin's texture, and the splash a dying baby leaves in its skin's colour.
#include <gtest/gtest.h>

#include "level/Baby.h"
#include "level/DeadBody.h"
#include "level/GameplayData.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "screens/SkinData.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::DeadBody;

class Corpse : public core_test::CoreTest {
protected:
    // The corpse starts inactive with kinematic parts and its flash switched off, so each test can
    // see what the call under test turns on. `parts` keeps plain pointers for the checks, while
    // `bodyParts` holds the references handed to the body.
    Corpse() {
        platform::Object* object = platform::Object::create("DeadBody");
        for (const char* name : {"Hips", "Head"}) {
            auto* part = platform::Object::create(name, object)->addComponent<platform::RigidBody>();
            part->setKinematic(true);
            parts.push_back(part);
            bodyParts.emplace_back(part);
        }
        flash = platform::Object::create("White", object);
        flash->setActive(false);
        body = object->addComponent<DeadBody>();
        body->parts = bodyParts;
        body->white = flash->ref();
        object->setActive(false);
    }

    DeadBody* body = nullptr;
    platform::Object* flash = nullptr;
    std::vector<platform::RigidBody*> parts;
    std::vector<platform::Ref<platform::RigidBody>> bodyParts;
};

TEST_F(Corpse, AnEnemysCorpseIsThrownOntoTheCorpseLayer) {
    platform::Object* field = platform::Object::create("Field");
    body->Hit(&field->transform(), {0, 4, 0}, DeadBody::CorpseLayer);
    EXPECT_TRUE(body->object().activeSelf());
    EXPECT_EQ(body->transform().parent(), &field->transform());
    // Checked on each part and not just the root: the layer has to reach the children that carry
    // the rigid bodies, and a part left kinematic would not be moved by the throw.
    for (const platform::RigidBody* part : parts) {
        EXPECT_EQ(part->object().layer(), DeadBody::CorpseLayer);
        EXPECT_FALSE(part->isKinematic());
    }
    EXPECT_TRUE(log.contains("v: ("));
}

TEST_F(Corpse, ANoticedCorpseFlashesWhiteOnceAtATime) {
    body->object().setActive(true);
    body->WhiteEffect();
    EXPECT_TRUE(flash->activeSelf());
    world.run(0.2);
    // The second call comes at 0.2 s and the check at 0.35 s. A call that restarted the 0.3 s
    // flash would keep it on until 0.5 s, so finding it off shows the call was ignored. Once the
    // flash is over, a new call starts another.
    body->WhiteEffect();
    world.run(0.15);
    EXPECT_FALSE(flash->activeSelf()) << "the second call within 0.3 s did not start another flash";
    body->WhiteEffect();
    EXPECT_TRUE(flash->activeSelf());
}

TEST_F(Corpse, ADyingBabyLeavesASplashInItsSkinsColourOnTheGround) {
    platform::Object* splashTemplate = platform::Object::create("BabyDeadFx");
    // The template is inactive so that it does not show itself; the search for the shown sprite
    // below therefore passes true to include inactive objects.
    splashTemplate->setActive(false);
    auto* sprite = platform::Object::create("Splash", splashTemplate)->addComponent<platform::SpriteRenderer>();
    auto* fx = splashTemplate->addComponent<Kivo::DeadFx>();
    fx->splash = platform::Ref<platform::SpriteRenderer>(sprite);
    // This local pointer holds the skin until the test ends, which covers the baby's death and the
    // colour check after it.
    auto skin = std::make_shared<Kivo::SkinData>();
    skin->Color = platform::Color{1, 0, 0, 1};
    skin->DeadFx = splashTemplate->ref();
    auto* data = platform::Object::create("Data")->addComponent<Kivo::GameplayData>();
    data->CurrentSkin = platform::Ref<Kivo::SkinData>(skin.get());
    platform::Object* field = platform::Object::create("Field");
    platform::Object* object = platform::Object::create("Baby", field);
    object->transform().setPosition({1, 0.5f, 2});
    auto* baby = object->addComponent<Kivo::Baby>();
    world.step();
    baby->TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, platform::Vec3::forward(), 1));
    // An assertion that stops the test, because the next line reads the child at index 1.
    ASSERT_EQ(field->transform().childCount(), 2) << "the baby and its splash";
    platform::Object& splash = field->transform().child(1)->object();
    // The baby died at a height of 0.5; the splash keeps its x and z and lies at height 0.
    EXPECT_EQ(splash.transform().position(), (platform::Vec3{1, 0, 2}));
    const auto* shown = splash.getComponentInChildren<platform::SpriteRenderer>(true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->color, skin->Color);
}

}  // namespace
