/*
 * Finds weapon assets and swaps the preview model in one controller's hand. The catalogue is
 * static and shared by all controllers, while each keeps its own preview. Both preview lookups go
 * through WeaponTemplate, so an invalid path and a missing template look the same to the caller:
 * null.
 */
#include "combat/WeaponController.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Clone.h"
#include "platform/object/Object.h"

namespace Kivo {

const std::vector<platform::Ref<WeaponData>>& WeaponController::WeaponList() {
    // Static because a reference to it is returned. After a failed load weaponList stays null, so
    // the next call tries again and logs again.
    static const std::vector<platform::Ref<WeaponData>> none;
    if (!weaponList) {
        weaponList = platform::Resources::load<Kivo::WeaponList>("WeaponList");
        if (!weaponList) {
            platform::log::error("[WeaponController] The weapon catalogue \"WeaponList\" is missing.");
            return none;
        }
    }
    return weaponList->weapons;
}

namespace {

// Weapon names come from the save file too: one that would lead outside the content is no weapon.
platform::Object* WeaponTemplate(const std::string& path) {
    if (!platform::Resources::isValidPath(path)) return nullptr;
    return platform::Resources::load<platform::Object>(path).get();
}

}  // namespace

platform::Object* WeaponController::LoadWeaponPreview(const std::string& name) {
    return WeaponTemplate("Preview3D/" + name + "Preview");
}

void WeaponController::SetPreviewWeapon(const std::string& name, platform::Object* /*baby*/) {
    // The old preview goes before the new name is looked up, so a failed lookup cannot leave the
    // previous weapon on show.
    platform::destroy(previewWeapon);
    previewWeapon = {};
    const platform::Object* model = WeaponTemplate("ShopPreview/" + name);
    if (!model) {
        platform::log::error("weapon model not exist NAME:" + name);
        return;
    }
    // Without a weaponHolder the controller's own transform serves as the hand.
    platform::Transform* hand = weaponHolder ? weaponHolder.get() : &transform();
    previewWeapon = platform::Ref<platform::Object>(platform::instantiate(*model, &hand->object()));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::WeaponController, "WeaponController") {
    type.field("weaponHolder", &Kivo::WeaponController::weaponHolder);
}
