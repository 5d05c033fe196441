/*
 * Compares each item's object name with the wanted one, exactly; items sharing the name all show,
 * and an unknown name hides every item.
 */
#include "level/ItemController.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"

namespace Kivo {

void ItemController::SetItem(std::string itemName) {
    for (const platform::Ref<platform::Object>& item : items)
        if (item) item->setActive(item->name() == itemName);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ItemController, "ItemController") {
    type.field("items", &Kivo::ItemController::items);
    type.operation("SetItem", &Kivo::ItemController::SetItem);
}
