#pragma once
// The objects of a character model that belong to particular skins (a helmet shown, a hat hidden): one
// holder per skin, and the model asks which holder, if any, the skin it now wears has.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
}

namespace Kivo {

class SkinData;

class SkinMoreItemHolder {
public:
    Kivo::SkinData* SkinData() const { return skinData.get(); }
    // Hides what the skin adds.
    void Disable() const;
    // Shows what the skin adds and hides what it replaces.
    void Active() const;
    void HideDisableItems() const;

    platform::Ref<Kivo::SkinData> skinData;
    std::vector<platform::Ref<platform::Object>> activeItems;
    std::vector<platform::Ref<platform::Object>> disableItems;
};

class SkinMoreItem : public platform::Behaviour {
public:
    // The holder of this skin, shown, every other one hidden; null when the skin has none.
    const SkinMoreItemHolder* SetSkinData(const Kivo::SkinData* skin) const;

    // Editor-set.
    std::vector<SkinMoreItemHolder> skinMores;
};

}  // namespace Kivo
