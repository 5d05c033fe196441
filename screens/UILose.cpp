/*
 * Runs the lose popup: it logs the failure, prices and lays out the ways to revive, and carries
 * out the one the player picks. onEnable() settles freeRevive_ first, because the price, the icons
 * and the layout depend on it; SetupUI() then draws the screen and starts the routine that follows
 * the rewarded video's readiness. The gem, advertisement and replay paths each close the popup,
 * and leaving lets only the first of them through until the popup is enabled again. They also
 * share the count behind Revives(), which sets the next gem price and which replay puts back to 0.
 */
#include "screens/UILose.h"

#include <algorithm>

#include "core/Ads.h"
#include "core/AssetManager.h"
#include "core/Config.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "level/Gameplay.h"
#include "level/GameplayScene.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ChapterProgress.h"

namespace Kivo {
namespace {

// Index of the marker among a dot's children; SlideMarker() and ShowChapterDots() have to use the
// same one.
constexpr int kMarkerChild = 3;
// Babies a free or advertisement revive brings back.
constexpr int kFullSquad = 3;
constexpr float kAdsPollInterval = 1.0f;
constexpr float kSpinnerTurn = 1.5f;
constexpr float kPopDuration = 0.5f;
constexpr float kReplayDelay = 0.5f;
constexpr float kLateDelay = 2.0f;
constexpr float kMarkerDelay = 1.0f;
constexpr float kMarkerSlide = 1.0f;
// On level 5 the marker starts from the boss dot.
constexpr int kFirstBossLevel = 5;
// Counted from 0, so this is the seventh entry of listStep.
constexpr int kBossDot = 6;

int profileLevel() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->Level() : 1;
}

bool reviveEnabled() {
    const Config* config = Config::Instance();
    return config && config->ReviveEnabled();
}

void setActive(platform::Object* object, bool active) {
    if (object) object->setActive(active);
}

platform::Object* objectOf(const platform::Component* component) {
    return component ? &component->object() : nullptr;
}

}  // namespace

// Each revive moves one step along the price list, and counts past its end keep the last price:
// with four prices, a count of 6 reads index 3. The list must not be empty, since clamp needs its
// lower bound to be no greater than the upper.
int UILose::RevivePrice(bool freeRevive, int reviveCount) {
    if (freeRevive) return 0;
    const int last = static_cast<int>(REVIVE_GEM_LIST.size()) - 1;
    return REVIVE_GEM_LIST[static_cast<std::size_t>(std::clamp(reviveCount, 0, last))];
}

// Spends the coins of this run first and takes only the shortfall from the saved ones. With 30
// earned, 500 saved and a price of 100, coinEarned falls to -70, the profile goes to 430 and
// coinEarned ends at 0.
void UILose::PayRevive(int price, int& coinEarned, Profile& profile) {
    coinEarned -= price;
    if (coinEarned >= 0) return;
    profile.SetCoinAmount(profile.CoinAmount() + coinEarned);
    coinEarned = 0;
}

void UILose::PopIn(platform::Object* object, float delay) {
    if (!object) return;
    platform::Ref<platform::Transform> transform(&object->transform());
    // Set at once rather than with the tween, so the object stays invisible during the delay.
    transform->setLocalScale(platform::Vec3::zero());
    platform::tween::scaleTo(transform, 1.0f, kPopDuration).setDelay(delay).setEase(platform::Ease::OutBack);
}

// The same switch picks newUI2 in LogShown(), so the layout and what replay does change together.
bool UILose::ReplaysChapter() const {
    return reviveEnabled();
}

void UILose::onCreate() {
    // Kept from before the first opening, because SetPrice() and SetLayout() overwrite the label's
    // text and colour and a later opening needs the originals back.
    if (platform::ui::Text* label = GemButtonLabel()) {
        labelText = label->text();
        labelColor = label->color();
    }
}

void UILose::onEnable() {
    leaving = false;
    const Profile* profile = Profile::Instance();
    // Has to be known before SetupUI(). Outside the first chapter a missing profile means no free
    // revive.
    freeRevive_ = AssetManager::FirstChapter() || (profile && profile->ReviveChapterCount() <= 0);
    LogShown();
    SetupUI();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic4();
}

void UILose::onDisable() {
    Popup::onDisable();
    // The polling routine stops with the object; the music has to be told.
    if (SoundManager* sound = SoundManager::Instance()) sound->StopMusic4();
}

void UILose::LogShown() {
    GameEventController* events = GameEventController::Instance();
    Profile* profile = Profile::Instance();
    const int level = profileLevel();
    if (events) events->LogEvent_LevelFail(level);
    // Both go off first, so a popup opened again never keeps the layout of an earlier opening
    // beside the new one.
    setActive(oldUI.get(), false);
    setActive(newUI2.get(), false);
    // With revives off, only the level-fail event is sent and the popup counters stay as they are.
    if (!reviveEnabled()) {
        setActive(oldUI.get(), true);
        return;
    }
    // Raised before the event is sent, so a counter at 0 is reported as 1 on the first showing.
    if (profile) profile->SetNumberFirstPopupShow(profile->NumberFirstPopupShow() + 1);
    if (events && profile) events->RevivePopUpShow(level, type, popup, profile->NumberFirstPopupShow());
    setActive(newUI2.get(), true);
    if (profile) profile->SetFailSceneAppearCount(profile->FailSceneAppearCount() + 1);
    if (events && profile)
        events->LogEventNumberFailSceneAppear(level, fail, profile->FailSceneAppearCount());
}

void UILose::SetupUI() {
    SetPrice();
    startRoutine(PollAds());
    ShowBabyIcons();
    if (platform::Object* spinner = ChildObject(objectOf(adsReviveIcon.get()), 0)) {
        platform::Ref<platform::Transform> turning(&spinner->transform());
        // This runs at each enabling; a spin left over from an earlier one would otherwise turn
        // the same object together with the new one.
        platform::tween::killAll(turning);
        platform::tween::localRotateBy(turning, {0, 0, 359.9f}, kSpinnerTurn)
            .setEase(platform::Ease::Linear)
            .setLoops(-1);
    }
    PopInButtons();
    SlideMarker();
    if (const Profile* profile = Profile::Instance())
        ShowChapterDots(listStep, profile->Level(), profile->ProgressLevel(), kMarkerChild);
    ShowBossAvatar(bossAvatarsShow);
    // Comes after SetPrice() because both set the gem button's label and whether it can be
    // pressed, and the values from here are the ones that stay.
    SetLayout();
}

void UILose::SetPrice() {
    reviveGem_ = RevivePrice(freeRevive_, Revives());
    if (reviveGemText) reviveGemText->setText(std::to_string(reviveGem_));
    platform::ui::Text* label = GemButtonLabel();
    // An earlier opening may have left the label red or reading "REVIVE", so it is restored before
    // the new price is judged.
    if (label) {
        label->setText(labelText);
        label->setColor(labelColor);
    }
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Profile* profile = Profile::Instance();
    // Coins of this run and saved coins count together: 40 earned and 50 saved make 90, which
    // turns the label red at a price of 100.
    const int coins = (gameplay ? gameplay->CoinEarnedAmount : 0) + (profile ? profile->CoinAmount() : 0);
    if (gemReviveButton) gemReviveButton->setInteractable(coins >= reviveGem_);
    if (label && coins < reviveGem_) label->setColor(platform::Color::red());
}

// Shows as many icons as a gem revive would bring back babies. With no revives yet only icon 0
// passes the test, and OnGemReviveButtonClicked() then revives 1; after one revive icons 0 and 1
// show and it revives 2. A free revive shows the whole row.
void UILose::ShowBabyIcons() {
    for (std::size_t i = 0; i < blueMans.size(); ++i)
        setActive(blueMans[i].get(), freeRevive_ || static_cast<int>(i) <= Revives());
}

void UILose::PopInButtons() {
    PopIn(objectOf(replayButton.get()), kReplayDelay);
    PopIn(skipButton.get(), kLateDelay);
    if (loseProgressLine) {
        // Alpha 0 now, so the line stays hidden until its fade begins together with the skip
        // button.
        loseProgressLine->setColor({1, 1, 1, 0});
        platform::tween::fadeTo(platform::Ref<platform::ui::Graphic>(loseProgressLine.get()), 1, kPopDuration)
            .setDelay(kLateDelay);
    }
}

// Slides the marker from the player's current dot back to the first dot of the chapter. It gives
// up when there is no profile, no dot at that index or no marker under either dot.
void UILose::SlideMarker() {
    const Profile* profile = Profile::Instance();
    if (!profile || listStep.empty()) return;
    int index = CurrentDot(profile->Level(), profile->ProgressLevel());
    if (profile->Level() == kFirstBossLevel) index = kBossDot;
    if (index >= static_cast<int>(listStep.size())) return;
    platform::Object* marker = ChildObject(listStep[static_cast<std::size_t>(index)].get(), kMarkerChild);
    platform::Object* first = ChildObject(listStep.front().get(), kMarkerChild);
    if (!marker || !first) return;
    platform::Ref<platform::Transform> moving(&marker->transform());
    platform::Ref<platform::Transform> target(&first->transform());
    platform::tween::delayedCall(kMarkerDelay, [moving, target] {
        // The target's position is read when the delay is over, not when the popup opens. Both
        // objects may be gone by then, hence the test.
        if (moving && target) platform::tween::move(moving, target->position(), kMarkerSlide);
    }).link(platform::Ref<UILose>(this));
}

void UILose::SetLayout() {
    platform::ui::Text* label = GemButtonLabel();
    if (freeRevive_ && label) {
        label->setText("REVIVE");
        label->setColor(platform::Color::white());
    }
    setActive(gemReviveGroup.get(), !freeRevive_);
    setActive(freeReviveGroup.get(), freeRevive_);
    const Profile* profile = Profile::Instance();
    const int saved = profile ? profile->CoinAmount() : 0;
    // Only the saved coins count here, and strictly more than the price.
    if (gemReviveButton) gemReviveButton->setInteractable(saved > reviveGem_ || freeRevive_);
    const Config* config = Config::Instance();
    // With neither chapter variant on, both buttons keep the active state they already had.
    if (!config || (!config->ReviveChapterA() && !config->ReviveChapterB())) return;
    // Read once for this layout: PollAds() later changes whether the advertisement button can be
    // pressed, not which button is on show.
    const bool ready = Ads::RewardedVideoReady();
    platform::Object* gem = objectOf(gemReviveButton.get());
    platform::Object* ads = objectOf(adsReviveButton.get());
    if (config->ReviveChapterA()) {
        // Variant A prefers the video, and exactly one of the two buttons shows. Unless the revive
        // is free, a ready video shows the advertisement button; without one, 150 saved coins
        // against a price of 100 show the gem button, while 80 show the advertisement button,
        // which PollAds() keeps disabled until a video is ready.
        const bool showGem = freeRevive_ || (!ready && saved > reviveGem_);
        setActive(gem, showGem);
        setActive(ads, !freeRevive_ && (ready || !showGem));
        return;
    }
    // Variant B prefers gems. The state is set first because the next line reads it back. With too
    // few coins a ready video takes the gem button's place; with no video either, the gem button
    // returns, though it cannot be pressed.
    setActive(gem, saved > reviveGem_ || freeRevive_);
    const bool showAds = !(gem && gem->activeSelf()) && ready;
    setActive(ads, showAds);
    setActive(gem, !showAds);
}

// Checks before it waits, so the controls are right from the first pass. The icon and its spinning
// child are opposites: the spinner shows while no video is ready.
platform::Routine UILose::PollAds() {
    while (true) {
        const bool ready = Ads::RewardedVideoReady();
        if (adsReviveIcon) {
            adsReviveIcon->setEnabled(ready);
            setActive(ChildObject(&adsReviveIcon->object(), 0), !ready);
        }
        if (platform::Animator* pulse = AdsButtonAnimator()) pulse->setEnabled(ready);
        if (adsReviveButton) adsReviveButton->setInteractable(ready);
        co_await platform::wait::seconds(kAdsPollInterval);
    }
}

void UILose::OnGemReviveButtonClicked() {
    if (leaving) return;
    // Set before anything is counted or paid, so a second press cannot charge twice.
    leaving = true;
    Profile* profile = Profile::Instance();
    GameEventController* events = GameEventController::Instance();
    const int level = profileLevel();
    if (events && profile) {
        // Sent before NumberRevive goes up, so the events carry the number of revives before this
        // one.
        events->RevivePopupClickRevive(level, type, popup, profile->NumberRevive());
        events->RevivePopupClickReviveGem(level, type, popup, profile->NumberRevive());
        events->ReviveTotalShowClickReviveGem(type, popup);
    }
    if (profile) profile->SetNumberRevive(profile->NumberRevive() + 1);
    if (SceneManager* scenes = SceneManager::Instance()) scenes->ClosePopup();
    Gameplay* gameplay = Gameplay::Instance.get();
    if (gameplay && profile) PayRevive(reviveGem_, gameplay->CoinEarnedAmount, *profile);
    if (profile) {
        profile->SetFailSceneReviveByGemCount(profile->FailSceneReviveByGemCount() + 1);
        if (events) {
            // The gem count is already raised here but the total is not: a first gem revive
            // reports 0 earlier revives and 1 by gem.
            events->LogEventNumberReviveClick(level, fail, profile->FailSceneReviveCount());
            events->LogEventNumberReviveClickByGemSuccess(level, fail, profile->FailSceneReviveCount(),
                                                          profile->FailSceneReviveByGemCount());
        }
        profile->SetFailSceneReviveCount(profile->FailSceneReviveCount() + 1);
    }
    if (!gameplay) return;
    gameplay->EarnCoin(0);
    // Raised before the call below, so the first paid revive brings back 1 baby and the second 2.
    // A free one leaves the count, and with it the next price, alone.
    if (!freeRevive_) ++Revives();
    gameplay->Revive(freeRevive_ ? kFullSquad : Revives());
}

void UILose::OnAdsReviveButtonClicked() {
    // Only read here, not set: a player who breaks off the video must still be able to use the
    // other buttons. OnAdsRevived() sets it once the reward is earned.
    if (leaving) return;
    Ads* ads = Ads::Instance();
    if (!ads) return;
    platform::Ref<UILose> self(this);
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_Get_Revive, [self](RewardedVideoState state) {
        if (UILose* lose = self.get(); lose && state == RewardedVideoState::Watched) lose->OnAdsRevived();
    });
}

void UILose::OnAdsRevived() {
    // A reward that arrives after another way out was taken grants nothing.
    if (leaving) return;
    leaving = true;
    Profile* profile = Profile::Instance();
    GameEventController* events = GameEventController::Instance();
    const int level = profileLevel();
    if (events && profile) {
        events->RevivePopupClickRevive(level, type, popup, profile->NumberRevive());
        events->RevivePopupClickReviveAds(level, type, popup, profile->NumberRevive());
        events->ReviveTotalShowClickReviveAds(type, popup);
    }
    if (profile) {
        profile->SetNumberRevive(profile->NumberRevive() + 1);
        profile->SetFailSceneReviveByAdsCount(profile->FailSceneReviveByAdsCount() + 1);
        if (events) {
            events->LogEventNumberReviveClick(level, fail, profile->FailSceneReviveCount());
            events->LogEventNumberReviveClickByAdsSuccess(level, fail, profile->FailSceneReviveCount(),
                                                          profile->FailSceneReviveByAdsCount());
        }
        profile->SetFailSceneReviveCount(profile->FailSceneReviveCount() + 1);
    }
    if (SceneManager* scenes = SceneManager::Instance()) scenes->ClosePopup();
    // A watched video counts as a revive too and moves the next gem price one step on, although it
    // brings back the full squad.
    ++Revives();
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->Revive(kFullSquad);
}

void UILose::OnReplayButtonClicked() {
    if (leaving) return;
    leaving = true;
    // The next loss starts again from the first price and a single baby icon.
    Revives() = 0;
    Profile* profile = Profile::Instance();
    GameEventController* events = GameEventController::Instance();
    const int level = profileLevel();
    if (events) {
        events->LogEvent_LevelFail_ReplayClick(level);
        if (profile)
            events->LogEventLoseProgressClickAfterNumberRevive(level, fail, profile->FailSceneReviveCount());
    }
    GameplayScene* screen = GameplayScene::Instance.get();
    if (ReplaysChapter()) {
        // onEnable() takes a count of 0 or less as a free revive, so the next loss offers one
        // unless the count has been raised by then.
        if (profile) profile->SetReviveChapterCount(0);
        if (events && profile) {
            events->RevivePopupClickReviveLose(level, type, popup, profile->NumberRevive());
            events->ReviveTotalShowClickReviveLose(type, popup);
        }
        if (screen) screen->ReplayChapter();
    } else if (screen) {
        screen->Replay(true);
    }
    if (SceneManager* scenes = SceneManager::Instance()) scenes->ClosePopup();
}

// The animator is looked up on the button's parent, not on the button; null when any link is
// absent, which PollAds() checks.
platform::Animator* UILose::AdsButtonAnimator() const {
    platform::Transform* parent = adsReviveButton ? adsReviveButton->transform().parent() : nullptr;
    return parent ? parent->object().getComponent<platform::Animator>() : nullptr;
}

platform::ui::Text* UILose::GemButtonLabel() const {
    return gemReviveButton ? gemReviveButton->object().getComponentInChildren<platform::ui::Text>(true)
                           : nullptr;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::UILose, "UILose") {
    type.inherits<Kivo::Popup>();
    type.field("replayButton", &Kivo::UILose::replayButton);
    type.field("gemReviveButton", &Kivo::UILose::gemReviveButton);
    type.field("adsReviveButton", &Kivo::UILose::adsReviveButton);
    type.field("adsReviveIcon", &Kivo::UILose::adsReviveIcon);
    type.field("gemReviveGroup", &Kivo::UILose::gemReviveGroup);
    type.field("freeReviveGroup", &Kivo::UILose::freeReviveGroup);
    // The order of this list matters, as ShowBabyIcons() fills it from the front.
    type.field("blueMans", &Kivo::UILose::blueMans);
    type.field("reviveGemText", &Kivo::UILose::reviveGemText);
    type.field("skipButton", &Kivo::UILose::skipButton);
    type.field("loseProgressLine", &Kivo::UILose::loseProgressLine);
    type.field("oldUI", &Kivo::UILose::oldUI);
    type.field("newUI2", &Kivo::UILose::newUI2);
    // Order matters here too: SlideMarker() takes entry 0 as its goal and entry 6 as the boss dot.
    type.field("listStep", &Kivo::UILose::listStep);
    type.field("bossAvatarsShow", &Kivo::UILose::bossAvatarsShow);
    type.field("type", &Kivo::UILose::type);
    type.field("popup", &Kivo::UILose::popup);
    type.field("fail", &Kivo::UILose::fail);
    type.operation("OnReplayButtonClicked", &Kivo::UILose::OnReplayButtonClicked);
    type.operation("OnGemReviveButtonClicked", &Kivo::UILose::OnGemReviveButtonClicked);
    type.operation("OnAdsReviveButtonClicked", &Kivo::UILose::OnAdsReviveButtonClicked);
}
