#pragma once
// The parts of a baby's model that skins switch: the feature variants (head, mandatory head and tail
// objects, one index per variant), the renderers that take a skin's textures and colour, and the skin's
// own extra objects through SkinMoreItem. This build always shows variant 5.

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
    static constexpr int kShownVariant = 5;

    // With a full set of variants, shows variant 5 unless a skin came first.
    void onCreate() override;

    // Hides every variant, then shows the one at `index` (the tail only on a non-boss model); an index
    // past the variants shows nothing.
    void UpdateModel(int index);
    // The skin on this model's own materials; its extra objects, or else variant `modelIndex`.
    void ChangeSkin(const SkinData& skin, int modelIndex);
    // The skin's textures on the shared materials, so every model using them changes.
    void ChangeSkinShared(const SkinData& skin);

    bool skinSeted = false;

    // Editor-set.
    std::vector<platform::Ref<platform::Object>> mandatoryHeadFeatures;
    std::vector<platform::Ref<platform::Object>> headFeatures;
    std::vector<platform::Ref<platform::Object>> tailFeatures;
    std::vector<platform::Ref<platform::Renderer>> bodyRenderers;
    platform::Ref<platform::Renderer> hand;
    platform::Ref<platform::Renderer> scuba_backpack;  // optional
    bool isBoss = false;
    int editorTestIndex = 0;
    platform::Ref<SkinMoreItem> skinMoreItem;
};

}  // namespace Kivo
