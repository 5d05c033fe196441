#pragma once
// A row of reward-skill picks that grow in one after the other, each once the previous one has grown. No
// screen of the game holds it.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace Kivo {

class RewardSkill;
class RewardSkillItem;

class RewardSkillUI : public platform::Behaviour {
public:
    // Editor-set.
    std::vector<platform::Ref<RewardSkillItem>> items;
    float delayScale = 0.2f;
    float scaleDuration = 0.3f;
    std::vector<platform::Ref<RewardSkill>> datas;

    void onCreate() override;
    void onStart() override;

private:
    platform::Routine ShowItems();
};

}  // namespace Kivo
