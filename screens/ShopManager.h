#pragma once
// The way to the shop's catalogue. The manager and its ShopData sit in the first scene, which stays loaded
// for the whole run; a manager made on demand has no catalogue, and then every read logs an error and finds
// nothing. Ids match exactly (ordinal, case-sensitive) and the first entry with an id is the one that
// counts. Nothing here changes the catalogue.

#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/object/Ref.h"
#include "screens/ShopData.h"

namespace Kivo {

class ShopManager : public Singleton<ShopManager> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.ShopManager";

    ShopData* Data() const { return data.get(); }
    const std::vector<CharacterSkin>& CharacterSkins() const;
    const std::vector<WeaponSkin>& WeaponSkins() const;
    // Position counted from 1 of the first entry with that id; 0 when there is none.
    int SkinIndexOf(const std::string& skinName) const;
    int WeaponIndexOf(const std::string& weaponName) const;
    // The first weapon entry with that id, else the first weapon entry; null for an empty weapon list.
    const WeaponSkin* GetWeaponSkin(const std::string& id) const;

    // Editor-set.
    platform::Ref<ShopData> data;
    platform::Ref<ShopData> dataNew;  // a second catalogue; nothing reads it

private:
    // The catalogue in use, or null after an error line.
    const ShopData* Catalogue() const;
};

}  // namespace Kivo
