/*
 * Checks tweens that drive material colours, sprite alpha and a camera's field of view, and above
 * all when they end. A tween on a renderer's own material is tied to that renderer and stops with
 * it, even if the material is still held elsewhere. A tween on a shared material runs on
 * regardless. Each test advances the world in quarter seconds and then reads the target or the
 * handle.
 */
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
    // Both the colour tween and the fade target this material, so two are killed.
    EXPECT_EQ(tween::killAll(own.get()), 2);
    EXPECT_FALSE(fade.isActive());

    // An endless tween cannot finish by itself, so finding it inactive later proves that it was
    // killed.
    TweenHandle pulse = tween::colorTo(own.get(), Color::red(), 1.0f).setLoops(-1, LoopType::Yoyo);
    // Gives up the test's own reference, so that it does not keep the material alive after the
    // renderer.
    own.reset();
    destroy(lamp);
    world.step();
    EXPECT_FALSE(pulse.isActive()) << "the renderer's own material went with it";
}

// Fades its renderer's own material out and notes the end, as a dying guard's body does.
class FadeOut : public Behaviour {
public:
    explicit FadeOut(bool& ended) : ended_(ended) {}
    // The test calls this by hand; the object must already have its MeshRenderer.
    void start() {
        tween::fadeTo(getComponent<MeshRenderer>()->material().get(), 0.0f, 1.0f)
            .setEase(Ease::Linear)
            .onComplete([this] {
                ended_ = name() == "body";  // reads the behaviour: freed memory if it ran after the destroy
            });
    }
    std::string name() const { return object().name(); }

private:
    // Refers to a variable of the test, which can still be read after the behaviour is destroyed.
    bool& ended_;
};

TEST_F(RenderTweenTest, ATweenOnARenderersOwnMaterialDiesWithTheRendererWhileTheMaterialLivesOn) {
    bool ended = false;
    Object* body = Object::create("body");
    auto* renderer = body->addComponent<MeshRenderer>();
    renderer->setSharedMaterial(Material::create(Shader::find("lit")));
    std::shared_ptr<Material> shared = renderer->sharedMaterial();
    std::shared_ptr<Material> kept = renderer->material();  // someone else holds the instance
    body->addComponent<FadeOut>(ended)->start();
    TweenHandle onShared = tween::fadeTo(shared.get(), 0.0f, 1.0f);

    // One quarter of the fade runs before the destroy, taking alpha from 1 to 0.75, where it must
    // stay.
    world.step(0.25);
    destroy(body);
    // The total of 1.25 s is longer than both fades, so the completion callback would have run had
    // its tween survived.
    world.run(1.0, 0.25);
    EXPECT_FALSE(ended) << "the callback did not outlive its behaviour";
    EXPECT_FLOAT_EQ(kept->color().a, 0.75f) << "the kept material stopped where its renderer went";
    EXPECT_FLOAT_EQ(shared->color().a, 0.0f) << "a shared material's tween is no renderer's";
    EXPECT_FALSE(onShared.isActive());
}

TEST_F(RenderTweenTest, SpriteAlphaAndCameraFieldOfView) {
    Object* object = Object::create("view");
    auto* sprite = object->addComponent<SpriteRenderer>();
    auto* camera = object->addComponent<Camera>();
    camera->setFieldOfView(60.0f);

    tween::fadeTo(sprite, 0.0f, 1.0f).setEase(Ease::Linear);
    tween::fieldOfViewTo(camera, 50.0f, 1.0f).setEase(Ease::Linear);
    // Half of the way from 60 to 50 degrees is 55.
    world.run(0.5, 0.25);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    EXPECT_FLOAT_EQ(sprite->color.r, 1.0f) << "alpha only";
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 55.0f);
}

}  // namespace
}  // namespace platform
