/*
 * Runs a reward offer from its first display to its closing. Creation binds the buttons and sets
 * what is visible, and a delayed routine offers the way out. An advertisement's answer goes
 * through OnRewardAnswer to the subclass's Grant and then to Celebrate, which ends by showing the
 * accept button; declining goes straight to Continue. Two flags keep the order: watched shuts off
 * the offer once it is granted, and contined lets the closing run once.
 */
#include "screens/ItemRewardScreen.h"

#include "core/Ads.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/routine/Wait.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "screens/ShowHide.h"

namespace Kivo {

using screen::Show;
using screen::ShowOwner;

void ItemRewardScreen::onCreate() {
    const platform::Ref<ItemRewardScreen> self(this);
    const auto bind = [&self](const platform::Ref<platform::ui::Button>& button,
                              void (ItemRewardScreen::*handler)()) {
        if (!button) return;
        // The listener holds its own copy of self, because it outlives this call, and checks it on
        // each click.
        button->onClick.addListener([self, handler] {
            if (ItemRewardScreen* screen = self.get()) (screen->*handler)();
        });
    };
    bind(adsButton, &ItemRewardScreen::OnAdsButtonClicked);
    bind(noThanksButton, &ItemRewardScreen::NoThanksButtonClicked);
    Show(labelReward.get(), true);
    Show(labelCongrats.get(), false);
    ShowOwner(noThanksButton, false);
    // The reward screen showed the shield before opening this one.
    if (SceneManager* navigator = SceneManager::Instance()) navigator->HideLoading();
    bind(acceptButton, &ItemRewardScreen::Continue);
    ShowOwner(acceptButton, false);
}

void ItemRewardScreen::onEnable() {
    platform::tween::delayedCall(kMusicDelay, [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic2();
    }).link(platform::Ref<ItemRewardScreen>(this));
}

void ItemRewardScreen::onDisable() {
    // Also silences the reward screen underneath for the rest of its visit.
    if (SoundManager* sound = SoundManager::Instance()) sound->StopMusic2();
}

void ItemRewardScreen::onStart() {
    startRoutine(ShowNoThanksLater());
}

platform::Routine ItemRewardScreen::ShowNoThanksLater() {
    co_await platform::wait::seconds(kNoThanksDelay);
    // The advertisement may have been watched within the first 2 s; the button must then stay
    // hidden, since the item is already granted.
    if (!watched) ShowOwner(noThanksButton, true);
}

void ItemRewardScreen::OnAdsButtonClicked() {
    if (watched) return;
    Ads* ads = Ads::Instance();
    if (!ads) return;
    const platform::Ref<ItemRewardScreen> self(this);
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_GetReward, [self](RewardedVideoState state) {
        if (ItemRewardScreen* screen = self.get()) screen->OnRewardAnswer(state);
    });
}

void ItemRewardScreen::OnRewardAnswer(RewardedVideoState state) {
    switch (state) {
        case RewardedVideoState::Watched:
            LogTaken();
            // Set before Grant so that later presses of either offer button return early, and so
            // the delayed routine doesn't bring the no-thanks button back.
            watched = true;
            ShowOwner(adsButton, false);
            ShowOwner(noThanksButton, false);
            Grant();
            Celebrate();
            return;
        // Closed and Failed leave watched false and both buttons as they were, so the player can
        // try again or decline.
        case RewardedVideoState::Closed:
            LogWatch();
            return;
        case RewardedVideoState::Failed:
            return;
    }
    UnknownAnswer(state);
}

void ItemRewardScreen::Celebrate() {
    const platform::Ref<ItemRewardScreen> self(this);
    platform::tween::delayedCall(kCongratsDelay, [self] {
        ItemRewardScreen* screen = self.get();
        if (!screen) return;
        Show(screen->confetiFx.get(), true);
        Show(screen->labelReward.get(), false);
        Show(screen->labelCongrats.get(), true);
        // Starts after the first delay has run out, so the accept button appears 0.5 + 2.5 = 3 s
        // after the grant.
        platform::tween::delayedCall(kAcceptDelay, [self] {
            if (ItemRewardScreen* later = self.get()) ShowOwner(later->acceptButton, true);
        }).link(self);
    }).link(self);
}

void ItemRewardScreen::NoThanksButtonClicked() {
    if (watched) return;
    Decline();
    // The interstitial's callback is empty: Continue is called right after the request and doesn't
    // depend on the advertisement's end.
    if (Ads* ads = Ads::Instance()) ads->ShowInterstitial([] {}, ZRVIVAdPositionName::IV_SuccessReward);
    Continue();
}

void ItemRewardScreen::Continue() {
    if (contined) return;
    contined = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("confirm", 1.0f);
    SceneManager* navigator = SceneManager::Instance();
    if (!navigator) return;
    const SceneID id = ScreenId();
    // Copied, along with the id, because the callback runs these after the screen is asked to
    // close, and must not reach back into it.
    const std::function<void()> complete = CompleteAction();
    navigator->ShowLoading(false, 1.0f, [id, complete] {
        if (SceneManager* shown = SceneManager::Instance()) {
            shown->CloseScene(id);
            shown->HideLoading();
        }
        // Calling an empty std::function would throw, so a screen without a completion action just
        // closes.
        if (complete) complete();
    });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ItemRewardScreen, "ItemRewardScreen") {
    type.inherits<Kivo::Scene>();
    type.field("adsButton", &Kivo::ItemRewardScreen::adsButton);
    type.field("noThanksButton", &Kivo::ItemRewardScreen::noThanksButton);
    type.field("acceptButton", &Kivo::ItemRewardScreen::acceptButton);
    type.field("confetiFx", &Kivo::ItemRewardScreen::confetiFx);
    type.field("labelReward", &Kivo::ItemRewardScreen::labelReward);
    type.field("labelCongrats", &Kivo::ItemRewardScreen::labelCongrats);
}
