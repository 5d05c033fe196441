#pragma once
// The per-baby weapon slot. For now it holds the catalogue lookup the profile and the reward screens use
// and the shop's and reward screens' previews; mounting weapons on babies comes with the babies' weapons.

#include <string>
#include <vector>

#include "combat/WeaponData.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace Kivo {

class WeaponController : public platform::Behaviour {
public:
    // The catalogue's weapons in order, from the template "WeaponList", loaded on first use and kept for
    // the run. Empty, with an error line, when the content has no catalogue.
    static const std::vector<platform::Ref<WeaponData>>& WeaponList();
    // The reward screen's model of the weapon, "Preview3D/" + name + "Preview"; null when there is none.
    static platform::Object* LoadWeaponPreview(const std::string& name);
    // The shop's model of the weapon ("ShopPreview/" + name) in the hand, in place of what it held; no
    // change event. A name without a model leaves the hand empty with an error line.
    void SetPreviewWeapon(const std::string& name, platform::Object* baby);

    // Editor-set.
    platform::Ref<platform::Transform> weaponHolder;

private:
    static inline platform::Ref<Kivo::WeaponList> weaponList;
    platform::Ref<platform::Object> previewWeapon;
};

}  // namespace Kivo
