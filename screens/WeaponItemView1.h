#pragma once
// A weapon cell of the shop variant: a locked weapon cannot be tapped (the unlock button buys a random
// one); tapping an owned weapon puts it in the baby's hand.

#include "screens/ShopItemView.h"

namespace Kivo {

class WeaponItemView1 : public ShopItemView {
public:
    bool Owned(const std::string& itemId) override;
    bool Active(const std::string& itemId) override;
    void SetActive(const std::string& itemId) override;
    void Buy(const std::string& itemId) override;
    void Refresh() override;
    std::shared_ptr<platform::Sprite> GetSprite(const ShopItemData& item) override;
    void Select() override;
    void Buy() override;
};

}  // namespace Kivo
