#pragma once
// The objects that belong to particular skins on one character model: a skin's holder shows its own
// extras (a helmet) and hides what they replace (the hat) while that skin is worn.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
}

namespace Kivo {

class SkinData;

struct SkinMoreItemHolder {
    platform::Ref<Kivo::SkinData> skinData;
    std::vector<platform::Ref<platform::Object>> activeItems;
    std::vector<platform::Ref<platform::Object>> disableItems;

    Kivo::SkinData* SkinData() const { return skinData.get(); }
    // Hides the extras.
    void Disable() const;
    // Shows the extras, then hides what they replace.
    void Active() const;
    void HideDisableItems() const;
};

class SkinMoreItem : public platform::Behaviour {
public:
    // Every other holder is disabled; the skin's own holder (the last one when several match) is
    // activated and returned. Null when the skin has none.
    SkinMoreItemHolder* SetSkinData(const SkinData* skin);

    // Editor-set.
    std::vector<SkinMoreItemHolder> skinMores;
};

}  // namespace Kivo
