/*
 * Keeps an ammo badge in step with two static weapon events. A weapon change decides visibility
 * first and fills in the number and icon only for a weapon that shows its amount. An amount change
 * goes straight to the number and never reveals a hidden badge. The subscriptions last from
 * onEnable to onDisable, so a disabled controller hears neither event.
 */
#include "combat/WeaponUIController.h"

#include <string>

#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kivo {

void WeaponUIController::onCreate() {
    // Hidden until a weapon change asks for it.
    if (platform::Transform* badge = group.get()) badge->object().setActive(false);
}

void WeaponUIController::onEnable() {
    // The handlers are bound to this object, so both subscriptions are kept as members and reset
    // in onDisable; otherwise an event could still reach a disabled controller.
    weaponChanged = WeaponController::OnWeaponChanged.subscribe(
        platform::Handler<Weapon*>::bind(this, &WeaponUIController::OnWeaponChanged));
    amountChanged =
        Weapon::OnAmountChanged.subscribe(platform::Handler<Weapon*>::bind(this, &WeaponUIController::OnAmountChanged));
}

void WeaponUIController::onDisable() {
    weaponChanged.reset();
    amountChanged.reset();
}

void WeaponUIController::OnWeaponChanged(Weapon* weapon) {
    platform::Transform* badge = group.get();
    // Tweens still running on the group are stopped first, so they cannot go on altering the badge
    // after its new state is set.
    if (badge) platform::tween::killAll(group);
    // A null weapon counts as one without an amount and hides the badge.
    const bool shown = weapon && weapon->showAmountUI;
    if (badge) badge->object().setActive(shown);
    if (!shown) return;
    ShowAmount(*weapon);
    SetWeaponIcon(weapon->object().name());
}

void WeaponUIController::OnAmountChanged(Weapon* weapon) {
    if (weapon) ShowAmount(*weapon);
}

void WeaponUIController::ShowAmount(const Weapon& weapon) {
    if (platform::ui::Text* text = weaponNumberText.get()) text->setText(std::to_string(weapon.M_Amount()));
}

// The mounted object carries the copy suffix, so the icon's name is looked for inside it.
void WeaponUIController::SetWeaponIcon(std::string_view weaponName) {
    platform::Transform* icons = weaponIcons.get();
    if (!icons) return;
    for (int i = 0; i < icons->childCount(); ++i) {
        platform::Object& icon = icons->child(i)->object();
        // Every icon is set on each pass, which also hides the previous one. For an object named
        // "BowCopy" an icon "Bow" is found and shown, while "Axe" is not and is hidden.
        icon.setActive(weaponName.find(icon.name()) != std::string_view::npos);
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::WeaponUIController, "WeaponUIController") {
    type.field("group", &Kivo::WeaponUIController::group);
    type.field("weaponIcons", &Kivo::WeaponUIController::weaponIcons);
    type.field("weaponIcon", &Kivo::WeaponUIController::weaponIcon);
    type.field("weaponNumberText", &Kivo::WeaponUIController::weaponNumberText);
}
