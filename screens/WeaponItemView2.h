#pragma once
// A weapon cell of the shop: a locked weapon shows its price and can still be tapped to preview it in the
// baby's hand; the buy button buys the selected one.

#include "screens/ShopItemView.h"

namespace Kivo {

class WeaponItemView2 : public ShopItemView {
public:
    bool Owned(const std::string& itemId) override;
    bool Active(const std::string& itemId) override;
    void SetActive(const std::string& itemId) override;
    void Buy(const std::string& itemId) override;
    void Refresh() override;
    std::shared_ptr<platform::Sprite> GetSprite(const ShopItemData& item) override;
    void Select() override;
    void Buy() override;

    // Editor-set.
    platform::Ref<platform::ui::Text> priceText;
};

}  // namespace Kivo
