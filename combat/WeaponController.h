#pragma once
// The per-baby weapon slot: it loads a weapon by name (its record at "Data/" + name and its template under
// the name itself), mounts it in the hand and gives the baby's animator the weapon's override. A name
// that is not a plain name inside the packaged content, or whose record or template is missing, leaves
// the held weapon as it was and reports the error; a baby created with such a name holds "Default".

#include <string>
#include <string_view>
#include <vector>

#include "combat/WeaponData.h"
#include "platform/event/Multicast.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Animator;
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class Baby;
class Weapon;

class WeaponController : public platform::Behaviour {
public:
    static constexpr const char* DEFAULT_WEAPON = "Default";
    // A weapon was mounted: the HUD badge follows it.
    static inline platform::Multicast<Kivo::Weapon*> OnWeaponChanged;

    // Mounts the profile's weapon, or "Default" when the build does not know it.
    void onCreate() override;

    // The record at "Data/" + name; null when missing or when the name is not a plain content name.
    static platform::Ref<WeaponData> GetWeapon(std::string_view weaponName);
    // False, with the error logged and the held weapon kept, when the record or the template is missing.
    bool SetWeapon(std::string_view weaponName, Baby* baby);
    // The shop's 3D preview: the template under "ShopPreview/", and no event.
    bool SetPreviewWeapon(std::string_view weaponName, Baby* baby);
    // The hand goes back to where it held the weapon at creation.
    void ResetWeaponPosition();

    Kivo::Weapon* Weapon() const { return weapon.get(); }

    // The catalogue's weapons in order, from the template "WeaponList", loaded on first use and kept for
    // the run. Empty, with an error line, when the content has no catalogue.
    static const std::vector<platform::Ref<WeaponData>>& WeaponList();
    static platform::Ref<platform::Object> LoadWeapon(std::string_view modelPath);
    static platform::Ref<platform::Object> LoadWeaponPreview(std::string_view modelPath);

    // Editor-set.
    platform::Ref<platform::Transform> weaponHolder;  // the hand bone
    platform::Ref<platform::Animator> animator;

private:
    // The mounted object, or null with the error logged.
    platform::Object* Mount(std::string_view weaponName, std::string_view templateFolder);

    platform::Ref<Kivo::Weapon> weapon;
    platform::Vec3 weaponLocalPoint{};
    platform::Quat weaponLocalRoate = platform::Quat::identity();
    static inline platform::Ref<Kivo::WeaponList> weaponList;
};

}  // namespace Kivo
