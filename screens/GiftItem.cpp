/*
 * Loads a skin prize's picture from a folder per character: index 2 with the default skin name
 * gives "UISkins2/skins1".
 */
#include "screens/GiftItem.h"

#include "core/Config.h"
#include "platform/assets/Resources.h"
#include "platform/render/Sprite.h"

namespace Kivo {

std::shared_ptr<platform::Sprite> GiftItem::GetSkinSprite() const {
    if (type != GiftItemType::Skin) return nullptr;
    return platform::Resources::loadShared<platform::Sprite>(
        "UISkins" + std::to_string(Config::CharacterIndex()) + "/" + skinName);
}

}  // namespace Kivo
