/*
 * Checks camera and light effects by running frames on a render backend that records draws and
 * blits instead of showing them. The fixture builds a camera with the effect beside it; after a
 * step the tests read the recorded work, the global shader values and the effect's own fields. The
 * shadow maps are static and shared between casters, so the shadow tests drop them before building
 * a camera. The light test needs no camera and watches a lamp over many frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "level/FlickeringLight.h"
#include "level/ShadowCaster.h"
#include "level/ShockWave.h"
#include "level/SimpleShadowCaster.h"
#include "platform/backend/null/NullRenderBackend.h"
#include "platform/engine/TestClock.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Shader.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::Object;
using platform::Vec3;

class RenderFxTest : public platform::test::EngineTest {
protected:
    // A camera looking down at the field from above, with a component of type C beside it, set up before
    // the object wakes.
    template <class C>
    C& OnCamera(const char* name, const std::function<void(C&)>& setUp = {}) {
        Object* eye = Object::create(name);
        // The object stays inactive while its parts are added, so that setUp can fill in fields
        // before the component wakes. A shader assigned later would come too late for anything the
        // component does on waking.
        eye->setActive(false);
        eye->transform().setPosition({0.0f, 10.0f, 0.0f});
        eye->transform().setEulerAngles({90.0f, 0.0f, 0.0f});
        eye->addComponent<platform::Camera>();
        C& component = *eye->addComponent<C>();
        // setUp may be left out; calling an empty std::function would throw.
        if (setUp) setUp(component);
        eye->setActive(true);
        return component;
    }
    static platform::NullRenderBackend& Drawn() { return *platform::RenderWorld::current()->nullBackend(); }
    static float Global(std::string_view name) {
        // A global that was never set reads as -1, which none of the expected values equals, so a
        // missing one fails the check.
        return platform::Shader::globals().getFloat(name).value_or(-1);
    }
};

// Each axis goes from the range -1 to 1 to the range 0 to 1 by halving and adding a half: (-1, 1,
// 0) becomes (0, 1, 0.5).
TEST_F(RenderFxTest, TheBiasMatrixTakesClipSpaceToTextureSpace) {
    for (const Vec3 corner : {Vec3(-1, -1, -1), Vec3(1, 1, 1), Vec3(0, 0, 0), Vec3(-1, 1, 0)}) {
        const Vec3 uv = Kivo::ShadowCaster::bias.multiplyPoint(corner);
        EXPECT_LT(Vec3::distance(uv, corner * 0.5f + Vec3(0.5f, 0.5f, 0.5f)), 1e-6f);
    }
}

TEST_F(RenderFxTest, AShadowCameraRendersDepthIntoTheSharedMapAndHandsTheShadersItsMatrix) {
    // The map is static and could be left over from an earlier test; dropping it makes the caster
    // below create its own.
    Kivo::ShadowCaster::depthTarget.reset();
    auto& first = OnCamera<Kivo::ShadowCaster>("ShadowA", [](Kivo::ShadowCaster& caster) {
        caster.shader = platform::Shader::find("shadow_caster");
    });
    ASSERT_TRUE(first.cam);
    EXPECT_EQ(first.cam->replacementShader(), first.shader);
    const std::shared_ptr<platform::RenderTarget> map = Kivo::ShadowCaster::depthTarget;
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width(), 1024);
    EXPECT_EQ(map->height(), 512);
    EXPECT_EQ(map->depthBits(), 16);
    EXPECT_EQ(map->format(), platform::RenderTargetFormat::Depth);
    EXPECT_EQ(map->filter(), platform::TextureFilter::Point);
    EXPECT_EQ(map->wrap(), platform::TextureWrap::Clamp);
    EXPECT_EQ(first.cam->targetTexture(), map);

    auto& second = OnCamera<Kivo::ShadowCaster>("ShadowB");
    EXPECT_EQ(second.cam->targetTexture(), map) << "one map for every caster";

    world.step();
    const auto& draws = Drawn().draws();
    // Both casters' cameras are in the world, so the draw is picked by camera name and not by its
    // place in the list.
    const auto drawn =
        std::find_if(draws.begin(), draws.end(), [](const auto& d) { return d.camera == "ShadowA"; });
    ASSERT_NE(drawn, draws.end());
    EXPECT_EQ(drawn->width, 1024);
    EXPECT_EQ(drawn->replacementShader, "shadow_caster");
    EXPECT_GE(map->framesRendered(), 1) << "into the map, not onto the screen";
    const platform::Camera& eye = *first.cam;
    // Read from right to left: world to camera, camera to clip space, clip space to texture space.
    // Both casters stand in the same place and share one map, so it does not matter for this check
    // which of them set the global last.
    const platform::Mat4 expected =
        Kivo::ShadowCaster::bias * eye.projectionMatrix() * eye.worldToCameraMatrix();
    const std::optional<platform::Mat4> matrix = platform::Shader::globals().getMatrix("_ShadowMatrix");
    ASSERT_TRUE(matrix);
    // The matrices are compared by where they send a sample point, which allows for rounding in
    // their elements.
    EXPECT_LT(Vec3::distance(matrix->multiplyPoint(Vec3(1, 0, 2)), expected.multiplyPoint(Vec3(1, 0, 2))),
              1e-5f);
    EXPECT_EQ(platform::Shader::globals().getTexture("_ShadowTex")->texture, map);
    EXPECT_FLOAT_EQ(Global("_ShadowBias"), 0.005f);
    EXPECT_FLOAT_EQ(Global("_OneMinusShadowStrength"), 0.75f);
}

TEST_F(RenderFxTest, TheSimpleShadowCameraRendersAColourMapAndHandsOnlyItsStrength) {
    Kivo::SimpleShadowCaster::depthTarget.reset();
    // The strength is set before waking. The shaders receive half of it: 0.8 becomes 0.4.
    auto& caster = OnCamera<Kivo::SimpleShadowCaster>(
        "SimpleShadow", [](Kivo::SimpleShadowCaster& simple) { simple.shadowStrength = 0.8f; });
    world.step();
    const std::shared_ptr<platform::RenderTarget> map = Kivo::SimpleShadowCaster::depthTarget;
    ASSERT_TRUE(map);
    EXPECT_EQ(map->depthBits(), 0);
    EXPECT_EQ(map->format(), platform::RenderTargetFormat::ARGB8);
    EXPECT_EQ(map->filter(), platform::TextureFilter::Bilinear);
    EXPECT_EQ(caster.cam->targetTexture(), map);
    EXPECT_FLOAT_EQ(Global("_ShadowStrength"), 0.4f);
    // This caster does not publish the bias. The check also needs globals that start afresh with
    // each test, since the other caster sets that name.
    EXPECT_FALSE(platform::Shader::globals().has("_ShadowBias"));
}

TEST_F(RenderFxTest, AShockWaveStartsAtFullStrengthAtItsCentreAndFadesEveryFrame) {
    Kivo::ShockWave::DoEffect({1, 2, 3});  // none yet: nothing happens
    auto& wave = OnCamera<Kivo::ShockWave>("Ripple");
    // The material is given after the component has woken, so it must be in place before DoEffect,
    // which writes the centre into it.
    wave.RippleMaterial = platform::Material::create(platform::Shader::find("ripple"));
    Kivo::ShockWave::DoEffect({0.25f, 0.75f, 3.0f});
    EXPECT_FLOAT_EQ(wave.Amount, 50.0f);
    EXPECT_FLOAT_EQ(wave.RippleMaterial->getFloat("_CenterX"), 0.25f);
    EXPECT_FLOAT_EQ(wave.RippleMaterial->getFloat("_CenterY"), 0.75f);
    // A frame draws with the present amount and lowers it afterwards: the material sees 50 while
    // the field already says 45, and the next frame draws with 45.
    world.step();
    EXPECT_FLOAT_EQ(wave.RippleMaterial->getFloat("_Amount"), 50.0f);
    ASSERT_EQ(Drawn().blits().size(), 1u) << "the camera's image goes through the ripple";
    EXPECT_EQ(Drawn().blits()[0].shader, "ripple");
    EXPECT_EQ(Drawn().blits()[0].destination, "");
    EXPECT_FLOAT_EQ(wave.Amount, 45.0f);
    world.step();
    EXPECT_FLOAT_EQ(wave.RippleMaterial->getFloat("_Amount"), 45.0f);
}

TEST_F(RenderFxTest, AFlickeringLightBlinksAtRandomIntervalsAndSwapsItsGlowingMaterial) {
    // A fixed seed makes the random intervals the same on every run.
    platform::Random::seed(11);
    Object* lamp = Object::create("Lamp");
    // The lamp wakes only after its renderer, its child light and the flicker's fields are all in
    // place.
    lamp->setActive(false);
    auto* renderer = lamp->addComponent<platform::MeshRenderer>();
    const auto unlit = platform::Shader::find("unlit");
    const auto frame = platform::Material::create(unlit);
    const auto on = platform::Material::create(unlit);
    const auto off = platform::Material::create(unlit);
    renderer->setSharedMaterials({frame, on});
    auto* light = Object::create("Bulb", lamp)->addComponent<platform::Light>();
    auto* flicker = lamp->addComponent<Kivo::FlickeringLight>();
    // Slot 1 holds the glowing material; slot 0, the frame, is not the one to be swapped.
    flicker->materialIdx = 1;
    flicker->onMaterial = on;
    flicker->offMaterial = off;
    lamp->setActive(true);

    int toggles = 0;
    bool lit = true;
    double since = 0.0, shortest = 1e9, longest = 0.0;
    for (double t = 0.0; t < 20.0; t += platform::TestClock::kDefaultDelta) {
        world.step();
        since += platform::TestClock::kDefaultDelta;
        if (light->enabled() == lit) continue;
        lit = light->enabled();
        // The time before the first toggle is not measured from another toggle, so it is left out
        // of the shortest and longest.
        if (toggles++ > 0) shortest = std::min(shortest, since), longest = std::max(longest, since);
        since = 0.0;
        EXPECT_EQ(renderer->sharedMaterials()[1], lit ? on : off);
    }
    // With no interval above 0.5, twenty seconds hold about 40 toggles at the very least, and more
    // when shorter intervals are mixed in.
    EXPECT_GT(toggles, 40);
    // Toggles are noticed only at frame ends, so a measured interval may differ a little from the
    // one drawn; 0.02 allows for that.
    EXPECT_GE(shortest, 0.1 - 0.02);
    EXPECT_LE(longest, 0.5 + 0.02);
}

}  // namespace
