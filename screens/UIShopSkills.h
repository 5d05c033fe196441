#pragma once
// The in-level skill shop: a slot machine of two reels of power-up skills over the stopped level. After a
// first spin the player may buy one reel's skill for coins, spin again for coins before buying, take the
// other reel's skill for a rewarded advertisement once one is bought (which also closes the shop), or
// watch an advertisement for 300 coins. An immediately active skill starts at once and pays its coin
// bonus; any other starts on the leader when the shop closes and ends its time later. Closing resumes the
// level.
//
// The shop is pooled and sets itself up afresh at every opening. The buy and spin operations leave the
// balance check to their buttons' state.

#include <vector>

#include "combat/Skill.h"
#include "core/Popup.h"
#include "platform/engine/MainThread.h"
#include "platform/math/Vec3.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class Object;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace platform

namespace Kivo {

class UIShopSkills : public Popup {
public:
    // Entries on each reel.
    static constexpr int ReelLength = 10;
    static constexpr int RegularCount = 16;
    static constexpr int EpicCount = 3;
    // Coins per flying coin shown, and how far they scatter.
    static constexpr int CoinsPerFlyingCoin = 50;
    static constexpr float ScatterRadius = 240.0f;
    static constexpr int AdsCoin = 300;

    // Where a reel stops: the entry in the selection row after `steps` one-row steps down, from the entry
    // `current` in that row, on a reel of `length` entries.
    static int Landing(int length, int steps, int current);
    // A reel cell's place in its reel: the anchored position of an interface cell.
    static platform::Vec3 Place(const platform::ui::Image* cell);
    static void SetPlace(platform::ui::Image* cell, platform::Vec3 place);

    // Editor-set.
    platform::Ref<platform::ui::Text> txtCoin;
    platform::Ref<platform::Object> firstGroup;
    platform::Ref<platform::Object> secondGroup;
    std::vector<platform::Ref<platform::ui::Image>> imgsFirst;  // top to bottom
    std::vector<platform::Ref<platform::ui::Image>> imgsSecond;
    platform::Ref<platform::ui::Image> firstDeactive;
    platform::Ref<platform::ui::Image> secondDeactive;
    platform::Ref<platform::ui::Button> rerollButton;
    platform::Ref<platform::ui::Button> firstButton;
    platform::Ref<platform::ui::Button> secondButton;
    platform::Ref<platform::ui::Button> firstAdsButton;
    platform::Ref<platform::ui::Button> secondAdsButton;
    platform::Ref<platform::ui::Button> getCoinButton;
    platform::Ref<platform::ui::Button> closeButton;
    std::vector<Skill> regulars;
    std::vector<Skill> epics;
    std::vector<Skill> mythics;
    float timeRoll = 1.0f;  // seconds for one full turn of a reel
    platform::Ref<platform::Object> flyGemTemplate;
    platform::Ref<platform::Transform> globalGem;

    // The entries of each reel, from the pools above.
    std::vector<const Skill*> firstTemp;
    std::vector<const Skill*> secondTemp;
    int idVisualColFirst = 2;
    int idVisualColSecond = 2;
    bool IsGetAnySKill = false;
    bool IsBuyFirstSkill = false;
    bool IsBuySecondSkill = false;
    float yUnit = 0;
    platform::Vec3 top1{}, top2{}, bot1{}, bot2{};
    int numberRoll1 = 0;
    int numberRoll2 = 0;
    const Skill* firstCurrentSkill = nullptr;
    const Skill* secondCurrentSkill = nullptr;
    int x1 = 0, x2 = 0, t1 = 0, t2 = 0;
    bool IsALineRollDone = false;

    void onCreate() override;
    void Init(const platform::Any& data) override;

    void OnClickReRoll();
    void OnClickFirst();
    void OnClickSecond();
    void OnClickFirstAds();
    void OnClickSecondAds();
    void OnClickGetCoin();
    void OnClickClose();
    void Roll();
    void CheckActiveImmediately(const Skill* skill, platform::Transform* from, platform::Callback callback);
    void SetButtonState();
    // The shown coins fly from `from` to the balance; the whole amount is credited once, then `then` runs.
    void FlyCoins(int gemValue, platform::Transform* from, platform::Callback then);

private:
    void BindButtons();
    void ResetVisit();
    // A reel's skill for a watched advertisement (the first reel's or the second's); the shop then closes.
    void TakeSkillForAds(bool first);
    std::vector<const Skill*> DrawEntries() const;
    void ShowReel(const std::vector<const Skill*>& entries,
                  const std::vector<platform::Ref<platform::ui::Image>>& cells);
    void LandSecondReel();
    void RefreshCoins();
    platform::Routine SpinReel(std::vector<platform::Ref<platform::ui::Image>> cells, platform::Vec3 top,
                               platform::Vec3 bottom, int steps, float stepTime);
    void OnReelStopped();
    void ActivateLater(const Skill* skill);
    int Balance() const;

    // The close was taken: the skills it starts must not start twice.
    bool closing = false;
    // The cells' laid-out positions, both reels in order.
    std::vector<platform::Vec3> layout;
};

}  // namespace Kivo
