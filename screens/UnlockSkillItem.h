#pragma once
// One locked reward skill in the unlock popup, with its price. It can be pressed only while the balance
// covers the price; pressing it pays, unlocks the kind for the coming draws and ticks the cell.

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace platform

namespace Kivo {

class RewardSkill;

class UnlockSkillItem : public platform::Behaviour {
public:
    // Editor-set.
    platform::Ref<platform::ui::Button> button;
    platform::Ref<platform::ui::Image> skillIconImage;
    platform::Ref<platform::Object> checkmark;
    platform::Ref<platform::Object> priceGroup;
    platform::Ref<platform::ui::Text> priceText;
    platform::Color colorDisable{103.0f / 255.0f, 103.0f / 255.0f, 103.0f / 255.0f, 1.0f};

    bool rewarded = false;
    platform::Ref<RewardSkill> rewardSkill;

    void onCreate() override;

    void Init(RewardSkill* skill);
    // Pressable exactly while the balance covers the price.
    void CheckStateButton();
    // Nothing when already unlocked, without a skill, or short of coins.
    void OnCollect();
};

}  // namespace Kivo
