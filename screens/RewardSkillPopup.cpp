/*
 * Offers up to two locked skills in a popup, lets the player earn coins with rewarded videos, and
 * leads on to the reward screen. onCreate picks the offers and hides the cells, onStart launches
 * the routine that reveals them one by one, and onEnable and onDisable hold the coin subscription
 * and the music. Coins go from AdsGem through CollectGemAnimation into the profile, after which
 * the cells are checked again. The leaving flag marks that the way out has begun, either in Skip
 * or at once in onCreate when nothing is locked, and it stops later steps from starting.
 */
#include "screens/RewardSkillPopup.h"

#include <algorithm>
#include <string>

#include "core/Ads.h"
#include "core/EventManager.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/CoinReward.h"
#include "screens/GachaController.h"
#include "screens/RewardSkill.h"
#include "screens/UnlockSkillItem.h"

namespace Kivo {
namespace {

constexpr std::size_t kOffered = 2;
constexpr float kFirstShowDelay = 0.1f;
constexpr float kCellDelay = 0.1f;
constexpr float kSkipWait = 1.0f;
constexpr float kSkipDelay = 1.5f;
constexpr float kSkipGrow = 0.25f;

// Subscribe and Unsubscribe both build their handler here, so the two name the same popup and
// method and the removal can match what was added.
EventManager::Handler coinHandler(RewardSkillPopup* popup) {
    return EventManager::Handler::bind(popup, &RewardSkillPopup::OnCoinAmountChangedHandler);
}

void showRewardScreen() {
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->ShowRewardUI();
}

void closePopup() {
    if (SceneManager* scenes = SceneManager::Instance()) scenes->ClosePopup();
}

}  // namespace

void RewardSkillPopup::onCreate() {
    Profile* profile = Profile::Instance();
    // Counted before the check for locked skills, so a popup that leaves at once is counted as
    // shown too.
    if (profile) profile->SetSkillPopUpShow(profile->SkillPopUpShow() + 1);
    if (GameEventController* events = GameEventController::Instance()) events->SkillsPopupTotalShow();
    platform::Ref<RewardSkillPopup> self(this);
    CheckStateSkillItemsAction = [self] {
        if (RewardSkillPopup* popup = self.get()) popup->CheckStateSkillItems();
    };
    if (!profile || profile->NotAvailbleSkillList().empty()) {
        // Stops onStart from launching the reveal and Skip from opening a second reward screen
        // while this popup closes.
        leaving = true;
        showRewardScreen();
        closePopup();
        return;
    }
    OfferLocked();
    for (const platform::Ref<UnlockSkillItem>& item : items)
        if (item) item->object().setActive(false);
    // Shrunk to nothing instead of switched off; ShowItems later grows it back to full size.
    if (skipButton) skipButton->transform().setLocalScale(platform::Vec3::zero());
}

// Needs a profile and a non-empty locked list, both checked by onCreate: on an empty list, moved +
// 1 would step past the end. The limit counts list positions, so a kind without an asset still
// uses one of the two places. With A, B, C locked and no asset for A, only B is offered.
void RewardSkillPopup::OfferLocked() {
    Profile* profile = Profile::Instance();
    GachaController* controller = GachaController::Instance();
    std::vector<SkillItemType>& locked = profile->NotAvailbleSkillList();
    for (std::size_t i = 0; i < locked.size() && i < kOffered; ++i) {
        RewardSkill* data = controller ? controller->GetSkillItemData(locked[i]) : nullptr;
        // A kind the content has no asset for is not offered.
        if (!data) {
            platform::log::error("RewardSkillPopup: no SkillDatas asset for " + SkillItemName(locked[i]) +
                                 ", not offered");
            continue;
        }
        datas.emplace_back(data);
    }
    // Written with the save's next change.
    auto moved = locked.begin();
    // Finds the last advertisement kind in the whole list, or stays on the first entry if there is
    // none, and the rotation sends that entry to the back. With A, B, C, D and only B and C paid
    // by advertisement, the list becomes A, B, D, C; with none it becomes B, C, D, A. The list is
    // the profile's own, so the next popup starts from the new order.
    for (auto it = locked.begin(); it != locked.end(); ++it)
        if (profile->IsAdsSkillItem(*it)) moved = it;
    std::rotate(moved, moved + 1, locked.end());
}

void RewardSkillPopup::onStart() {
    if (!leaving) startRoutine(ShowItems());
}

// Cells appear in turn, since each growth is awaited before the next begins. With two cells and a
// scaleDuration of 0.3, the last is done after 0.1 + 2 × (0.1 + 0.3) = 0.9 s. The skip button
// starts to grow 1.0 + 1.5 = 2.5 s later, at 3.4 s.
platform::Routine RewardSkillPopup::ShowItems() {
    co_await platform::wait::seconds(kFirstShowDelay);
    for (std::size_t i = 0; i < datas.size() && i < items.size(); ++i) {
        UnlockSkillItem* item = items[i].get();
        if (!item) continue;
        // Filled before it is switched on, and scaled to zero before the next wait, so the cell is
        // not seen empty or at full size ahead of its growth.
        item->Init(datas[i].get());
        item->object().setActive(true);
        platform::Ref<platform::Transform> growing(&item->transform());
        growing->setLocalScale(platform::Vec3::zero());
        co_await platform::wait::tween(platform::tween::scaleTo(growing, 1.0f, scaleDuration)
                                           .setEase(platform::Ease::OutBack)
                                           .setDelay(kCellDelay));
    }
    co_await platform::wait::seconds(kSkipWait);
    if (skipButton)
        platform::tween::scaleTo(platform::Ref<platform::Transform>(&skipButton->transform()), 1.0f,
                                 kSkipGrow)
            .setDelay(kSkipDelay);
}

void RewardSkillPopup::onEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->Subscribe(EventType::CoinAmountChanged, coinHandler(this));
    // The event reports only changes, so the handler is called once by hand to show the current
    // amount.
    OnCoinAmountChangedHandler({});
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic2();
}

void RewardSkillPopup::onDisable() {
    if (EventManager* bus = EventManager::Instance())
        bus->Unsubscribe(EventType::CoinAmountChanged, coinHandler(this));
    if (SoundManager* sound = SoundManager::Instance()) sound->StopMusic2();
}

// The event's data is ignored; the amount is read from the profile, which is why the empty call
// from onEnable works.
void RewardSkillPopup::OnCoinAmountChangedHandler(platform::Any /*data*/) {
    const Profile* profile = Profile::Instance();
    if (textCoin && profile) textCoin->setText(std::to_string(profile->CoinAmount()));
}

// Coins or an unlock can change what the other cells allow, so all of them are checked together.
// The skip label becomes CONTINUE on the first call and is not set back.
void RewardSkillPopup::CheckStateSkillItems() {
    for (const platform::Ref<UnlockSkillItem>& item : items)
        if (item) item->CheckStateButton();
    if (skipText) skipText->setText("CONTINUE");
}

void RewardSkillPopup::AdsGem() {
    Ads* ads = Ads::Instance();
    if (!ads || leaving) return;
    platform::Ref<RewardSkillPopup> self(this);
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_Get_Skill, [self](RewardedVideoState state) {
        RewardSkillPopup* popup = self.get();
        if (!popup || state != RewardedVideoState::Watched) return;
        // Counts watched videos of this popup only, so the first one reports 1; the profile's
        // counter below runs on across popups.
        const int watched = ++popup->numberClickAdsGem;
        GameEventController* events = GameEventController::Instance();
        if (events) events->SkillsPopupNumberClickEarnGem(watched);
        if (Profile* profile = Profile::Instance())
            profile->SetSkillPopUpGetGems(profile->SkillPopUpGetGems() + 1);
        if (events) events->SkillsPopupTotalGetGems();
        popup->CollectGemAnimation();
        // With a flight under way the coins are not in the profile yet; landed repeats this check
        // once they are.
        popup->CheckStateSkillItems();
    });
}

void RewardSkillPopup::CollectGemAnimation() {
    // Kept off until the coins land, so the button cannot start another video during the flight.
    if (adsButton) adsButton->setInteractable(false);
    const Profile* profile = Profile::Instance();
    const int start = profile ? profile->CoinAmount() : 0;
    platform::Ref<RewardSkillPopup> self(this);
    auto landed = [self] {
        // Paid before the popup is looked up, so the coins count even if the popup has gone by
        // then. They are added to the amount at landing, not to start: with 500 at the start, 100
        // spent during the flight and a reward of 200, the player ends with 600.
        if (Profile* player = Profile::Instance()) player->SetCoinAmount(player->CoinAmount() + adsCoin);
        RewardSkillPopup* popup = self.get();
        if (!popup) return;
        popup->CheckStateSkillItems();
        if (popup->adsButton) popup->adsButton->setInteractable(true);
    };
    if (!gemGroup || !gemPoint) {
        platform::log::error(
            "RewardSkillPopup: no gemGroup or gemPoint, the coins are paid without a flight");
        landed();
        return;
    }
    CoinReward::Fly(*gemGroup, *gemPoint, textCoin.get(), start, adsCoin, landed);
}

void RewardSkillPopup::Skip() {
    // The first skip leads on; a second tap while the popup leaves would open a second reward screen.
    if (leaving) return;
    leaving = true;
    // The count is read for the report before it is reset below. No unlock sends two skip events,
    // one unlock sends its own event, and two or more share the last.
    if (GameEventController* events = GameEventController::Instance()) {
        if (numberItemsCollect == 0) {
            events->SkillsPopupSkip();
            events->SkillsPopupTotalSkip();
        } else if (numberItemsCollect == 1) {
            events->SkillsPopupNumberGetOneItem();
        } else {
            events->SkillsPopupNumberGetTwoItem();
        }
    }
    numberItemsCollect = 0;
    showRewardScreen();
    closePopup();
}

}  // namespace Kivo

// onCreate adds no button listeners; AdsGem and Skip are registered as operations so that they can
// be reached by name.
MEADOWRAID_TYPE(Kivo::RewardSkillPopup, "RewardSkillPopup") {
    type.inherits<Kivo::Popup>();
    type.field("items", &Kivo::RewardSkillPopup::items);
    type.field("scaleDuration", &Kivo::RewardSkillPopup::scaleDuration);
    type.field("textCoin", &Kivo::RewardSkillPopup::textCoin);
    type.field("skipText", &Kivo::RewardSkillPopup::skipText);
    type.field("skipButton", &Kivo::RewardSkillPopup::skipButton);
    type.field("adsButton", &Kivo::RewardSkillPopup::adsButton);
    type.field("gemGroup", &Kivo::RewardSkillPopup::gemGroup);
    type.field("gemPoint", &Kivo::RewardSkillPopup::gemPoint);
    type.operation("AdsGem", &Kivo::RewardSkillPopup::AdsGem);
    type.operation("Skip", &Kivo::RewardSkillPopup::Skip);
}
