#pragma once
// What one chest of the chest room holds: coins, or the top prize's skin.

#include <memory>
#include <string>

#include "platform/assets/EnumNames.h"

namespace platform {
class Sprite;
}

namespace Kivo {

enum class GiftItemType { Gem = 0, Skin = 1 };

MEADOWRAID_ENUM(GiftItemType, {"Gem", GiftItemType::Gem}, {"Skin", GiftItemType::Skin})

struct GiftItem {
    GiftItem(GiftItemType type, int gem) : type(type), gem(gem) {}

    GiftItemType type;
    int gem;
    std::string skinName = "skins1";

    // The skin's cell picture; null for coins.
    std::shared_ptr<platform::Sprite> GetSkinSprite() const;
};

}  // namespace Kivo
