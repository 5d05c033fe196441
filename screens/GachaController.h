#pragma once
// The reward-skill draw's manager, for the whole run: it decides before which levels the draw opens and
// what it offers, after which wins the unlock popup opens, and it keeps the "SkillDatas" assets. Reached
// only while one of the skill switches of Config is on.
//
// Levels count from 1; a chapter is levels 1-5, then every seven more, and its last level holds the boss.

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/object/Ref.h"
#include "screens/SkillItemType.h"

namespace platform {
class Sprite;
}

namespace Kivo {

class RewardSkill;

// The kind's name as the content spells it, for error lines.
std::string SkillItemName(SkillItemType kind);

class GachaController : public Singleton<GachaController> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.GachaController";

    // Level L's place in its chapter: L before level 6, else (L - 5) mod 7.
    static int ChapterProgress(int level);
    // The chapter's number past the first: 0 before level 6, else (L - 5) div 7.
    static int BossIndex(int level);
    // Levels 5, 12, 19, ... (and 0).
    static bool CheckBossLevel(int level);

    // At the level's start: opens the draw before levels 3, 5, 6, 8, 10, 12, 13, ... (the pick then starts
    // the squad); on a replay with ShowSkillOneTime the first try's pick applies again instead. Otherwise
    // the squad starts at once.
    void RequestShowGacha();
    // At the win, the profile level already raised: before a boss level with something still locked, opens
    // the unlock popup and answers true; else false, and the caller opens the reward screen.
    bool RequestShowRewardSkill();
    // The kinds the draw offers before the profile's level (at most three).
    std::vector<SkillItemType> GetSkillItems();

    // Every reward-skill asset of "SkillDatas", loaded once.
    const std::vector<platform::Ref<RewardSkill>>& SkillDatas();
    // The first asset of that kind; null when the content has none.
    RewardSkill* GetSkillItemData(SkillItemType itemType);
    std::shared_ptr<platform::Sprite> GetSkillItemIcon(SkillItemType itemType);

    // The first try's pick of the level, applied again on its replays under ShowSkillOneTime.
    RewardSkill* SkillCollected() const;
    void SetSkillCollected(RewardSkill* skill);

private:
    void OrdinaryOffer();
    void ReplayOffer();
    void AfterBossOffer(int level);
    // Puts the last advertisement kind of the offer (else its first kind) at its end.
    void MoveOneToEnd();
    bool InOffer(SkillItemType kind) const;

    platform::Ref<RewardSkill> skillCollected;
    std::list<SkillItemType> suggestSkills;
    std::vector<platform::Ref<RewardSkill>> rewardSkills;
    bool loaded = false;
};

}  // namespace Kivo
