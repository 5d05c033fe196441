#pragma once
// The reward-skill draw before a level: up to three skills grow in one after another and the player takes
// one, free or for a rewarded advertisement. It has no way out but a pick, which starts the level; the
// chosen skills apply to the squad once the draw has animated out. A coin pick pays its coins in a flight
// to the balance and closes the draw when the last coin lands.
//
// The draw prepares itself at creation, so each opening is a fresh instance.

#include <array>
#include <vector>

#include "core/Popup.h"
#include "platform/event/Any.h"
#include "platform/math/Vec3.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "screens/SkillItemType.h"

namespace platform {
class Object;
class Transform;
namespace ui {
class Text;
}
}  // namespace platform

namespace Kivo {

class RewardSkill;
class RewardSkillItem;

class GachaPopup : public Popup {
public:
    static inline platform::Ref<GachaPopup> Instance;

    static constexpr float explodeTime = 0.4f;
    static constexpr float flyTime = 0.35f;
    static constexpr float delayMoveTime = 0.05f;

    // Editor-set.
    std::vector<platform::Ref<RewardSkillItem>> items;
    platform::Ref<platform::ui::Text> textCoin;
    float delayScale = 0.2f;
    float scaleDuration = 0.3f;
    platform::Ref<platform::Transform> gemPoint;
    platform::Ref<platform::Object> gemGroup;

    std::array<platform::Ref<RewardSkill>, 3> datas;
    std::vector<SkillItemType> skillItems;

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;

    void DisableAllItem();
    // The picked skills apply once the draw is on its way out.
    void AnimateOut() override;
    // The coin pick's flight from `startPoint`; the last coin credits `coinAmount` and closes the draw.
    void CollectGemAnimation(platform::Vec3 startPoint, int coinAmount);
    // The bus's coin change: the balance shows the profile's coins.
    void OnCoinAmountChangedHandler(platform::Any data);

private:
    platform::Routine ShowItems();
};

}  // namespace Kivo
