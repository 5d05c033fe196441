#pragma once
// The machine gun: each attack fires a volley of three bullets 0.1 s of real time apart, one straight at
// the target and two turned 15 or 30 degrees to either side, for one unit of ammunition.

#include <array>

#include "combat/GunWeapon.h"

namespace Kivo {

class MachineGun : public GunWeapon {
public:
    static constexpr int VolleySize = 3;
    static constexpr float SpreadStep = 15.0f;

    // The turn of each bullet of a volley about the vertical axis, in degrees, from the three draws:
    // `side` (1 or -1), and whether the third bullet goes to the other side.
    static std::array<float, VolleySize> VolleyAngles(int side, bool otherSide);

    void DoShoot(platform::Object* enemy, DamageType damageType) override;

    // Editor-set.
    float timePerBulletInShoot = 0.1f;
};

}  // namespace Kivo
