#pragma once
// A skin cell of the shop variant: a locked skin cannot be tapped (the unlock button buys a random one);
// tapping an owned skin wears it.

#include "screens/ShopItemView.h"

namespace Kivo {

class CharacterItemView1 : public ShopItemView {
public:
    bool Owned(const std::string& itemId) override;
    bool Active(const std::string& itemId) override;
    void SetActive(const std::string& itemId) override;
    void Buy(const std::string& itemId) override;
    void Refresh() override;
    std::shared_ptr<platform::Sprite> GetSprite(const ShopItemData& item) override;
    // The shared tap, then the equip events on every tap.
    void Select() override;
    // The random unlock's pick: owned, worn and previewed with the flip.
    void Buy() override;
};

}  // namespace Kivo
