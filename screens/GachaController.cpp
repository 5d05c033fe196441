/*
 * Decides from the profile's level when the skill draw and the unlock popup open and what the draw
 * offers. ChapterProgress and BossIndex turn a level into a place and a chapter number for the
 * other methods. GetSkillItems empties suggestSkills, has a builder fill it for a replay, an
 * ordinary level or the level after a boss, then reorders it and returns a copy. The skill assets
 * are loaded at the first lookup and kept.
 */
#include "screens/GachaController.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/GameEventController.h"
#include "core/KivoUtils.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "level/BabyGroup.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "screens/RewardSkill.h"

namespace Kivo {
namespace {

constexpr int kFirstBossLevel = 5;
constexpr int kChapterLength = 7;
// The draw opens at these places in a chapter, from level 3 on.
constexpr int kFirstDrawLevel = 3;
constexpr int kOfferSize = 3;
constexpr int kMaxPasses = 50;

int profileLevel() {
    const Profile* profile = Profile::Instance();
    // Without a profile the level reads as 1, which is below the first draw level, so no draw
    // opens.
    return profile ? profile->Level() : 1;
}

}  // namespace

std::string SkillItemName(SkillItemType kind) {
    for (const auto& entry : meadowraidEnumNames(kind))
        if (entry.value == kind) return entry.name;
    // A value with no name in the enum table is written as its number.
    return std::to_string(static_cast<int>(kind));
}

int GachaController::ChapterProgress(int level) {
    // Level 5 gives 5, but later boss levels give 0: 12 is 7 % 7 = 0 and 13 is 1. Callers
    // therefore test the first boss level separately.
    return level <= kFirstBossLevel ? level : (level - kFirstBossLevel) % kChapterLength;
}

int GachaController::BossIndex(int level) {
    // The number rises on the boss level itself: 11 gives 6 / 7 = 0, 12 gives 1 and 19 gives 2.
    return level <= kFirstBossLevel ? 0 : (level - kFirstBossLevel) / kChapterLength;
}

bool GachaController::CheckBossLevel(int level) {
    if (level == kFirstBossLevel) return true;
    // Zero passes because GetSkillItems asks about the level before the current one, so level 1
    // takes the after-boss path. Levels 1 to 4 and negative ones fail the range test.
    return (level >= kFirstBossLevel + 1 || level == 0) && ChapterProgress(level) == 0;
}

void GachaController::RequestShowGacha() {
    const int level = profileLevel();
    const int progress = ChapterProgress(level);
    const bool drawHere = progress == 0 || progress == 1 || progress == 3 || progress == 5;
    if (level >= kFirstDrawLevel && drawHere) {
        const Config* config = Config::Instance();
        // The draw is skipped only when the switch is on and this is a replay; a missing Config
        // counts as the switch being off.
        if (!(config && config->ShowSkillOneTime()) || !GameEventController::Replay) {
            if (SceneManager* scenes = SceneManager::Instance()) scenes->OpenPopup(SceneID::Gacha);
            return;
        }
        if (RewardSkill* again = skillCollected.get()) again->Excute();
    }
    // Reached without a draw, or on a replay after the kept pick has been applied, so the skill
    // comes before the squad's start.
    if (BabyGroup* squad = BabyGroup::Instance.get()) squad->StartGame();
}

bool GachaController::RequestShowRewardSkill() {
    const int level = profileLevel();
    const Profile* profile = Profile::Instance();
    // The profile is tested before NothingToUnlock is asked, so a missing one answers false.
    if ((level != kFirstBossLevel && ChapterProgress(level) != 0) || !profile || profile->NothingToUnlock())
        return false;
    if (SceneManager* scenes = SceneManager::Instance()) scenes->OpenPopup(SceneID::RewardSkill);
    return true;
}

std::vector<SkillItemType> GachaController::GetSkillItems() {
    const int level = profileLevel();
    // The profile's level is the one about to be played, so at level 6 this asks about level 5. On
    // a replay the answer only selects the log line.
    const bool afterBoss = CheckBossLevel(level - 1);
    suggestSkills.clear();
    if (GameEventController::Replay) {
        platform::log::error(afterBoss ? "Thua boss" : "Choi lai level thuong");
        ReplayOffer();
    } else if (!afterBoss) {
        OrdinaryOffer();
    } else {
        platform::log::error("Vua thang boss");
        AfterBossOffer(level);
    }
    MoveOneToEnd();
    return {suggestSkills.begin(), suggestSkills.end()};
}

void GachaController::OrdinaryOffer() {
    const Profile* profile = Profile::Instance();
    if (!profile) return;
    // Each kind goes in at the front, so the order ends up as free[0], free[1], then the
    // advertisement kind. With fewer free kinds the offer is shorter.
    suggestSkills.push_front(profile->GetRandomAdsSkillItem());
    const std::vector<SkillItemType> free = profile->GetAllAvailbleFreeSkillItem();
    if (free.size() >= 2) suggestSkills.push_front(free[1]);
    if (!free.empty()) suggestSkills.push_front(free[0]);
}

void GachaController::ReplayOffer() {
    const Profile* profile = Profile::Instance();
    if (!profile) return;
    const std::vector<SkillItemType> free = profile->GetAllAvailbleFreeSkillItem();
    if (!free.empty()) suggestSkills.push_front(free[0]);
    if (profile->HasRangeWeaponAdsUnlock())
        suggestSkills.push_front(profile->GetRandomRangeWeaponAdsUnlocked());
    else if (free.size() >= 2)
        suggestSkills.push_front(free[1]);
    // Added last and so placed first, ahead of the ranged weapon or free[1], with free[0] behind
    // them.
    suggestSkills.push_front(SkillItemType::BonusBaby2);
}

void GachaController::AfterBossOffer(int level) {
    Profile* profile = Profile::Instance();
    if (!profile) return;
    // Applies from level 13, where BossIndex is 8 / 7 = 1; at level 6 it is 0. It runs before the
    // kinds are tested below, so those tests see the converted kind.
    if (BossIndex(level) > 0) profile->ConvertToAdsSkill(SkillItemType::RangedWeapon1);
    std::vector<SkillItemType> recent = profile->NewSkillOwnedList();
    if (recent.empty()) {
        OrdinaryOffer();
        return;
    }
    // The list's last two entries are offered, last one first: A, B, C gives C, B.
    std::reverse(recent.begin(), recent.end());
    int adsCount = 0;
    for (std::size_t i = 0; i < recent.size() && i < 2; ++i) {
        suggestSkills.push_back(recent[i]);
        if (profile->IsAdsSkillItem(recent[i])) ++adsCount;
    }
    std::vector<SkillItemType> free = profile->GetAllAvailbleFreeSkillItem();
    // Fills the offer up to three. If neither recent kind is an advertisement kind, one of those
    // goes in first; the remaining places take random free kinds. The pass limit guarantees that
    // the loop ends.
    for (int pass = 0; pass < kMaxPasses && static_cast<int>(suggestSkills.size()) < kOfferSize; ++pass) {
        if (adsCount == 0) {
            const std::vector<SkillItemType> offered(suggestSkills.begin(), suggestSkills.end());
            suggestSkills.push_front(profile->GetRandomAdsSkillItem(&offered));
            ++adsCount;
            continue;
        }
        // Repeated on each pass, so a kind just added cannot be drawn twice. When the free kinds
        // run out the offer stays shorter.
        std::erase_if(free, [this](SkillItemType kind) { return InOffer(kind); });
        if (free.empty()) break;
        suggestSkills.push_front(KivoUtils::GetRandomElement(free));
    }
}

void GachaController::MoveOneToEnd() {
    if (suggestSkills.empty()) return;
    const Profile* profile = Profile::Instance();
    // The scan does not stop at the first match, so the last advertisement kind wins. Free A,
    // advertisement B, free C becomes A, C, B; with no advertisement kind, A, B, C becomes B, C,
    // A.
    auto moved = suggestSkills.begin();
    for (auto it = suggestSkills.begin(); it != suggestSkills.end(); ++it)
        if (profile && profile->IsAdsSkillItem(*it)) moved = it;
    suggestSkills.splice(suggestSkills.end(), suggestSkills, moved);
}

bool GachaController::InOffer(SkillItemType kind) const {
    return std::find(suggestSkills.begin(), suggestSkills.end(), kind) != suggestSkills.end();
}

RewardSkill* GachaController::SkillCollected() const {
    return skillCollected.get();
}

void GachaController::SetSkillCollected(RewardSkill* skill) {
    skillCollected = platform::Ref<RewardSkill>(skill);
}

const std::vector<platform::Ref<RewardSkill>>& GachaController::SkillDatas() {
    // A separate flag, not an empty list, marks the load as done, so a folder without assets is
    // not searched again.
    if (!loaded) {
        loaded = true;
        rewardSkills = platform::Resources::loadAll<RewardSkill>("SkillDatas");
    }
    return rewardSkills;
}

RewardSkill* GachaController::GetSkillItemData(SkillItemType itemType) {
    for (const platform::Ref<RewardSkill>& skill : SkillDatas())
        if (skill && skill->ItemType == itemType) return skill.get();
    return nullptr;
}

std::shared_ptr<platform::Sprite> GachaController::GetSkillItemIcon(SkillItemType itemType) {
    const RewardSkill* skill = GetSkillItemData(itemType);
    // A kind without an asset has no icon path to build, so it gives null.
    return skill ? platform::Resources::loadShared<platform::Sprite>("Icon/" + skill->Icon) : nullptr;
}

}  // namespace Kivo
