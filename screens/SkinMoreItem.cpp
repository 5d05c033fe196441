#include "screens/SkinMoreItem.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "screens/SkinData.h"

namespace Kivo {
namespace {

void ShowAll(const std::vector<platform::Ref<platform::Object>>& items, bool shown) {
    for (const platform::Ref<platform::Object>& item : items)
        if (item) item->setActive(shown);
}

}  // namespace

void SkinMoreItemHolder::Disable() const {
    ShowAll(activeItems, false);
}

void SkinMoreItemHolder::Active() const {
    ShowAll(activeItems, true);
    HideDisableItems();
}

void SkinMoreItemHolder::HideDisableItems() const {
    ShowAll(disableItems, false);
}

// When several holders name the skin, the last one wins.
const SkinMoreItemHolder* SkinMoreItem::SetSkinData(const Kivo::SkinData* skin) const {
    const SkinMoreItemHolder* match = nullptr;
    for (const SkinMoreItemHolder& holder : skinMores) {
        if (skin && holder.SkinData() == skin) {
            match = &holder;
        } else {
            holder.Disable();
        }
    }
    if (match) match->Active();
    return match;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SkinMoreItemHolder, "SkinMoreItemHolder") {
    type.field("skinData", &Kivo::SkinMoreItemHolder::skinData);
    type.field("activeItems", &Kivo::SkinMoreItemHolder::activeItems);
    type.field("disableItems", &Kivo::SkinMoreItemHolder::disableItems);
}

MEADOWRAID_TYPE(Kivo::SkinMoreItem, "SkinMoreItem") {
    type.field("skinMores", &Kivo::SkinMoreItem::skinMores);
}
