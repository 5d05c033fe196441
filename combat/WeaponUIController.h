#pragma once
// The HUD's ammo badge: it shows while a weapon with counted ammunition is held, with that weapon's icon
// and what is left. Both weapon events are shared by all babies, so it follows whichever weapon was
// mounted or fired last; ammunition changes only the number, a mount decides whether it shows.

#include <string_view>

#include "platform/event/Subscription.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace platform

namespace Kivo {

class Weapon;

class WeaponUIController : public platform::Behaviour {
public:
    // Declared for the HUD; nothing sets or reads it.
    static inline platform::Ref<WeaponUIController> Instance;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Each icon shows when the mounted weapon's object name contains the icon's name.
    void SetWeaponIcon(std::string_view weaponName);

    // Editor-set.
    platform::Ref<platform::Transform> group;
    platform::Ref<platform::Transform> weaponIcons;
    platform::Ref<platform::ui::Image> weaponIcon;  // not read
    platform::Ref<platform::ui::Text> weaponNumberText;

private:
    void OnWeaponChanged(Weapon* weapon);
    void OnAmountChanged(Weapon* weapon);
    void ShowAmount(const Weapon& weapon);

    platform::Subscription weaponChanged;
    platform::Subscription amountChanged;
};

}  // namespace Kivo
