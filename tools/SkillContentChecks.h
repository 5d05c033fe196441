#pragma once
// The content checks of the reward skills, with the game's own classes: "SkillDatas" holds one skill per
// kind (the first of a kind serves; a later one is never read), the coin skill is a BonusGemRewardSkill
// with coins to pay, every icon is a picture under "Icon/", every ranged-weapon skill names a weapon the
// game can mount, and display names, which become parts of event names, hold no spaces. Errors and
// warnings go to the log; the result is the error count.

#include <filesystem>

namespace tools {

int checkSkillContent(const std::filesystem::path& assets);

}  // namespace tools
