#pragma once
// The unlock popup after the win that leads to a boss level: up to two locked reward skills for coins,
// and 1000 coins for a rewarded advertisement. Its skip button is the only way on, to the level-end
// reward screen. It prepares itself at creation, so each opening is a fresh instance; with nothing left
// to unlock it goes straight on to the reward screen.

#include <functional>
#include <vector>

#include "core/Popup.h"
#include "platform/event/Any.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class Object;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace platform

namespace Kivo {

class RewardSkill;
class UnlockSkillItem;

class RewardSkillPopup : public Popup {
public:
    static constexpr int adsCoin = 1000;
    static constexpr float explodeTime = 0.4f;
    static constexpr float flyTime = 0.5f;

    // Every cell checks its price again; set by the popup at creation.
    static inline std::function<void()> CheckStateSkillItemsAction;
    // Kinds unlocked since the last skip, across popups.
    static inline int numberItemsCollect = 0;

    // Editor-set.
    std::vector<platform::Ref<UnlockSkillItem>> items;
    float scaleDuration = 0.3f;
    platform::Ref<platform::ui::Text> textCoin;
    platform::Ref<platform::ui::Text> skipText;
    platform::Ref<platform::Object> skipButton;
    platform::Ref<platform::ui::Button> adsButton;
    platform::Ref<platform::Object> gemGroup;
    platform::Ref<platform::Transform> gemPoint;

    std::vector<platform::Ref<RewardSkill>> datas;
    int numberClickAdsGem = 0;

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;

    void CheckStateSkillItems();
    void AdsGem();
    void CollectGemAnimation();
    void Skip();
    // The bus's coin change: the balance shows the profile's coins.
    void OnCoinAmountChangedHandler(platform::Any data);

private:
    platform::Routine ShowItems();
    // Offers the first two locked kinds and moves one of the list to its end.
    void OfferLocked();

    // The skip was taken: the popup is on its way to the reward screen.
    bool leaving = false;
};

}  // namespace Kivo
