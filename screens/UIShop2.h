#pragma once
// The shop: the player previews, buys and equips skins and weapons for coins, and earns 500 coins for a
// watched advertisement. Two lists of cells filled in catalogue order, a 3D baby wearing the selected
// skin and holding the selected weapon (dragging turns it), the balance, a buy button, an advertisement
// button and two tabs. Every enabling rebuilds the cells from the catalogue and the profile, so the
// screen is kept between visits.

#include <vector>

#include "core/Scene.h"
#include "platform/event/Any.h"
#include "platform/object/Ref.h"

namespace platform {
class Animator;
class Object;
class ParticleSystem;
class Transform;
namespace ui {
class Button;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace platform

namespace Kivo {

class CharacterItemView2;
class ShopItemView;
class SkinController;
class WeaponController;
class WeaponItemView2;

class UIShop2 : public Scene {
public:
    static inline platform::Ref<UIShop2> Instance;
    static constexpr int adsCoin = 500;
    static constexpr int kPreviewLayer = 12;
    static constexpr float kPreviewGrowSeconds = 0.4f;

    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;
    // The device back key, and the screen's back button: back to the level, wearing what was chosen.
    void OnBackButtonPressed() override;

    void OnSkinSelected(CharacterItemView2* cell);
    void OnWeaponSelected(WeaponItemView2* cell);
    // The selected cell of the visible list: locked and affordable shows buy, locked and too dear shows
    // the advertisement; owned shows neither.
    void RefreshButtons();
    // The preview grows in wearing the skin; any default baby skin shows as this build's character.
    void SetSkin(const std::string& id);
    void SetWeapon(const std::string& id);
    void RefreshSkins();
    void RefreshWeapons();
    void OnBuy();
    void ShowCharacterTab();
    void ShowWeaponTab();
    void ShowTabButton(int index);
    void OnBuyClicked();
    void AdsGem();
    // The coins fly to the balance; the last one to land credits the 500 coins, once.
    void CollectGemAnimation();
    void OnCoinChanged(platform::Any data);

    platform::Ref<CharacterItemView2> SelectedSkin;
    platform::Ref<WeaponItemView2> SelectedWeapon;

    // Editor-set.
    std::vector<platform::Ref<platform::ui::Button>> tabButtons;
    platform::Ref<platform::ui::ScrollRect> scrollCharacter;
    platform::Ref<platform::ui::ScrollRect> scrollWeapon;
    platform::Ref<SkinController> skinController;
    platform::Ref<WeaponController> weaponController;
    std::vector<platform::Ref<CharacterItemView2>> characterItemViews;
    std::vector<platform::Ref<WeaponItemView2>> weaponItemViews;
    platform::Ref<platform::ui::Text> coinText;
    platform::Ref<platform::Animator> characterAnimator;
    platform::Ref<platform::ParticleSystem> appearParticle;
    platform::Ref<platform::ui::Button> adsGemButton;
    platform::Ref<platform::ui::Button> buyButton;
    platform::Ref<platform::Object> gemGroup;
    platform::Ref<platform::Transform> gemPoint;
    platform::Ref<platform::ui::Text> adsGemText;

private:
    ShopItemView* ConsideredCell() const;
    bool SkinListShowing() const;
    void FillCells();
    void CreditAdsCoins();
};

}  // namespace Kivo
