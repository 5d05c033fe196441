#pragma once
// The flow the skin and weapon reward screens share: the item is taken by watching an advertisement, or
// declined with the no-thanks button (shown after 2 s), which shows an interstitial. Either way the
// screen closes behind the loading shield, once, and the reward screen underneath carries on through
// its completion action.
//
// Both prepare themselves at creation, so each visit is a fresh screen (not kept after closing).

#include <functional>

#include "core/RewardedVideoState.h"
#include "core/Scene.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class Object;
namespace ui {
class Button;
}
}  // namespace platform

namespace Kivo {

class ItemRewardScreen : public Scene {
public:
    static constexpr float kMusicDelay = 0.2f;
    static constexpr float kNoThanksDelay = 2.0f;
    static constexpr float kCongratsDelay = 0.5f;
    static constexpr float kAcceptDelay = 2.5f;
    static constexpr int kPreviewLayer = 5;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    void OnAdsButtonClicked();
    void NoThanksButtonClicked();
    // The accept button too: closes the screen behind the loading shield, once.
    void Continue();
    // What the advertisement's answer does: Watched grants, Closed only counts the watch.
    void OnRewardAnswer(RewardedVideoState state);

    bool watched = false;
    bool contined = false;

    // Editor-set.
    platform::Ref<platform::ui::Button> adsButton;
    platform::Ref<platform::ui::Button> noThanksButton;
    platform::Ref<platform::ui::Button> acceptButton;
    platform::Ref<platform::Object> confetiFx;
    platform::Ref<platform::Object> labelReward;
    platform::Ref<platform::Object> labelCongrats;

protected:
    virtual void Grant() = 0;
    virtual void LogTaken() = 0;
    virtual void LogWatch() = 0;
    // Before the interstitial of a decline.
    virtual void Decline() {}
    // An answer outside the three states.
    virtual void UnknownAnswer(RewardedVideoState state) = 0;
    virtual SceneID ScreenId() const = 0;
    virtual const std::function<void()>& CompleteAction() const = 0;

private:
    platform::Routine ShowNoThanksLater();
    void Celebrate();
};

}  // namespace Kivo
