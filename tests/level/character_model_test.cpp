// The baby's model: its interchangeable parts (one variant shows at a time, a skin paints the model and
// shows its own items) and the antenna on its head.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "level/BabyAntenna.h"
#include "level/CharacterModel.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "screens/SkinData.h"
#include "screens/SkinMoreItem.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::Object;

// A model with six head and six tail variants, numbered 0 to 5, and one body renderer. The parts
// hang on an inactive root that is switched on last, because the model picks its first variant and
// finds its SkinMoreItem by itself once active, so its lists have to be filled by then.
class CharacterModelParts : public platform::test::EngineTest {
protected:
    CharacterModelParts() {
        Object* root = Object::create("Model");
        root->setActive(false);
        model = root->addComponent<Kivo::CharacterModel>();
        for (int i = 0; i < 6; ++i) {
            head.push_back(Feature(root, "Head", i));
            tail.push_back(Feature(root, "Tail", i));
            model->headFeatures.emplace_back(head.back());
            model->tailFeatures.emplace_back(tail.back());
            // Entry 2 has no object, and variant 2 is one of the cases below, so UpdateModel has
            // to get past an empty entry.
            model->mandatoryHeadFeatures.emplace_back(i == 2 ? nullptr : Feature(root, "Mandatory", i));
        }
        body = Object::create("Body", root)->addComponent<platform::MeshRenderer>();
        shared = platform::Material::create(platform::Shader::find("lit"));
        body->setSharedMaterial(shared);
        model->bodyRenderers.emplace_back(body);
        more = root->addComponent<Kivo::SkinMoreItem>();
        root->setActive(true);
    }

    static Object* Feature(Object* root, const char* kind, int i) {
        return Object::create(std::string(kind) + std::to_string(i), root);
    }
    // Reads the objects' own active flags and returns the indices that are on, so an expected {5}
    // fails both when nothing shows and when a second variant is left on.
    std::vector<int> Shown(const std::vector<Object*>& features) const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < features.size(); ++i)
            if (features[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }

    Kivo::CharacterModel* model = nullptr;
    Kivo::SkinMoreItem* more = nullptr;
    platform::MeshRenderer* body = nullptr;
    std::shared_ptr<platform::Material> shared;
    std::vector<Object*> head;
    std::vector<Object*> tail;
};

TEST_F(CharacterModelParts, AModelStartsOnVariantFiveAndShowsOneVariantAtATime) {
    EXPECT_EQ(Shown(head), std::vector<int>{5});
    EXPECT_EQ(model->skinMoreItem.get(), more) << "found on the same object";
    struct Case {
        int index;
        bool boss;
        std::vector<int> head, tail;
    };
    // The cases run in turn on one model, so a variant left on by one would turn up in the next. A
    // boss shows its head but no tail; 6 and -1 lie outside 0..5 and show nothing.
    for (const Case& c : {Case{2, false, {2}, {2}}, Case{3, true, {3}, {}}, Case{6, false, {}, {}},
                          Case{-1, false, {}, {}}}) {
        model->isBoss = c.boss;
        model->UpdateModel(c.index);
        EXPECT_EQ(Shown(head), c.head) << c.index;
        EXPECT_EQ(Shown(tail), c.tail) << c.index;
    }
}

TEST_F(CharacterModelParts, ASkinPaintsTheBodyAndEitherShowsItsOwnItemsOrTheAskedVariant) {
    auto skin = std::make_shared<Kivo::SkinData>();
    skin->BodyTexture = platform::Texture::create(2, 2);
    auto other = std::make_shared<Kivo::SkinData>();
    Object* helmet = Object::create("Helmet", &model->object());
    Object* hat = Object::create("Hat", &model->object());
    // The helmet starts hidden and the hat shown, the reverse of what the skin wants, so both have
    // to change.
    helmet->setActive(false);
    Kivo::SkinMoreItemHolder holder;
    // ChangeSkin finds the holder by this skin. The other skin has no holder and falls back to the
    // variant asked for, while this one gets variant 5 although 1 is asked for.
    holder.skinData = platform::Ref<Kivo::SkinData>(skin.get());
    holder.activeItems.emplace_back(helmet);
    holder.disableItems.emplace_back(hat);
    more->skinMores.push_back(holder);

    model->ChangeSkin(*other, 1);
    EXPECT_TRUE(model->skinSeted);
    EXPECT_EQ(Shown(head), std::vector<int>{1}) << "no items of its own: the asked variant";
    EXPECT_FALSE(helmet->activeSelf());

    model->ChangeSkin(*skin, 1);
    EXPECT_EQ(Shown(head), std::vector<int>{5}) << "its own items go with variant 5";
    EXPECT_TRUE(helmet->activeSelf());
    EXPECT_FALSE(hat->activeSelf());
    EXPECT_EQ(body->material()->mainTexture(), skin->BodyTexture);
    EXPECT_EQ(shared->mainTexture(), nullptr) << "the body's own material, not the shared one";
}

TEST(BabyAntennaTest, ShownAgainItStandsInItsRestPoseAndTheGiantFreezesItsBodies) {
    platform::test::TestWorld world;
    Object* antenna = Object::create("Antenna");
    antenna->setActive(false);
    Object* tip = Object::create("Tip", antenna);
    tip->transform().setLocalPosition({0, 0.3f, 0});
    auto* body = tip->addComponent<platform::RigidBody>();
    auto* joint = tip->addComponent<platform::CharacterJoint>();
    auto* spring = antenna->addComponent<Kivo::BabyAntenna>();
    // The joint list and the tip's place are set before the antenna is first switched on; the pose
    // it has then is the one it returns to.
    spring->joints.emplace_back(joint);
    antenna->setActive(true);

    // Moved off the rest pose, so that switching the antenna off and on has something to put back.
    tip->transform().setLocalPosition({0.2f, 0.1f, 0});
    antenna->setActive(false);
    antenna->setActive(true);
    EXPECT_EQ(tip->transform().localPosition(), platform::Vec3(0, 0.3f, 0));

    spring->DisablePhysics();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->velocity(), platform::Vec3::zero());
    // EnablePhysics does not hand the body back to the simulation. The step gives a change that
    // came a frame late the chance to show.
    spring->EnablePhysics();
    world.step();
    EXPECT_TRUE(body->isKinematic()) << "it stays still after the giant";
}

}  // namespace
