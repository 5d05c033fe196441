#include "combat/WeaponController.h"

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"

namespace Kivo {

const std::vector<platform::Ref<WeaponData>>& WeaponController::WeaponList() {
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

}  // namespace Kivo

