#pragma once
// The per-baby weapon slot. For now it holds the catalogue lookup the profile and the reward screens use;
// mounting weapons on babies comes with the babies' weapons.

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

private:
    static inline platform::Ref<Kivo::WeaponList> weaponList;
};

}  // namespace Kivo
