#pragma once
// What one hit carries from its source to the one it hits: the kind of hit, the push direction and the
// points of damage. Copied by value.

#include <cstdint>

#include "platform/assets/EnumNames.h"
#include "platform/math/Vec3.h"

namespace Kivo {

// A baby attacking out of the hiding pose deals Stealth, out of water WaterStealth.
enum class DamageType { Normal = 0, Electric = 1, UFO = 2, Stealth = 3, WaterStealth = 4, Kick = 5 };
MEADOWRAID_ENUM(DamageType, {"Normal", DamageType::Normal}, {"Electric", DamageType::Electric},
                {"UFO", DamageType::UFO}, {"Stealth", DamageType::Stealth},
                {"WaterStealth", DamageType::WaterStealth}, {"Kick", DamageType::Kick})

struct DamageInfo {
    DamageInfo() = default;
    DamageInfo(Kivo::DamageType damageType, platform::Vec3 direction, std::int32_t damage)
        : DamageType(damageType), Direction(direction), Damage(damage) {}

    Kivo::DamageType DamageType = Kivo::DamageType::Normal;
    // World space, normally the flat unit vector from the attacker to the victim.
    platform::Vec3 Direction{};
    std::int32_t Damage = 0;
};

}  // namespace Kivo
