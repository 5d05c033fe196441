#pragma once
// A weapon's record, at "Data/" + weapon name, beside the weapon's template of the same name. The record's
// own name is the weapon name everything else uses (the profile, the shop, runes, reward skills).

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimController.h"
#include "platform/anim/AnimationClip.h"
#include "platform/assets/DataAsset.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Sprite.h"

namespace Kivo {

class WeaponData : public platform::DataAsset {
public:
    const std::string& WeaponName() const { return name(); }

    std::shared_ptr<platform::Sprite> Icon;
    std::shared_ptr<platform::AnimationClip> AttackClip;  // nothing reads it
    // Overrides the baby's animations while the weapon is held.
    std::shared_ptr<platform::AnimController> Animator;
};

// The weapon catalogue, on the resource template "WeaponList". Its order is the order in which locked
// weapons are offered as rewards.
class WeaponList : public platform::Component {
public:
    std::vector<platform::Ref<WeaponData>> weapons;
};

}  // namespace Kivo
