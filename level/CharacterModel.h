#pragma once
// The interchangeable parts of a baby's model: feature sets (head, mandatory head, tail) of which one
// variant shows at a time, and the renderers a skin paints. Skins and previews switch it.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
class Renderer;
}  // namespace platform

namespace Kivo {

class SkinData;
class SkinMoreItem;

class CharacterModel : public platform::Behaviour {
public:
    // The variant every skin starts from.
    static constexpr int DefaultVariant = 5;

    void onCreate() override;

    // Only the features at `index` show (no tail on a boss); an index past the head features shows none.
    void UpdateModel(int index);
    // Paints this model's own materials with the skin; the skin's own items, or else variant modelIndex.
    void ChangeSkin(const SkinData& skin, int modelIndex);
    // Paints the shared materials: every model that uses them changes.
    void ChangeSkinShared(const SkinData& skin);
    // The editor's look at one variant.
    void TestCharacter();

    bool skinSeted = false;

    // Editor-set.
    std::vector<platform::Ref<platform::Object>> mandatoryHeadFeatures;
    std::vector<platform::Ref<platform::Object>> headFeatures;
    std::vector<platform::Ref<platform::Object>> tailFeatures;
    std::vector<platform::Ref<platform::Renderer>> bodyRenderers;
    platform::Ref<platform::Renderer> hand;
    platform::Ref<platform::Renderer> scuba_backpack;
    bool isBoss = false;
    int editorTestIndex = 0;
    platform::Ref<Kivo::SkinMoreItem> skinMoreItem;

private:
    static void Show(const std::vector<platform::Ref<platform::Object>>& features, int index, bool shown);
};

}  // namespace Kivo
