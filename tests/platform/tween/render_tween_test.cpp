#include <gtest/gtest.h>

#include "platform/object/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/RenderTweens.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using RenderTweenTest = test::EngineTest;

TEST_F(RenderTweenTest, MaterialColourAndAlphaFollowTheTweenAndDieWithTheRenderer) {
    Object* lamp = Object::create("lamp");
    auto* renderer = lamp->addComponent<MeshRenderer>();
    renderer->setSharedMaterial(Material::create(Shader::find("lit")));
    std::shared_ptr<Material> own = renderer->material();
    own->setColor(Color::black());

    tween::colorTo(own.get(), Color::white(), 1.0f).setEase(Ease::Linear);
    world.run(0.5, 0.25);
    EXPECT_FLOAT_EQ(own->color().r, 0.5f);

    TweenHandle fade = tween::fadeTo(own.get(), 0.0f, 1.0f).setEase(Ease::Linear);
    EXPECT_EQ(tween::killAll(own.get()), 2);
    EXPECT_FALSE(fade.isActive());

    TweenHandle pulse = tween::colorTo(own.get(), Color::red(), 1.0f).setLoops(-1, LoopType::Yoyo);
    own.reset();
    destroy(lamp);
    world.step();
    EXPECT_FALSE(pulse.isActive()) << "the renderer's own material went with it";
}

TEST_F(RenderTweenTest, SpriteAlphaAndCameraFieldOfView) {
    Object* object = Object::create("view");
    auto* sprite = object->addComponent<SpriteRenderer>();
    auto* camera = object->addComponent<Camera>();
    camera->setFieldOfView(60.0f);

    tween::fadeTo(sprite, 0.0f, 1.0f).setEase(Ease::Linear);
    tween::fieldOfViewTo(camera, 50.0f, 1.0f).setEase(Ease::Linear);
    world.run(0.5, 0.25);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    EXPECT_FLOAT_EQ(sprite->color.r, 1.0f) << "alpha only";
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 55.0f);
}

}  // namespace
}  // namespace platform
