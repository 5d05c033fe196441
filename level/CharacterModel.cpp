/*
 * Switches a model's look by activating one index across parallel feature lists and by writing
 * textures and colour into materials. UpdateModel does the switching for both onCreate and
 * ChangeSkin. The skinSeted flag lets a skin applied before onCreate survive it.
 */
#include "level/CharacterModel.h"

#include <cstddef>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "screens/SkinData.h"
#include "screens/SkinMoreItem.h"

namespace Kivo {
namespace {

// Six entries are the least that make index 5, the shown variant, exist.
constexpr std::size_t kVariants = 6;

void Show(const std::vector<platform::Ref<platform::Object>>& features, std::size_t index, bool shown) {
    // The lists may differ in length; a variant missing from one is passed over.
    if (index >= features.size()) return;
    if (platform::Object* feature = features[index].get()) feature->setActive(shown);
}

void PutTexture(platform::Renderer* renderer, const std::shared_ptr<platform::Texture>& texture,
                bool shared) {
    // A skin without this texture leaves the current one in place.
    if (!renderer || !texture) return;
    const std::shared_ptr<platform::Material> material =
        shared ? renderer->sharedMaterial() : renderer->material();
    if (material) material->setMainTexture(texture);
}

}  // namespace

void CharacterModel::onCreate() {
    // Without the flag test, this would undo the variant a skin had already chosen.
    if (headFeatures.size() >= kVariants && !skinSeted) UpdateModel(kShownVariant);
    if (!skinMoreItem) skinMoreItem = platform::Ref<SkinMoreItem>(getComponent<SkinMoreItem>());
}

void CharacterModel::UpdateModel(int index) {
    // The head list sets the count for all three, so entries of the others beyond its length are
    // left as they are.
    for (std::size_t i = 0; i < headFeatures.size(); ++i) {
        Show(headFeatures, i, false);
        Show(mandatoryHeadFeatures, i, false);
        Show(tailFeatures, i, false);
    }
    // Tested after the hiding, so a negative index also leaves every variant in the head list's
    // range hidden.
    if (index < 0 || static_cast<std::size_t>(index) >= headFeatures.size()) return;
    const auto at = static_cast<std::size_t>(index);
    Show(headFeatures, at, true);
    Show(mandatoryHeadFeatures, at, true);
    if (!isBoss) Show(tailFeatures, at, true);
}

void CharacterModel::ChangeSkin(const SkinData& skin, int modelIndex) {
    skinSeted = true;
    // Variant 5 is the base look under the skin's extra objects; it stays only if SetSkinData
    // returns a holder.
    UpdateModel(kShownVariant);
    for (const auto& body : bodyRenderers) PutTexture(body.get(), skin.BodyTexture, false);
    PutTexture(hand.get(), skin.HandTexture, false);
    if (platform::Renderer* backpack = scuba_backpack.get()) {
        if (const auto material = backpack->material()) material->setColor(skin.Color);
    }
    SkinMoreItemHolder* holder = skinMoreItem ? skinMoreItem->SetSkinData(&skin) : nullptr;
    if (holder) {
        holder->HideDisableItems();
    } else {
        // No extra objects for this skin, so variant 5 is hidden again and modelIndex takes its
        // place.
        UpdateModel(modelIndex);
    }
}

// Changes textures only: the backpack colour, the variants and skinSeted stay as they were.
void CharacterModel::ChangeSkinShared(const SkinData& skin) {
    for (const auto& body : bodyRenderers) PutTexture(body.get(), skin.BodyTexture, true);
    PutTexture(hand.get(), skin.HandTexture, true);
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
}
