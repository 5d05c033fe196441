// Dressing a model in a skin: textures on its own materials, the skin's extra objects, and a missing skin.

#include <gtest/gtest.h>

#include <memory>

#include "level/CharacterModel.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "screens/SkinController.h"
#include "screens/SkinData.h"
#include "screens/SkinMoreItem.h"
#include "tests/support/TestWorld.h"

namespace {

using Kivo::SkinData;

class SkinControllerTest : public testing::Test {
protected:
    SkinControllerTest() {
        platform::Object& baby = *platform::Object::create("Baby");
        platform::Object& body = *platform::Object::create("Body", &baby);
        renderer = body.addComponent<platform::MeshRenderer>();
        // The renderer starts on the fixture's shared material. Keeping that pointer lets a test
        // tell a change to the shared material from a change to the renderer's own.
        renderer->setSharedMaterial(shared);
        helmet = platform::Object::create("Helmet", &baby);
        hat = platform::Object::create("Hat", &baby);
        extras = baby.addComponent<Kivo::SkinMoreItem>();
        model = baby.addComponent<Kivo::CharacterModel>();
        model->bodyRenderers = {platform::Ref<platform::Renderer>(renderer)};
        model->skinMoreItem = platform::Ref<Kivo::SkinMoreItem>(extras);
        controller = baby.addComponent<Kivo::SkinController>();
        controller->model = platform::Ref<Kivo::CharacterModel>(model);
        // Two separate texture objects. The tests compare pointers, so the size and content of the
        // textures do not matter.
        frog.BodyTexture = platform::Texture::create(2, 2);
        astro.BodyTexture = platform::Texture::create(2, 2);
    }
    // Ties a skin to at most one object to show and one to hide; a null leaves that list empty.
    // The holder refers to the given SkinData without copying it, so the skin has to outlive the
    // holder, as the fixture's frog and astro do.
    Kivo::SkinMoreItemHolder holder(SkinData& skin, platform::Object* shown, platform::Object* hidden) {
        Kivo::SkinMoreItemHolder h;
        h.skinData = platform::Ref<SkinData>(&skin);
        if (shown) h.activeItems = {platform::Ref<platform::Object>(shown)};
        if (hidden) h.disableItems = {platform::Ref<platform::Object>(hidden)};
        return h;
    }

    // Members are initialised in the order they are declared, so the shader lookup for the shared
    // material runs after the world has been built. Moving shared above world would change that.
    platform::log::Capture log;
    platform::test::TestWorld world;
    std::shared_ptr<platform::Material> shared = platform::Material::create(platform::Shader::find("lit"));
    SkinData frog, astro;
    platform::MeshRenderer* renderer = nullptr;
    platform::Object* helmet = nullptr;
    platform::Object* hat = nullptr;
    Kivo::SkinMoreItem* extras = nullptr;
    Kivo::CharacterModel* model = nullptr;
    Kivo::SkinController* controller = nullptr;
};

TEST_F(SkinControllerTest, ASkinGoesOnTheModelsOwnMaterialAndAMissingOneOnlyWarns) {
    // The shared material gets astro first, so the next step can show that SetSkin puts frog on
    // this model alone and leaves astro on the shared one.
    controller->SetSkinShareMaterial(&astro);
    EXPECT_EQ(shared->mainTexture(), astro.BodyTexture) << "the boss dresses every model of its material";

    controller->SetSkin(&frog);
    EXPECT_EQ(renderer->material()->mainTexture(), frog.BodyTexture);
    EXPECT_EQ(shared->mainTexture(), astro.BodyTexture)
        << "other babies drawn with the shared material keep theirs";

    // Null is an accepted argument: it logs one warning and leaves the texture in place instead of
    // clearing it.
    controller->SetSkin(nullptr);
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "Missing skin:"), 1);
    EXPECT_EQ(renderer->material()->mainTexture(), frog.BodyTexture) << "the model keeps what it wore";
}

TEST_F(SkinControllerTest, OnlyTheLastHolderOfASkinShowsItsExtras) {
    platform::Object* badge = platform::Object::create("Badge", &model->object());
    // Both holders name astro, and the last one decides. badge, which only the first one shows,
    // must end hidden, while the second one's helmet is shown and its hat hidden. Stopping at the
    // first match would leave badge visible.
    extras->skinMores = {holder(astro, badge, nullptr), holder(astro, helmet, hat)};
    controller->SetSkin(&astro);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_TRUE(helmet->activeSelf());
    EXPECT_FALSE(hat->activeSelf());

    // frog has no holder in the list, so this change can only take astro's extras away. It also
    // shows that hiding is not undone: hat stays off although astro is no longer worn.
    controller->SetSkin(&frog);
    EXPECT_FALSE(helmet->activeSelf()) << "the old skin's extras go";
    EXPECT_FALSE(hat->activeSelf()) << "what they replaced comes back only through a skin that shows it";
}

}  // namespace
