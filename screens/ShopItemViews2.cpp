// The skin and weapon cells of the shop screen.

#include "core/Config.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SoundManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/CharacterItemView2.h"
#include "screens/UIShop2.h"
#include "screens/WeaponItemView2.h"

namespace Kivo {
namespace {

Profile* Player() {
    return Profile::Instance();
}

std::shared_ptr<platform::Sprite> Picture(const std::string& path) {
    return platform::Resources::loadShared<platform::Sprite>(path);
}

// The price and its parent show on a locked item only.
void ShowPrice(const platform::Ref<platform::ui::Text>& priceText, int price, bool owned) {
    platform::ui::Text* text = priceText.get();
    if (!text) return;
    // The number is written only while it will be seen: a locked item at 500 shows "500", an owned
    // one just has its price hidden.
    if (!owned) text->setText(std::to_string(price));
    // Hiding the parent takes along whatever else sits under it beside the number; a text without
    // a parent is switched on its own.
    platform::Transform* parent = text->transform().parent();
    (parent ? parent->object() : text->object()).setActive(!owned);
}

bool CanAfford(const ShopItemView& cell) {
    const Profile* profile = Player();
    // An exact match is enough: 300 coins buy an item priced 300. Without a profile nothing can be
    // bought.
    return profile && profile->CoinAmount() >= cell.Price();
}

void Charge(int price) {
    // Has no check of its own, so callers must test CanAfford first to keep the balance from going
    // below zero.
    if (Profile* profile = Player()) profile->SetCoinAmount(profile->CoinAmount() - price);
}

void Confirm(ShopItemView& cell) {
    // Played here because the Select of these cells, unlike the base one, has no effect or sound.
    cell.PlayEffect();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("confirm");
    if (UIShop2* shop = UIShop2::Instance.get()) shop->OnBuy();
}

}  // namespace

// ---- skins ----

bool CharacterItemView2::Owned(const std::string& itemId) {
    return Player() && Player()->OwnedSkin(itemId);
}

bool CharacterItemView2::Active(const std::string& itemId) {
    return Player() && Player()->CurrentSkin() == itemId;
}

void CharacterItemView2::SetActive(const std::string& itemId) {
    // Only stores and logs; Select does the shop refresh afterwards. As Select calls this just for
    // an owned skin not yet worn, tapping the worn one again logs no equip.
    if (Profile* profile = Player()) profile->SetCurrentSkin(itemId);
    LogEvent("shopA_equip_" + itemId);
    LogEvent("shopA_totalequip_skin");
}

void CharacterItemView2::Buy(const std::string& /*itemId*/) {}

std::shared_ptr<platform::Sprite> CharacterItemView2::GetSprite(const ShopItemData& item) {
    Config* config = Config::Instance();
    // The red picture needs both the cell's flag and the experiment; otherwise the entry's own
    // image is used. With character index 2 the path is "UISkins2/baby_red".
    const bool red = isDefaultCharacter && config && config->ExperiementManager().EnemyWithColors();
    return Picture("UISkins" + std::to_string(Config::CharacterIndex()) + "/" +
                   (red ? "baby_red" : item.image));
}

void CharacterItemView2::Refresh() {
    const UIShop2* shop = UIShop2::Instance.get();
    // The mark follows the shop's selected cell, not what is worn, so a locked skin can be marked
    // while another stays equipped. Without a shop no cell is marked.
    if (!RefreshFrame(shop && shop->SelectedSkin.get() == this)) return;
    if (image) image->setSprite(GetSprite(*data));
    const bool owned = Unlocked();
    // RefreshFrame has already hidden the lock, so only the locked case needs handling.
    if (!owned && unknown) unknown->setActive(true);
    if (image) image->object().setActive(true);
    ShowPrice(priceText, Price(), owned);
}

void CharacterItemView2::Select() {
    // Replaces the base Select without calling it, because locked skins can be selected here as
    // well; ownership only decides whether the skin is also equipped.
    if (!data) return;
    const bool owned = Unlocked();
    Selected = true;
    UIShop2* shop = UIShop2::Instance.get();
    // Refresh asks the shop which cell is selected, so the shop hears of the tap before anything
    // is redrawn.
    if (shop) shop->OnSkinSelected(this);
    if (owned && !IsActive()) {
        PostSelectEvent(*data);
        SetActive(data->id);
    }
    if (shop) {
        shop->RefreshSkins();
        // Runs for locked skins too, so the shop is given the tapped skin whether or not it was
        // equipped.
        shop->SetSkin(data->id);
    }
    Refresh();
}

void CharacterItemView2::Buy() {
    // Leaves before anything changes, so a purchase that can't be paid for neither selects nor
    // logs.
    if (!data || !CanAfford(*this)) return;
    // A copy, so the id and price charged and logged stay fixed even if the refreshes inside
    // Select give the cell another entry.
    const ShopItemData bought = *data;
    // Bought before Select, so that Select finds the skin owned and equips it in the same step.
    // From 1000 coins, a skin at 300 then leaves 700.
    if (Profile* profile = Player()) profile->BuySkin(bought.id);
    Select();
    Charge(bought.price);
    Confirm(*this);
    LogEvent("shopA_own_" + bought.id);
    if (GameEventController* events = GameEventController::Instance()) events->LogEventBuySkinShopA();
}

// ---- weapons ----

bool WeaponItemView2::Owned(const std::string& itemId) {
    return Player() && Player()->OwnedWeapon(itemId);
}

bool WeaponItemView2::Active(const std::string& itemId) {
    return Player() && Player()->CurrentWeapon() == itemId;
}

void WeaponItemView2::SetActive(const std::string& itemId) {
    if (Profile* profile = Player()) profile->SetCurrentWeapon(itemId);
    LogEvent("shopA_equip_" + itemId);
    LogEvent("shopA_totalequip_weapon");
}

void WeaponItemView2::Buy(const std::string& /*itemId*/) {}

std::shared_ptr<platform::Sprite> WeaponItemView2::GetSprite(const ShopItemData& item) {
    return Picture("UIWeapons/" + item.image);
}

void WeaponItemView2::Refresh() {
    const UIShop2* shop = UIShop2::Instance.get();
    // Weapons keep their own selection in the shop, so marking a weapon leaves the marked skin
    // alone.
    if (!RefreshFrame(shop && shop->SelectedWeapon.get() == this)) return;
    if (image) image->setSprite(GetSprite(*data));
    const bool owned = Unlocked();
    if (!owned && unknown) unknown->setActive(true);
    if (image) image->object().setActive(true);
    ShowPrice(priceText, Price(), owned);
}

void WeaponItemView2::Select() {
    if (!data) return;
    // Read once before the shop is called, so the equip decision rests on ownership at the moment
    // of the tap.
    const bool owned = Unlocked();
    Selected = true;
    UIShop2* shop = UIShop2::Instance.get();
    if (shop) shop->OnWeaponSelected(this);
    // A locked weapon skips this block but still reaches SetWeapon below, while the profile's
    // current weapon stays unchanged.
    if (owned && !IsActive()) {
        PostSelectEvent(*data);
        SetActive(data->id);
    }
    if (shop) {
        shop->RefreshWeapons();
        shop->SetWeapon(data->id);
    }
    Refresh();
}

void WeaponItemView2::Buy() {
    if (!data || !CanAfford(*this)) return;
    const ShopItemData bought = *data;
    if (Profile* profile = Player()) profile->BuyWeapon(bought.id);
    // Equips the weapon just bought and redraws the cell, which hides its price and lock now that
    // it is owned.
    Select();
    Charge(bought.price);
    Confirm(*this);
    LogEvent("shopA_own_" + bought.id);
    if (GameEventController* events = GameEventController::Instance()) events->LogEventBuyWeaponShopA();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::CharacterItemView2, "CharacterItemView2") {
    type.inherits<Kivo::ShopItemView>();
    // Set per cell, as it singles out the skin whose picture the experiment may swap; weapon cells
    // have no such field.
    type.field("isDefaultCharacter", &Kivo::CharacterItemView2::isDefaultCharacter);
    type.field("priceText", &Kivo::CharacterItemView2::priceText);
}

MEADOWRAID_TYPE(Kivo::WeaponItemView2, "WeaponItemView2") {
    type.inherits<Kivo::ShopItemView>();
    type.field("priceText", &Kivo::WeaponItemView2::priceText);
}
