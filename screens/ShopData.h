#pragma once
// The shop's catalogue: the skins and the weapons on sale, in shop order. A cell shows the entry at its
// position, and the position counted from 1 is what the publisher hears as an unlock's "Type".

#include <string>
#include <vector>

#include "platform/object/Component.h"

namespace Kivo {

struct ShopItemData {
    // A skin id ("Skins/" + id) or a weapon name as the weapon catalogue knows it.
    std::string id;
    // The cell picture inside the shop's picture folder for the cell's kind.
    std::string image;
    int price = 0;
};

// The two lists' element kinds; they add nothing.
struct CharacterSkin : ShopItemData {};
struct WeaponSkin : ShopItemData {};

class ShopData : public platform::Component {
public:
    std::vector<CharacterSkin> characterSkins;
    std::vector<WeaponSkin> weaponSkins;
};

}  // namespace Kivo
