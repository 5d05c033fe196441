#include "level/CharacterModel.h"

#include <algorithm>
#include <memory>

#include "core/Config.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "screens/SkinData.h"
#include "screens/SkinMoreItem.h"

namespace Kivo {
namespace {

// The test textures stand in only for the default skin, under an experiment this build keeps off.
bool UsesTestTextures(const SkinData& skin) {
    Config* config = Config::Instance();
    const bool experiment = config && config->ExperiementManager().EnemyWithColors();
    return experiment && skin.DefaultSkin && skin.BodyTextureTest && skin.HandTextureTest;
}

void Paint(const std::shared_ptr<platform::Material>& material,
           const std::shared_ptr<platform::Texture>& texture) {
    if (material) material->setMainTexture(texture);
}

}  // namespace

void CharacterModel::onCreate() {
    if (headFeatures.size() > DefaultVariant && !skinSeted) UpdateModel(DefaultVariant);
    if (!skinMoreItem) skinMoreItem = platform::Ref<SkinMoreItem>(getComponent<SkinMoreItem>());
}

void CharacterModel::UpdateModel(int index) {
    for (const auto* features : {&mandatoryHeadFeatures, &headFeatures, &tailFeatures})
        for (std::size_t i = 0; i < features->size(); ++i) Show(*features, static_cast<int>(i), false);
    if (index < 0 || index >= static_cast<int>(headFeatures.size())) return;
    Show(mandatoryHeadFeatures, index, true);
    Show(headFeatures, index, true);
    if (!isBoss) Show(tailFeatures, index, true);
}

void CharacterModel::ChangeSkin(const SkinData& skin, int modelIndex) {
    skinSeted = true;
    UpdateModel(DefaultVariant);
    const bool test = UsesTestTextures(skin);
    for (const platform::Ref<platform::Renderer>& body : bodyRenderers)
        if (body) Paint(body->material(), test ? skin.BodyTextureTest : skin.BodyTexture);
    if (hand) Paint(hand->material(), test ? skin.HandTextureTest : skin.HandTexture);
    if (scuba_backpack)
        if (const std::shared_ptr<platform::Material> pack = scuba_backpack->material())
            pack->setColor(skin.Color);
    const SkinMoreItemHolder* holder = skinMoreItem ? skinMoreItem->SetSkinData(&skin) : nullptr;
    if (holder) {
        holder->HideDisableItems();
        return;
    }
    UpdateModel(modelIndex);
}

void CharacterModel::ChangeSkinShared(const SkinData& skin) {
    for (const platform::Ref<platform::Renderer>& body : bodyRenderers)
        if (body) Paint(body->sharedMaterial(), skin.BodyTexture);
    if (hand) Paint(hand->sharedMaterial(), skin.HandTexture);
}

void CharacterModel::TestCharacter() {
    if (headFeatures.empty()) return;
    editorTestIndex = std::clamp(editorTestIndex, 0, static_cast<int>(headFeatures.size()) - 1);
    UpdateModel(editorTestIndex);
}

void CharacterModel::Show(const std::vector<platform::Ref<platform::Object>>& features, int index,
                          bool shown) {
    if (index < 0 || index >= static_cast<int>(features.size())) return;
    if (platform::Object* feature = features[static_cast<std::size_t>(index)].get())
        feature->setActive(shown);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::CharacterModel, "CharacterModel") {
    type.field("mandatoryHeadFeatures", &Kivo::CharacterModel::mandatoryHeadFeatures);
    type.field("headFeatures", &Kivo::CharacterModel::headFeatures);
    type.field("tailFeatures", &Kivo::CharacterModel::tailFeatures);
    type.field("bodyRenderers", &Kivo::CharacterModel::bodyRenderers);
    type.field("hand", &Kivo::CharacterModel::hand);
    type.field("scuba_backpack", &Kivo::CharacterModel::scuba_backpack);
    type.field("isBoss", &Kivo::CharacterModel::isBoss);
    type.field("editorTestIndex", &Kivo::CharacterModel::editorTestIndex);
    type.field("skinMoreItem", &Kivo::CharacterModel::skinMoreItem);
    type.operation("TestCharacter", &Kivo::CharacterModel::TestCharacter);
}
