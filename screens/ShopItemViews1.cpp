// The skin and weapon cells of the shop variant.

#include "core/Analytics.h"
#include "core/Profile.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "screens/CharacterItemView1.h"
#include "screens/UIShop.h"
#include "screens/WeaponItemView1.h"

namespace Kivo {
namespace {

Profile* Player() {
    return Profile::Instance();
}

// Owned: tappable unless worn, marked when worn. Locked: covered and out of reach.
void RefreshCell(ShopItemView& cell) {
    // Reads ownership and wear from the cell's own overrides, so one helper serves skins and
    // weapons alike.
    const bool owned = cell.Unlocked();
    const bool worn = owned && cell.IsActive();
    // Follows the profile, not the last tap: once another item is worn, refreshing the old cell
    // clears its mark and brings back its select button. A locked cell leaves Selected as it was.
    if (owned) cell.Selected = worn;
    if (cell.selectButton) cell.selectButton->setActive(owned && !worn);
    if (cell.selectedIcon) cell.selectedIcon->object().setActive(worn);
    if (cell.unknown) cell.unknown->setActive(!owned);
}

// Runs after the new item is owned and equipped. RefreshAction may be unset, so it is tested
// before the call.
void AfterBuy() {
    UIShop* shop = UIShop::Instance.get();
    if (!shop) return;
    shop->OnBuy();
    if (shop->RefreshAction) shop->RefreshAction();
}

}  // namespace

// ---- skins ----

bool CharacterItemView1::Owned(const std::string& itemId) {
    // Without a profile nothing counts as owned, so the cells show as locked.
    return Player() && Player()->OwnedSkin(itemId);
}

bool CharacterItemView1::Active(const std::string& itemId) {
    return Player() && Player()->CurrentSkin() == itemId;
}

void CharacterItemView1::SetActive(const std::string& itemId) {
    // The profile is written before the shop refreshes: Active compares with CurrentSkin, so a
    // cell redrawn earlier would still mark the old skin.
    if (Profile* profile = Player()) profile->SetCurrentSkin(itemId);
    if (UIShop* shop = UIShop::Instance.get()) {
        shop->RefreshSkins();
        shop->SetSkin(itemId);
    }
}

// Buying by id does nothing here; a purchase goes through Buy() without arguments, which works on
// the cell's entry.
void CharacterItemView1::Buy(const std::string& /*itemId*/) {}

std::shared_ptr<platform::Sprite> CharacterItemView1::GetSprite(const ShopItemData& item) {
    return platform::Resources::loadShared<platform::Sprite>("UISkins/" + item.image);
}

void CharacterItemView1::Refresh() {
    // Passes false because RefreshCell decides the mark afterwards from what is worn.
    if (!RefreshFrame(false)) return;
    if (image) {
        image->setSprite(GetSprite(*data));
        image->object().setActive(true);
    }
    RefreshCell(*this);
}

void CharacterItemView1::Select() {
    // The base does the equipping, calling back into this class's SetActive and Refresh; only the
    // event logging is added here.
    ShopItemView::Select();
    if (!data) return;
    LogEvent("shopB_equip_" + data->id);
    LogEvent("shopB_totalequip_skin");
}

void CharacterItemView1::Buy() {
    if (!data) return;
    const std::string id = data->id;
    // Ownership has to come before Select, whose Unlocked check would otherwise turn the new skin
    // away unequipped.
    if (Profile* profile = Player()) profile->BuySkin(id);
    LogEvent("shopB_own_" + id);
    Select();
    AfterBuy();
}

// ---- weapons ----

bool WeaponItemView1::Owned(const std::string& itemId) {
    return Player() && Player()->OwnedWeapon(itemId);
}

bool WeaponItemView1::Active(const std::string& itemId) {
    // Compared with the profile on each call, so the cell needs no worn flag of its own to keep in
    // step.
    return Player() && Player()->CurrentWeapon() == itemId;
}

void WeaponItemView1::SetActive(const std::string& itemId) {
    // Stored first for the same reason as with skins: the weapon cells take their marks from
    // CurrentWeapon when redrawn.
    if (Profile* profile = Player()) profile->SetCurrentWeapon(itemId);
    if (UIShop* shop = UIShop::Instance.get()) {
        shop->RefreshWeapons();
        shop->SetWeapon(itemId);
    }
}

void WeaponItemView1::Buy(const std::string& /*itemId*/) {}

std::shared_ptr<platform::Sprite> WeaponItemView1::GetSprite(const ShopItemData& item) {
    // The picture is found by the entry's image name, not its id, so the two can differ.
    return platform::Resources::loadShared<platform::Sprite>("UIWeapons/" + item.image);
}

void WeaponItemView1::Refresh() {
    if (!RefreshFrame(false)) return;
    if (image) {
        image->setSprite(GetSprite(*data));
        image->object().setActive(true);
    }
    // Comes last, because RefreshFrame has just shown the select button and hidden the lock
    // whatever the ownership.
    RefreshCell(*this);
}

void WeaponItemView1::Select() {
    ShopItemView::Select();
    if (!data) return;
    LogEvent("shopB_equip_" + data->id);
    LogEvent("shopB_totalequip_weapon");
}

void WeaponItemView1::Buy() {
    if (!data) return;
    // Makes the weapon owned so that Select can equip it at once; AfterBuy then tells the shop
    // once the cell is up to date.
    if (Profile* profile = Player()) profile->BuyWeapon(data->id);
    Select();
    AfterBuy();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::CharacterItemView1, "CharacterItemView1") {
    // The cell registers no fields of its own; its picture, button, marks and Select operation
    // come from the base.
    type.inherits<Kivo::ShopItemView>();
}

MEADOWRAID_TYPE(Kivo::WeaponItemView1, "WeaponItemView1") {
    type.inherits<Kivo::ShopItemView>();
}
