#pragma once
// The lose popup, opened 1.5 s after the squad is lost. It shows the chapter's dots with the progress
// sliding back to the chapter's start and offers three ways on: a revive for coins (free throughout the
// first chapter and for the first revive of each later chapter), a revive for a rewarded advertisement,
// or a replay of the level.
//
// The popup is pooled, so it sets itself up again every time it is shown. Its buttons stay live while it
// animates out, so the first of its handlers to act closes the way for the others until it is shown
// again: a second tap can neither pay twice nor bring a second squad.

#include <array>
#include <string>
#include <vector>

#include "core/Popup.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class Animator;
class Object;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace platform

namespace Kivo {

class Profile;

class UILose : public Popup {
public:
    // Coin price of the first, second and third or later paid revive of the level.
    static constexpr std::array<int, 3> REVIVE_GEM_LIST{300, 600, 1400};

    // Paid and advertisement revives in the current attempt at the level; a replay or a win resets it.
    static inline int ReviveCount = 0;

    // The price shown: 0 when free, else by the paid revives taken so far.
    static int RevivePrice(bool freeRevive, int reviveCount);
    // Takes the price from the coins earned in the level first and the rest from the saved coins.
    static void PayRevive(int price, int& coinEarned, Profile& profile);

    // Editor-set.
    platform::Ref<platform::ui::Button> replayButton;
    platform::Ref<platform::ui::Button> gemReviveButton;
    platform::Ref<platform::ui::Button> adsReviveButton;
    platform::Ref<platform::ui::Image> adsReviveIcon;  // its first child is the loading spinner
    platform::Ref<platform::Object> gemReviveGroup;
    platform::Ref<platform::Object> freeReviveGroup;
    std::vector<platform::Ref<platform::Object>> blueMans;  // one per baby a coin revive brings back
    platform::Ref<platform::ui::Text> reviveGemText;
    platform::Ref<platform::Object> skipButton;
    platform::Ref<platform::ui::Image> loseProgressLine;
    platform::Ref<platform::Object> oldUI;
    platform::Ref<platform::Object> newUI2;
    // Seven dots, each with children 1 passed, 2 current and 3 marker.
    std::vector<platform::Ref<platform::Object>> listStep;
    std::vector<platform::Ref<platform::ui::Image>> bossAvatarsShow;
    // Parts of event names.
    std::string type = "failB";
    std::string popup = "show1";
    std::string fail;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    void OnReplayButtonClicked();
    void OnGemReviveButtonClicked();
    void OnAdsReviveButtonClicked();

    int reviveGem() const { return reviveGem_; }
    bool freeRevive() const { return freeRevive_; }

protected:
    // The paid revives this popup counts by.
    virtual int& Revives() { return ReviveCount; }
    // A replay goes back to the chapter's first level, rather than the level itself.
    virtual bool ReplaysChapter() const;
    virtual void PopInButtons();
    virtual void SetLayout();
    static void PopIn(platform::Object* object, float delay);

private:
    void LogShown();
    void SetupUI();
    void SetPrice();
    void ShowBabyIcons();
    void SlideMarker();
    void OnAdsRevived();
    platform::Routine PollAds();
    platform::ui::Text* GemButtonLabel() const;
    platform::Animator* AdsButtonAnimator() const;

    int reviveGem_ = 0;
    bool freeRevive_ = false;
    // A revive or replay is under way: the popup is on its way out.
    bool leaving = false;
    // The coin button's label as laid out, put back at every showing before the price colours it.
    std::string labelText;
    platform::Color labelColor = platform::Color::white();
};

}  // namespace Kivo
