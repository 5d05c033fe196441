/*
 * Switches the skin-specific objects on a character model. SetSkinData() walks the holders once,
 * hides the extras of those that do not win, and shows the extras of the one match at the end.
 * Holders do the switching through ShowAll(), which skips references that are not set.
 */
#include "screens/SkinMoreItem.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "screens/SkinData.h"

namespace Kivo {
namespace {

void ShowAll(const std::vector<platform::Ref<platform::Object>>& items, bool shown) {
    for (const auto& item : items)
        if (platform::Object* object = item.get()) object->setActive(shown);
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

SkinMoreItemHolder* SkinMoreItem::SetSkinData(const SkinData* skin) {
    SkinMoreItemHolder* match = nullptr;
    for (SkinMoreItemHolder& holder : skinMores) {
        // The null test matters: without it a null skin would match a holder whose own skinData is
        // unset.
        if (skin && holder.SkinData() == skin) {
            // Only the last holder of the skin stays: an earlier one counts as any other.
            if (match) match->Disable();
            match = &holder;
        } else {
            holder.Disable();
        }
    }
    // Waits for the loop to end, so a later holder that lists the same object cannot hide it
    // again.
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
