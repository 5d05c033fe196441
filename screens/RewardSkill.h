#pragma once
// A reward skill: a one-level bonus for the squad that the player takes in the skill draw before a level
// (extra babies, armour, speed, a ranged weapon, the master card, the mini imposter, or coins). Each kind
// is a data asset in the "SkillDatas" folder; the level driver applies the profile's chosen kinds once the
// draw has closed. Skill assets never change at run time; their effects belong to the level's squad.

#include <string>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/math/Vec3.h"
#include "screens/SkillItemType.h"

namespace Kivo {

class RewardSkill : public platform::DataAsset {
public:
    // Editor-set.
    SkillItemType ItemType = SkillItemType::BonusBaby1;
    int Price = 100;          // coins, in the unlock popup
    std::string Icon;         // the picture "Icon/" + Icon
    std::string DisplayName;  // part of the draw's and the unlock popup's event names

    // Applies the skill to the running level's squad.
    virtual void Excute() = 0;
    // An editor aid: applies it and closes the top popup.
    void TestExcute();
};

// The leader gets that many armour layers.
class ArmorRewardSkill : public RewardSkill {
public:
    int armor = 1;
    void Excute() override;
};

// Babies join the squad just behind the leader.
class BonusBabyRewardSkill : public RewardSkill {
public:
    static constexpr float Offset = 0.2f;

    int bonusNumber = 1;
    void Excute() override;

    // Where baby `index` of `count` lands, from the leader's position: two side by side, three in a
    // triangle, any other number all on the one spot behind.
    static platform::Vec3 Place(platform::Vec3 leader, int index, int count);
};

// Coins, paid out by the draw itself; nothing happens in the level.
class BonusGemRewardSkill : public RewardSkill {
public:
    std::vector<int> bonusGems;
    void Excute() override {}
    // One of bonusGems at random; 0 (with an error line) when the list is empty.
    int GetBonusGem() const;
};

// Every squad baby runs faster, and so do captives freed later in the level.
class BonusSpeedRewardSkill : public RewardSkill {
public:
    float bonusSpeed = 0.15f;
    void Excute() override;
};

// The leader carries the master card from the start.
class KeyMasterRewardSkill : public RewardSkill {
public:
    void Excute() override;
};

// The mini imposter joins the squad: while it stands, the level is not lost.
class MiniImposterRewardSkill : public RewardSkill {
public:
    void Excute() override;
};

// The leader holds this weapon for the level.
class RangedWeaponRewardSkill : public RewardSkill {
public:
    std::string weaponName;
    void Excute() override;
};

}  // namespace Kivo
