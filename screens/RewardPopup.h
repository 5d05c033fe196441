#pragma once
// The screen after every won level. It types the level's results out line by line, fills the skin bar
// with the captives freed and then the weapon bar with the guards beaten (a full bar hands its skin or
// weapon to the reward screen of its own), offers five times the level's coins for a rewarded
// advertisement, and leads to the chest room with three keys, else to the next level.
//
// When it opens, the profile already holds the next level and the level's coins are already banked; the
// finished level is the profile's level minus one. It sets itself up at creation and is destroyed when it
// closes.

#include <functional>
#include <string>
#include <vector>

#include "core/Scene.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace platform {
class Object;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace platform

namespace Kivo {

class SkinData;
class WeaponData;

class RewardPopup : public Scene {
public:
    // The results of the level just won, built by the level driver.
    struct Data {
        int GemCollected = 0;  // coins earned in the level
        int BabyNumber = 0;    // babies that reached the ship
        int WhiteBabyRescue = 0;
        int RedmanKilled = 0;
        bool Boss = false;
    };

    // How a coin flight shares its total out over the coins that fly.
    struct CoinSplit {
        int coins = 0;
        int oneGemValue = 0;
        int remainder = 0;  // added to the last coin
    };
    static CoinSplit SplitCoins(int gemNumber, int totalGem);

    // What the bars' targets read when nothing is left to win.
    static constexpr int InfinityProgessNumber = 9999;
    // Coins the bonus flight shows.
    static constexpr int kBonusFlightCoins = 20;

    // Set by the latest reward screen at its creation; the skin and weapon reward screens run them when
    // they close.
    static inline std::function<void()> skinRewardCompleteAction;
    static inline std::function<void()> weaponRewardCompleteAction;

    // Editor-set.
    platform::Ref<platform::ui::Button> continueButton;
    platform::Ref<platform::ui::Button> x5GemButton;
    platform::Ref<platform::ui::Button> noThanksButtoon;
    std::vector<platform::Ref<platform::Object>> coinFx;  // the fourth plays when the bonus is granted
    platform::Ref<platform::ui::Image> skinFillImage;
    platform::Ref<platform::ui::Image> weaponFillImage;
    platform::Ref<platform::Object> sliderSkin;
    platform::Ref<platform::Object> sliderWeapon;
    platform::Ref<platform::ui::Button> getSkin;
    platform::Ref<platform::ui::Button> getWeapon;
    platform::Ref<platform::ui::Text> gemRewardText;
    platform::Ref<platform::ui::Text> blueRescueText;
    platform::Ref<platform::ui::Text> redmankillText;
    platform::Ref<platform::ui::Text> gemText;
    platform::Ref<platform::ui::Text> levelNameText;
    platform::Ref<platform::ui::Text> completeGemText;
    platform::Ref<platform::ui::Text> collectedText;
    platform::Ref<platform::ui::Text> progressSkinText;
    platform::Ref<platform::ui::Text> progressWeaponText;
    platform::Ref<platform::ui::RectTransform> gemSpawnPos;
    platform::Ref<platform::ui::RectTransform> globalGem;
    platform::Ref<platform::Object> flyGemTemplate;
    platform::Ref<platform::Object> loadingSkin;
    platform::Ref<platform::Object> loadingWeapon;
    platform::Ref<platform::Object> collectFx;
    platform::Ref<platform::Object> uiGroup;
    platform::Ref<platform::Object> bonusLevelGroup;
    platform::Ref<platform::Object> unknownSkin;
    platform::Ref<platform::Object> unknownWeapon;
    // Flat stand-ins for the 3D previews: the skin's colour, the weapon's name.
    platform::Ref<platform::ui::Image> skinPreview;
    platform::Ref<platform::ui::Text> weaponPreview;
    float typingCharacterTime = 0.1f;
    float typingSpacingTime = 0.8f;

    void Init(const platform::Any& data) override;
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;

    void OnContinueButtonClicked();
    void OnX5ButtonClicked();
    void OnNothankButtonClicked();
    void OnRewardSkin();
    void OnRewardWeapon();
    // The coin flight for the coins as they are, not multiplied.
    void CollectX5Coin();
    void FakeDataToTest() {}

    int RewardGem() const { return rewardGem; }
    bool Rewarded() const { return rewarded; }
    bool HasReward() const { return _hasReward; }

private:
    void BindButtons();
    void ShowBars();
    void RefreshSkinPreview();
    void RefreshWeaponPreview();
    void ShowSkinPreview(const SkinData* shown);
    void ShowWeaponPreview(const WeaponData* shown);
    void OnX5Answer(bool watched);
    void CollectAndContinue();
    void Continue();
    platform::Routine ShowSequence();
    platform::Routine TypeLabel(platform::Ref<platform::ui::Text> label);
    platform::Routine SkinBar();
    platform::Routine WeaponBar();
    platform::Routine Offer();
    platform::Routine IE_CoinFly(int gemNumber, int totalGem);
    // Fills the bar to value/amount and counts its label up from `from`, a "gift_gain" for each step.
    void RunBar(platform::ui::Image* fill, platform::ui::Text* counter, int from, int value, int amount,
                platform::Ease ease);
    void FlyOneCoin(int index, float radius, std::function<void()> onArrived);

    int rewardGem = 0;
    int whiteBabyRescue = 0;
    int redmanKill = 0;
    int skinProgress = 0;
    int weaponProgress = 0;
    int level = 0;
    bool rewarded = false;
    bool _hasReward = false;
    // Continue or no-thanks was pressed: the screen is on its way to the next one.
    bool leaving = false;
    SkinData* skin = nullptr;
    WeaponData* weapon = nullptr;
    platform::TweenHandle noThanksTween;
};

}  // namespace Kivo
