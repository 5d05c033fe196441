/*
 * Points the resource loader at one content folder, loads the skills under "SkillDatas", checks
 * them one at a time, then reports the kinds that no skill claimed. Errors are logged and counted
 * in a Checker shared by both passes, while warnings are logged without changing the result.
 */
#include "tools/SkillContentChecks.h"

#include <set>
#include <string>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/render/Sprite.h"
#include "screens/GachaController.h"
#include "screens/RewardSkill.h"

namespace tools {
namespace {

// Counts kinds from zero through RangedWeapon4, so a kind numbered after it would escape the
// missing-kind pass until this bound moves.
constexpr int kKinds = static_cast<int>(Kivo::SkillItemType::RangedWeapon4) + 1;

struct Checker {
    int errors = 0;
    void error(const std::string& what) {
        platform::log::error("SkillDatas: " + what);
        ++errors;
    }
};

void CheckSkill(Checker& c, const Kivo::RewardSkill& skill) {
    const std::string name = skill.name();
    if (!platform::Resources::loadShared<platform::Sprite>("Icon/" + skill.Icon))
        c.error(name + ": its icon \"Icon/" + skill.Icon + "\" is missing");
    if (skill.DisplayName.find(' ') != std::string::npos)
        platform::log::warning("SkillDatas: " + name + ": the display name holds a space");
    // The class decides here, not ItemType; both the record and the template must load.
    if (const auto* weapon = dynamic_cast<const Kivo::RangedWeaponRewardSkill*>(&skill)) {
        const bool mountable = platform::Resources::load<platform::DataAsset>("Data/" + weapon->weaponName) &&
                               platform::Resources::load<platform::Object>(weapon->weaponName);
        if (!mountable)
            c.error(name + ": the weapon \"" + weapon->weaponName + "\" has no Data/ record or template");
    }
    // Here ItemType decides, so a skill of this kind with another class gives a null cast, tested
    // before bonusGems is read.
    if (skill.ItemType == Kivo::SkillItemType::BonusGem) {
        const auto* coins = dynamic_cast<const Kivo::BonusGemRewardSkill*>(&skill);
        if (!coins || coins->bonusGems.empty())
            c.error(name + ": the coin skill is a BonusGemRewardSkill with coins in bonusGems");
    }
}

}  // namespace

int checkSkillContent(const std::filesystem::path& assets) {
    // Content without resources has said so already.
    if (!std::filesystem::is_directory(assets / "Resources")) return 0;
    // The loads in CheckSkill resolve against this root too, so it is restored only after the last
    // check.
    const std::filesystem::path previous = platform::Resources::contentRoot();
    platform::Resources::setContentRoot(assets / "Resources");
    Checker c;
    std::set<Kivo::SkillItemType> served;
    for (const platform::Ref<Kivo::RewardSkill>& skill :
         platform::Resources::loadAll<Kivo::RewardSkill>("SkillDatas")) {
        if (!skill) continue;
        // A repeated kind makes insert return false; the skill is still checked below, and its
        // errors count.
        if (!served.insert(skill->ItemType).second)
            platform::log::warning("SkillDatas: " + skill->name() + ": a second skill of kind " +
                                   Kivo::SkillItemName(skill->ItemType) + ", never used");
        CheckSkill(c, *skill);
    }
    // With no skills loaded, this adds kKinds errors, one per kind.
    for (int value = 0; value < kKinds; ++value) {
        const auto kind = static_cast<Kivo::SkillItemType>(value);
        if (!served.count(kind)) c.error("no skill of kind " + Kivo::SkillItemName(kind));
    }
    platform::Resources::setContentRoot(previous);
    return c.errors;
}

}  // namespace tools
