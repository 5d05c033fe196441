/*
 * Carries out what each reward skill does to the running level. Armour, the master card and the
 * weapon go to the one baby that leader() finds; extra babies, speed and the mini imposter work
 * through the squad or the level's list of blue babies. The singletons are looked up at each call,
 * so Excute has an effect only once the squad exists, and it does nothing when the squad or leader
 * is missing. The coin skill has no effect here: GetBonusGem just draws an amount for the caller
 * to pay. The registrations at the end expose the editor-set fields by name.
 */
#include "screens/RewardSkill.h"

#include "core/KivoUtils.h"
#include "core/SceneManager.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Gameplay.h"
#include "level/GameplayData.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace Kivo {
namespace {

Baby* leader() {
    const BabyGroup* squad = BabyGroup::Instance.get();
    return squad ? squad->LeaderBaby() : nullptr;
}

}  // namespace

void RewardSkill::TestExcute() {
    Excute();
    if (SceneManager* scenes = SceneManager::Instance()) scenes->ClosePopup();
}

void ArmorRewardSkill::Excute() {
    if (Baby* baby = leader()) baby->SetArmor(armor);
}

// The back shift applies to every baby and the per-index offset is added on top. With the leader
// at (1, 0, 5), two babies land at (0.8, 0, 4.8) and (1.2, 0, 4.8); a third in a group of three
// gets back twice and lands at (1, 0, 4.6).
platform::Vec3 BonusBabyRewardSkill::Place(platform::Vec3 leader, int index, int count) {
    const platform::Vec3 left{-Offset, 0, 0};
    const platform::Vec3 right{Offset, 0, 0};
    const platform::Vec3 back{0, 0, -Offset};
    platform::Vec3 offset{};
    if (count == 2 || count == 3) {
        if (index == 0) offset = left;
        if (index == 1) offset = right;
        if (index == 2 && count == 3) offset = back;
    }
    return leader + back + offset;
}

void BonusBabyRewardSkill::Excute() {
    Baby* first = leader();
    BabyGroup* squad = BabyGroup::Instance.get();
    const GameplayData* data = GameplayData::Instance.get();
    if (!first || !squad || !data || !data->babyTemplate) {
        platform::log::warning("BonusBabyRewardSkill: no leader or baby template, no babies added");
        return;
    }
    Gameplay* gameplay = Gameplay::Instance.get();
    platform::Object* parent = gameplay ? &gameplay->object() : nullptr;
    // Read once before the loop, so that all babies of one pick are placed around the same point
    // even if adding one moves the leader.
    const platform::Vec3 at = first->transform().position();
    for (int i = 0; i < bonusNumber; ++i) {
        const platform::Vec3 place = Place(at, i, bonusNumber);
        platform::Object* copy =
            platform::instantiate(data->babyTemplate, place, platform::Quat::identity(), parent);
        Baby* newcomer = copy ? copy->getComponent<Baby>() : nullptr;
        if (!newcomer) continue;
        // Switched on and put in place before AddBaby, so the squad receives a baby that is
        // already active and standing on its spot.
        copy->setActive(true);
        newcomer->Teleport(place);
        squad->AddBaby(newcomer);
    }
}

// Each call draws afresh, so a caller that shows and pays the amount must call once and keep the
// result.
int BonusGemRewardSkill::GetBonusGem() const {
    if (bonusGems.empty()) {
        platform::log::error("BonusGemRewardSkill " + name() + ": no bonusGems, no coins");
        return 0;
    }
    return KivoUtils::GetRandomElement(bonusGems);
}

// Works in two halves: babies that are blue now get the speed directly, and the squad keeps the
// rate for later ones. The halves are independent, so a missing level still leaves the rate
// stored.
void BonusSpeedRewardSkill::Excute() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    if (const Kivo::Level* level = gameplay ? gameplay->Level() : nullptr)
        for (const platform::Ref<Baby>& baby : level->BlueBabies())
            if (baby) baby->BonusSpeed(bonusSpeed, SpeedupRune::SpeedUpType::None);
    // A captive that turns blue later reads these.
    if (BabyGroup* squad = BabyGroup::Instance.get()) {
        squad->RewardSpeedUp = true;
        squad->BonusSpeedRate = bonusSpeed;
    }
}

void KeyMasterRewardSkill::Excute() {
    if (Baby* baby = leader()) baby->StartWithKeyMaster();
}

void MiniImposterRewardSkill::Excute() {
    if (BabyGroup* squad = BabyGroup::Instance.get()) squad->ActiveMiniImposter();
}

void RangedWeaponRewardSkill::Excute() {
    if (Baby* baby = leader()) baby->SetWeapon(weaponName);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RewardSkill, "RewardSkill") {
    type.field("ItemType", &Kivo::RewardSkill::ItemType);
    type.field("Price", &Kivo::RewardSkill::Price);
    type.field("Icon", &Kivo::RewardSkill::Icon);
    type.field("DisplayName", &Kivo::RewardSkill::DisplayName);
}

MEADOWRAID_TYPE(Kivo::ArmorRewardSkill, "ArmorRewardSkill") {
    type.inherits<Kivo::RewardSkill>();
    type.field("armor", &Kivo::ArmorRewardSkill::armor);
}

MEADOWRAID_TYPE(Kivo::BonusBabyRewardSkill, "BonusBabyRewardSkill") {
    type.inherits<Kivo::RewardSkill>();
    type.field("bonusNumber", &Kivo::BonusBabyRewardSkill::bonusNumber);
}

// The list has no default entries, so an asset that leaves bonusGems out takes the error path in
// GetBonusGem and yields 0.
MEADOWRAID_TYPE(Kivo::BonusGemRewardSkill, "BonusGemRewardSkill") {
    type.inherits<Kivo::RewardSkill>();
    type.field("bonusGems", &Kivo::BonusGemRewardSkill::bonusGems);
}

MEADOWRAID_TYPE(Kivo::BonusSpeedRewardSkill, "BonusSpeedRewardSkill") {
    type.inherits<Kivo::RewardSkill>();
    type.field("bonusSpeed", &Kivo::BonusSpeedRewardSkill::bonusSpeed);
}

MEADOWRAID_TYPE(Kivo::KeyMasterRewardSkill, "KeyMasterRewardSkill") {
    type.inherits<Kivo::RewardSkill>();
}

MEADOWRAID_TYPE(Kivo::MiniImposterRewardSkill, "MiniImposterRewardSkill") {
    type.inherits<Kivo::RewardSkill>();
}

MEADOWRAID_TYPE(Kivo::RangedWeaponRewardSkill, "RangedWeaponRewardSkill") {
    type.inherits<Kivo::RewardSkill>();
    type.field("weaponName", &Kivo::RangedWeaponRewardSkill::weaponName);
}
