// A baby of the level wears the level's current skin; one this build does not know (an old or edited
// save) only warns, and the baby stays as it was.

#include <gtest/gtest.h>

#include <memory>

#include "level/Baby.h"
#include "level/CharacterModel.h"
#include "level/GameplayData.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "screens/SkinController.h"
#include "screens/SkinData.h"
#include "tests/support/TestWorld.h"

namespace {

// Builds the smallest baby that can change skin: the test sets the skin on the level data, calls
// the baby's update and reads the result from the body's material.
class BabySkinTest : public testing::Test {
protected:
    BabySkinTest() {
        data = platform::Object::create("Data")->addComponent<Kivo::GameplayData>();
        // The skin controller and the baby share the root, while the model component sits on a
        // child and lists the renderer below it.
        platform::Object& root = *platform::Object::create("Baby");
        platform::Object& model = *platform::Object::create("Model", &root);
        body = platform::Object::create("Body", &model)->addComponent<platform::MeshRenderer>();
        // The body needs a material of its own from the start, since the checks read the texture
        // through it.
        body->setSharedMaterial(platform::Material::create(platform::Shader::find("lit")));
        auto* dressed = model.addComponent<Kivo::CharacterModel>();
        dressed->bodyRenderers = {platform::Ref<platform::Renderer>(body)};
        root.addComponent<Kivo::SkinController>()->model = platform::Ref<Kivo::CharacterModel>(dressed);
        baby = root.addComponent<Kivo::Baby>();
        frog.BodyTexture = platform::Texture::create(2, 2);
    }

    // Declared before the world, so it is built first and destroyed last, and log lines from the
    // world's own start and end fall within its life.
    platform::log::Capture log;
    platform::test::TestWorld world;
    Kivo::SkinData frog;
    Kivo::GameplayData* data = nullptr;
    platform::MeshRenderer* body = nullptr;
    Kivo::Baby* baby = nullptr;
};

TEST_F(BabySkinTest, TheLevelsSkinGoesOnAndAnUnknownOneOnlyWarns) {
    data->CurrentSkin = platform::Ref<Kivo::SkinData>(&frog);
    baby->UpdateSkin();
    EXPECT_EQ(body->material()->mainTexture(), frog.BodyTexture);

    // An empty reference plays the part of a skin this build does not know.
    data->CurrentSkin = {};
    baby->UpdateSkin();
    // The count covers both updates, so exactly one also shows that the known skin gave no such
    // warning.
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "Missing skin:"), 1);
    EXPECT_EQ(body->material()->mainTexture(), frog.BodyTexture) << "the baby keeps what it wore";
}

}  // namespace
