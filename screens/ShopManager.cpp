/*
 * Finds shop entries by id with a linear search. The lookups reach the data through Catalogue(),
 * which reports a missing catalogue. The list getters turn its null into an empty list, so the
 * lookups built on them need no null check.
 */
#include "screens/ShopManager.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"

namespace Kivo {

namespace {

// Counts from 1 so that 0 can mean not found: a match at entries[2] gives 3.
template <class Entry>
int PositionOf(const std::vector<Entry>& entries, const std::string& id) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].id == id) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace

const ShopData* ShopManager::Catalogue() const {
    if (!data) platform::log::error("[ShopManager] No shop catalogue: the first scene's ShopManager is missing.");
    return data.get();
}

const std::vector<CharacterSkin>& ShopManager::CharacterSkins() const {
    // Static because the reference handed back must outlive the call.
    static const std::vector<CharacterSkin> none;
    const ShopData* catalogue = Catalogue();
    return catalogue ? catalogue->characterSkins : none;
}

const std::vector<WeaponSkin>& ShopManager::WeaponSkins() const {
    static const std::vector<WeaponSkin> none;
    const ShopData* catalogue = Catalogue();
    return catalogue ? catalogue->weaponSkins : none;
}

int ShopManager::SkinIndexOf(const std::string& skinName) const { return PositionOf(CharacterSkins(), skinName); }

int ShopManager::WeaponIndexOf(const std::string& weaponName) const {
    return PositionOf(WeaponSkins(), weaponName);
}

const WeaponSkin* ShopManager::GetWeaponSkin(const std::string& id) const {
    const std::vector<WeaponSkin>& weapons = WeaponSkins();
    // Without this the fallback below would index entry 0 of an empty list.
    if (weapons.empty()) return nullptr;
    const int position = PositionOf(weapons, id);
    // Position 3 reads weapons[2]; 0, for an unknown id, reads weapons[0].
    return &weapons[position > 0 ? position - 1 : 0];
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ShopManager, "ShopManager") {
    type.field("data", &Kivo::ShopManager::data);
    type.field("dataNew", &Kivo::ShopManager::dataNew);
}
