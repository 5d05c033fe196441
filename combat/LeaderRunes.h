#pragma once
// The runes whose power goes to the squad's leader at pickup and needs no undoing: the angel ring, one
// armour piece, a weapon (the bombs and guns run out on their own and hand back the worn weapon), and
// the coin rune, whose pickup is its whole reward.

#include <string>

#include "combat/Rune.h"

namespace Kivo {

class AngelRune : public Rune {
public:
    void Active(Kivo::Baby* baby) override;
    void Deactive(Kivo::Baby* /*baby*/) override {}
};

class ArmorRune : public Rune {
public:
    void Active(Kivo::Baby* baby) override;
    void Deactive(Kivo::Baby* /*baby*/) override {}
};

class BombRune : public Rune {
public:
    static constexpr const char* BombWeaponName = "BombWeapon";

    void Active(Kivo::Baby* baby) override;
    void Deactive(Kivo::Baby* /*baby*/) override {}
};

class GunRune : public Rune {
public:
    void Active(Kivo::Baby* baby) override;
    void Deactive(Kivo::Baby* /*baby*/) override {}

    // Editor-set.
    std::string gunName;  // the weapon to give
};

class CoinRune : public Rune {
public:
    void Active(Kivo::Baby* /*baby*/) override {}
    void Deactive(Kivo::Baby* /*baby*/) override {}
};

// The squad's leader at this moment, or null without a squad.
Kivo::Baby* RuneLeader();

}  // namespace Kivo
