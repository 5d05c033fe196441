#pragma once
// The shop variant: the player does not choose what to buy. One unlock button buys a random locked item
// of the visible tab at a price that rises with every such purchase (saved with the profile), and tapping
// an owned item equips it. It is the screen of a Shop2 scene whose root holds it instead of the shop.

#include <functional>
#include <vector>

#include "core/Scene.h"
#include "platform/event/Any.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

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

class CharacterItemView1;
class SkinController;
class WeaponController;
class WeaponItemView1;

class UIShop : public Scene {
public:
    static inline platform::Ref<UIShop> Instance;
    static constexpr int adsCoin = 500;
    static constexpr float kPreviewGrowSeconds = 0.4f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.4f;

    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;
    void OnBackButtonPressed() override;

    void SetSkin(const std::string& id);
    // Previews the current weapon: every caller has just made it the current one.
    void SetWeapon(const std::string& id);
    void RefreshSkins();
    void RefreshWeapons();
    void UpdatePriceText();
    void OnCoinChanged(platform::Any data);
    void ShowTabButton(int index);
    void ShowCharacterTab();
    void ShowWeaponTab();
    std::vector<CharacterItemView1*> SkinsLocked() const;
    std::vector<WeaponItemView1*> WeaponsLocked() const;
    bool AllSkinsUnlocked() const { return SkinsLocked().empty(); }
    bool AllWeaponsUnlocked() const { return WeaponsLocked().empty(); }
    // Shown while the tab has something locked; pressable and pulsing while the balance covers the price.
    void RefreshUnlockedButton();
    void UnlockRandomSkin();
    void UnlockRandomWeapon();
    void OnBuy();
    void AdsGem();
    void CollectGemAnimation();

    int unlockPrice = 0;
    bool active = false;
    std::function<void()> RefreshAction;

    // Editor-set.
    std::vector<platform::Ref<platform::ui::Button>> tabButtons;
    platform::Ref<platform::ui::ScrollRect> scrollCharacter;
    platform::Ref<platform::ui::ScrollRect> scrollWeapon;
    platform::Ref<SkinController> skinController;
    platform::Ref<WeaponController> weaponController;
    std::vector<platform::Ref<CharacterItemView1>> characterItemViews;
    std::vector<platform::Ref<WeaponItemView1>> weaponItemViews;
    platform::Ref<platform::ui::Text> coinText;
    platform::Ref<platform::Animator> characterAnimator;
    platform::Ref<platform::ParticleSystem> appearParticle;
    platform::Ref<platform::ui::Button> unlockButton;
    platform::Ref<platform::ui::Button> adsGemButton;
    platform::Ref<platform::ui::Text> priceText;
    platform::Ref<platform::Object> gemGroup;
    platform::Ref<platform::Transform> gemPoint;

private:
    void ShowTab(int index, int price, bool skins);
    void BindUnlock(void (UIShop::*unlock)());
    platform::TweenHandle pulse;
};

}  // namespace Kivo
