#pragma once
// One pick of the reward-skill draw: the skill's icon over a free look, or an advertisement look for the
// kinds paid with a rewarded advertisement. Picking it chooses the skill for the coming level, makes every
// pick of the draw unusable and starts the level while the draw closes.

#include <functional>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace platform

namespace Kivo {

class RewardSkill;

class RewardSkillItem : public platform::Behaviour {
public:
    // Seconds the icon flies off after a pick.
    static constexpr float equipTime = 0.3f;

    // Editor-set.
    platform::Ref<platform::ui::Image> skillIconImage;
    platform::Ref<platform::Object> adsGroup;  // holds a button
    platform::Ref<platform::Object> freeGroup;

    bool rewarded = false;
    bool collectByAds = false;
    platform::Ref<RewardSkill> rewardSkill;
    platform::Ref<platform::ui::Button> button;
    // Runs when this pick is taken.
    std::function<void()> OnCollectAction;

    void onCreate() override;

    void Init(RewardSkill* skill);
    // Nothing when already taken or without a skill; an advertisement pick waits for a watched
    // advertisement.
    void OnCollect();
    void Equip();
    void DisableButton();

private:
    void Collect();
    void FlyIconAway();
};

}  // namespace Kivo
