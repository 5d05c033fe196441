#pragma once
// A skin cell of the shop: a locked skin shows its price and can still be tapped to preview it; the buy
// button buys the selected one.

#include "screens/ShopItemView.h"

namespace Kivo {

class CharacterItemView2 : public ShopItemView {
public:
    bool Owned(const std::string& itemId) override;
    bool Active(const std::string& itemId) override;
    void SetActive(const std::string& itemId) override;
    void Buy(const std::string& itemId) override;
    void Refresh() override;
    std::shared_ptr<platform::Sprite> GetSprite(const ShopItemData& item) override;
    // The tap: reports the selection, equips an owned skin not worn yet and previews the skin either way.
    void Select() override;
    // Too few coins buys nothing; otherwise the skin is owned, worn and paid for.
    void Buy() override;

    // Editor-set.
    bool isDefaultCharacter = false;
    platform::Ref<platform::ui::Text> priceText;
};

}  // namespace Kivo
