/*
 * Checks that guards, corpses and floating decorations end up in one fixed red, whatever colours
 * their components carry. Each test builds an inactive object, adds renderers and the tinting
 * component, fills in its fields and only then activates it; the painting happens during that
 * activation, so the results are read straight afterwards without stepping the world. The tests
 * also pin what must stay untouched: a component's own colour, a shared material and a corpse with
 * no replacement materials.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/SetDeadColor.h"
#include "combat/SetFloatingReman.h"
#include "combat/SetRedmanColor.h"
#include "platform/object/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::SetRedmanColor;
using platform::Color;

// The channels are divided by 256, not 255, so red is 219 / 256 = 0.8555; 219 / 255 would be
// 0.8588, far outside the 1e-6 tolerance used below.
constexpr Color kGuardRed{219.0f / 256, 63.0f / 256, 74.0f / 256, 1};

// Compares channel by channel, so a failure shows which channel is off as well as the label in
// what.
void ExpectColour(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << what;
}

class Tints : public core_test::CoreTest {
protected:
    // A renderer under `parent` with one plain unlit material (or `slots` of them).
    platform::MeshRenderer* Part(platform::Object& parent, const char* name, int slots = 1) {
        auto* renderer = platform::Object::create(name, &parent)->addComponent<platform::MeshRenderer>();
        std::vector<std::shared_ptr<platform::Material>> materials;
        // A new material per slot keeps the parts from sharing one, so tinting one part cannot
        // colour another by accident.
        for (int i = 0; i < slots; ++i) materials.push_back(platform::Material::create(platform::Shader::find("unlit")));
        renderer->setSharedMaterials(materials);
        return renderer;
    }
};

TEST_F(Tints, EveryGuardWearsTheSameRedOnItsPartsAndItsWhiteLitTextureOnItsBodyWhateverItsColour) {
    const std::shared_ptr<platform::Texture> overalls = platform::Texture::create(2, 2);
    const std::shared_ptr<platform::Shader> lit = platform::Shader::find("lit");
    // The last colour has an alpha of 0.5 while the expected red has 1, so a component that passed
    // on its own alpha would fail here.
    for (const Color own : {Color::red(), Color::blue(), Color(0.2f, 0.9f, 0.1f, 0.5f)}) {
        platform::Object* model = platform::Object::create("Model");
        model->setActive(false);
        platform::MeshRenderer* body = Part(*model, "Body");
        platform::MeshRenderer* cap = Part(*model, "Cap");
        platform::MeshRenderer* belt = Part(*model, "Belt");
        auto* tint = model->addComponent<SetRedmanColor>();
        tint->color = own;
        tint->shader = lit;
        tint->bodyShader = lit;
        tint->bodyTexture = overalls;
        tint->bodyRender = platform::Ref<platform::Renderer>(body);
        // The body is listed among the parts as well, yet must end white rather than red, and the
        // empty last entry must be skipped.
        tint->renderers = {platform::Ref<platform::Renderer>(body), platform::Ref<platform::Renderer>(cap),
                           platform::Ref<platform::Renderer>(belt), {}};
        model->setActive(true);

        ExpectColour(cap->material()->color(), kGuardRed, "cap");
        ExpectColour(belt->material()->color(), kGuardRed, "belt");
        ExpectColour(body->material()->color(), Color::white(), "body");
        EXPECT_EQ(body->material()->mainTexture(), overalls);
        EXPECT_EQ(cap->material()->shader(), lit);
        EXPECT_EQ(body->material()->shader(), lit);
        ExpectColour(tint->Color(), own, "its own colour is kept for the colour experiment");
    }
}

TEST_F(Tints, ACorpseItsDeathPuffAndItsSplashTakeTheGuardsRed) {
    platform::Object* corpse = platform::Object::create("DeadBody");
    corpse->setActive(false);
    platform::MeshRenderer* torso = Part(*corpse, "Torso", 1);
    auto* puff = platform::Object::create("Puff", corpse)->addComponent<platform::ParticleSystem>();
    auto* splash = platform::Object::create("Splash", corpse)->addComponent<platform::SpriteRenderer>();
    // A colour component set to blue on the same object must not affect the corpse, which takes
    // the fixed red.
    corpse->addComponent<SetRedmanColor>()->color = Color::blue();
    auto* dead = corpse->addComponent<Kivo::SetDeadColor>();
    dead->deadRender = platform::Ref<platform::Renderer>(torso);
    dead->deadPs = platform::Ref<platform::ParticleSystem>(puff);
    dead->deadSprite = platform::Ref<platform::SpriteRenderer>(splash);
    dead->bone = platform::Material::create(platform::Shader::find("lit"));
    dead->dead = platform::Material::create(platform::Shader::find("lit"));
    dead->bone->setColor(Color::white());
    dead->dead->setColor(Color::white());
    corpse->setActive(true);

    // Torso started with a single material; activation replaces it with two, so the count grows
    // from 1 to 2.
    ASSERT_EQ(torso->materialCount(), 2) << "bone, then flesh";
    ExpectColour(torso->materialAt(0)->color(), Color::white(), "bone");
    ExpectColour(torso->materialAt(1)->color(), kGuardRed, "flesh");
    ExpectColour(puff->startColor, kGuardRed, "puff");
    ExpectColour(splash->color, kGuardRed, "splash");
    ExpectColour(dead->dead->color(), Color::white(), "the shared flesh material is not tinted");

    // This corpse has no bone, flesh, puff or splash, so activation also has to cope with those
    // references being empty.
    platform::Object* bare = platform::Object::create("BareCorpse");
    bare->setActive(false);
    platform::MeshRenderer* kept = Part(*bare, "Torso", 1);
    const std::shared_ptr<platform::Material> own = kept->sharedMaterial();
    bare->addComponent<Kivo::SetDeadColor>()->deadRender = platform::Ref<platform::Renderer>(kept);
    bare->setActive(true);
    EXPECT_EQ(kept->sharedMaterial(), own) << "without its bone and flesh the corpse keeps its material";
}

TEST_F(Tints, AFloatingGuardIsPaintedTheGuardsRedNotItsRandomColours) {
    platform::Object* decoration = platform::Object::create("FloatingGuard");
    decoration->setActive(false);
    platform::MeshRenderer* body = Part(*decoration, "Body");
    platform::MeshRenderer* cap = Part(*decoration, "Cap");
    auto* floating = decoration->addComponent<Kivo::SetFloatingReman>();
    floating->renderers = {platform::Ref<platform::Renderer>(body), platform::Ref<platform::Renderer>(cap)};
    // Neither candidate is the guards' red, so the test fails whichever one a random pick would
    // apply.
    floating->randomColors = {Color::blue(), Color::green()};
    decoration->setActive(true);
    ExpectColour(body->material()->color(), kGuardRed, "body");
    ExpectColour(cap->material()->color(), kGuardRed, "cap");
}

}  // namespace
