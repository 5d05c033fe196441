/*
 * Runs the chest room around two counters, the keys left and the chests opened. Creation draws the
 * top prize and its position; each tap then spends a key, pays the gift out at once and chooses
 * what follows: the next tap, the offer of more keys, or the way out. A watched advertisement
 * refills the keys. The ninth chest leads straight to Leave, unless the skin panel is up, in which
 * case accepting the gift does. Leave acts once and ends in CloseRoom, which opens the gameplay
 * scene.
 */
#include "screens/UIOpenChest.h"

#include <string>

#include "core/Ads.h"
#include "core/AssetManager.h"
#include "core/Config.h"
#include "core/GameEventController.h"
#include "core/KivoUtils.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "core/Utils.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "screens/ChestItemView.h"
#include "screens/GiftItem.h"
#include "screens/ShowHide.h"
#include "screens/SkinController.h"
#include "screens/SkinData.h"

namespace Kivo {
namespace {

using screen::OwnerShowing;
using screen::Show;
using screen::ShowOwner;

constexpr const char* kNoThanksRoutine = "IE_NoThankButton";

// The level just won: the profile already holds the next one.
int FinishedLevel() {
    const Profile* profile = Profile::Instance();
    // With 8 saved this gives 7; without a profile it gives 0.
    return (profile ? profile->Level() : 1) - 1;
}

GameEventController* Events() {
    return GameEventController::Instance();
}

}  // namespace

void UIOpenChest::onCreate() {
    if (GameEventController* events = Events()) events->LogEvent_OpenChestAppear(FinishedLevel());
    ShowGlobalGems();
    Key = kRoomKeys;
    // The upper bound is exclusive, hence the + 1. A draw of 3 means the fourth chest, one beyond
    // what the first three keys can open.
    topPrizeIndex = platform::Random::range(kTopPrizeFirst, kTopPrizeLast + 1);
    Show(PanelTopPrize.get(), false);
    PlaceTopPrize();
    BindButtons();
}

void UIOpenChest::PlaceTopPrize() {
    const Profile* profile = Profile::Instance();
    // Without a profile the list is empty and the room falls back to the coin prize.
    const std::vector<SkinData*> locked = profile ? profile->GetLockedSkins() : std::vector<SkinData*>{};
    if (!locked.empty()) {
        Show(topPrizeGemGroup.get(), false);
        ShowOwner(topPrizeSkin, true);
        skin = platform::Ref<SkinData>(KivoUtils::GetRandomElement(locked));
    }
    // Tests the picked skin and not the list, so a null pick also ends in coins; the lines after
    // this block then undo the two switches made above.
    if (skin) {
        for (const auto* model : {&skinController, &topPrizeSkin})
            if (SkinController* controller = model->get())
                Utils::SetLayerRecursively(controller->object(), kPreviewLayer);
        if (topPrizeSkin) topPrizeSkin->SetSkin(skin.get());
        if (GameEventController* events = Events()) events->LogEvent_SkinShow(skin->name());
        return;
    }
    Show(topPrizeGemGroup.get(), true);
    ShowOwner(topPrizeSkin, false);
    if (topPrizeGemText) topPrizeGemText->setText(std::to_string(topGem));
}

void UIOpenChest::BindButtons() {
    const platform::Ref<UIOpenChest> self(this);
    const auto bind = [&self](const platform::Ref<platform::ui::Button>& button,
                              void (UIOpenChest::*handler)()) {
        if (!button) return;
        // The listener looks the room up through its Ref at each tap, and does nothing once the
        // room is gone.
        button->onClick.addListener([self, handler] {
            if (UIOpenChest* room = self.get()) (room->*handler)();
        });
        // Buttons start hidden: adsButton waits for OfferMoreKeys, noThanksButton for its routine
        // and giftAcceptButton for the prize to land.
        button->object().setActive(false);
    };
    bind(adsButton, &UIOpenChest::OnAdsButtonClicked);
    bind(noThanksButton, &UIOpenChest::Leave);
    bind(closeButton, &UIOpenChest::Leave);
    bind(giftAcceptButton, &UIOpenChest::OnGiftAccepted);
}

void UIOpenChest::onEnable() {
    // Relies on onCreate having set the key count.
    ShowKeys(Key);
    const platform::Ref<UIOpenChest> self(this);
    for (const auto& item : items) {
        if (ChestItemView* chest = item.get()) {
            chest->Init([self](ChestItemView* opened) {
                if (UIOpenChest* room = self.get()) room->OnItemOpen(opened);
            });
        }
    }
}

void UIOpenChest::Init(const platform::Any& /*data*/) {
    if (SceneManager* navigator = SceneManager::Instance()) navigator->HideLoading();
}

void UIOpenChest::HideLoading() {
    if (SceneManager* navigator = SceneManager::Instance()) {
        navigator->HideLoading();
        navigator->HideSplash();
    }
}

void UIOpenChest::ShowKeys(int amount) {
    // Keys show from the front: an amount of 2 leaves indexes 0 and 1 visible and hides the rest.
    for (std::size_t i = 0; i < keys.size(); ++i) Show(keys[i].get(), static_cast<int>(i) < amount);
}

void UIOpenChest::ShowGlobalGems() {
    const Profile* profile = Profile::Instance();
    if (globalGemText && profile) globalGemText->setText(std::to_string(profile->CoinAmount()));
}

bool UIOpenChest::PrizePanelShowing() const {
    const platform::Object* panel = PanelTopPrize.get();
    // This stays true while the panel fades out, until it is switched off. With no panel set it is
    // false, so the ninth chest leaves at once.
    return panel && panel->activeSelf();
}

void UIOpenChest::OnItemOpen(ChestItemView* chest) {
    if (Key <= 0 || !chest || chest->opened) return;
    GiftItem gift(GiftItemType::Gem, 0);
    // Must be taken before openCount goes up, as it compares the chests opened earlier: with
    // topPrizeIndex at 5, the sixth chest holds the prize.
    const bool isBest = openCount == topPrizeIndex;
    Profile* profile = Profile::Instance();
    if (!isBest) {
        gift.gem = KivoUtils::GetRandomElement(normalGems);
    } else if (skin) {
        if (GameEventController* events = Events()) events->LogEvent_SkinUnlock(skin->name());
        gift = GiftItem(GiftItemType::Skin, 0);
        gift.skinName = skin->name();
        // The skin is unlocked on the tap itself, so owning it does not depend on the gift being
        // accepted.
        if (profile) profile->UnlockSkin(gift.skinName, false);
        ShowTopPrizePanel();
    } else {
        gift.gem = topGem;
    }
    chest->SetItem(gift, isBest, gift.GetSkinSprite());
    --Key;
    ShowKeys(Key);
    chest->OpenEffect();
    ++openCount;
    if (profile) profile->SetCoinAmount(profile->CoinAmount() + gift.gem);
    ShowGlobalGems();
    // Keys run out after 3, 6 and 9 chests. The first two times bring an offer; at 9 no chest is
    // left to open. If the ninth held the skin, its panel is still up here and OnGiftAccepted
    // leaves in its place.
    if (openCount < MAX_OPEN) {
        if (Key == 0) OfferMoreKeys();
    } else if (!PrizePanelShowing()) {
        Leave();
    }
}

void UIOpenChest::ShowTopPrizePanel() {
    platform::Object* panel = PanelTopPrize.get();
    if (!panel) return;
    panel->setActive(true);
    // OnGiftAccepted fades the panel to 0, so full opacity is put back whenever it is shown.
    if (auto* fade = panel->getComponent<platform::ui::CanvasGroup>()) fade->setAlpha(1.0f);
    if (skinController) skinController->SetSkin(skin.get());
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("newskin");
    if (OwnerShowing(adsButton)) {
        ShowOwner(adsButton, false);
        adsHidedBySkinShowing = true;
    }
    if (panel->transform().childCount() == 0) return;
    platform::Transform& pop = *panel->transform().child(0);
    // Growth starts from nothing and takes 1 s. The accept button follows 1 s after that, so two
    // seconds after the panel appears.
    pop.setLocalScale(platform::Vec3::zero());
    const platform::Ref<UIOpenChest> self(this);
    platform::tween::scaleTo(platform::refTo(&pop), 1.0f, kPrizePopSeconds)
        .setEase(platform::Ease::OutBounce)
        .onComplete([self] {
            platform::tween::delayedCall(kGiftAcceptDelay, [self] {
                if (UIOpenChest* room = self.get()) ShowOwner(room->giftAcceptButton, true);
            }).link(self);
        });
}

void UIOpenChest::OnGiftAccepted() {
    platform::Object* panel = PanelTopPrize.get();
    if (!panel) return;
    const platform::Ref<UIOpenChest> self(this);
    // Serves both ways of closing: at once when the panel has no CanvasGroup, else when the 0.2 s
    // fade ends. The room is looked up again because it may be gone by then.
    const auto closePanel = [self] {
        UIOpenChest* room = self.get();
        if (!room) return;
        if (room->adsHidedBySkinShowing) {
            ShowOwner(room->adsButton, true);
            room->adsHidedBySkinShowing = false;
        }
        Show(room->PanelTopPrize.get(), false);
        // True once nine chests are open, when OnItemOpen has held back its own Leave for the
        // panel. With 6 open the room stays.
        if (room->openCount > MAX_OPEN - 1) room->Leave();
    };
    auto* fade = panel->getComponent<platform::ui::CanvasGroup>();
    if (!fade) {
        closePanel();
        return;
    }
    platform::tween::fadeTo(platform::refTo(fade), 0.0f, kPrizeFadeSeconds).onComplete(closePanel);
}

void UIOpenChest::OfferMoreKeys() {
    ShowOwner(adsButton, true);
    Show(keyGroup.get(), false);
    // Started under a name, so that OnAdsButtonClicked can stop it by the same name.
    startRoutine(kNoThanksRoutine, IE_NoThankButton());
}

platform::Routine UIOpenChest::IE_NoThankButton() {
    co_await platform::wait::seconds(kNoThanksDelay);
    ShowOwner(noThanksButton, true);
}

void UIOpenChest::OnAdsButtonClicked() {
    // The reward sets the count to 3 and does not add to it, so it is refused while keys remain.
    if (Key > 0) return;
    Ads* ads = Ads::Instance();
    if (!ads) return;
    const platform::Ref<UIOpenChest> self(this);
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_GetKey, [self](RewardedVideoState state) {
        UIOpenChest* room = self.get();
        // Any other outcome gives no keys and leaves the offer standing, with the no-thanks
        // routine still running.
        if (!room || state != RewardedVideoState::Watched) return;
        if (GameEventController* events = Events()) events->LogEvent_Get3Key(FinishedLevel());
        room->Key = kRoomKeys;
        Show(room->keyGroup.get(), true);
        ShowOwner(room->adsButton, false);
        // Without this stop, an advertisement that ended within the 2 s wait would let the routine
        // bring the no-thanks button back after it is hidden.
        room->stopRoutine(kNoThanksRoutine);
        ShowOwner(room->noThanksButton, false);
        room->ShowKeys(kRoomKeys);
    });
}

void UIOpenChest::Leave() {
    // The buttons stay live until the navigator has closed the room: a second tap must not queue a
    // second level behind the first.
    if (leaving) return;
    leaving = true;
    if (Profile* profile = Profile::Instance()) profile->SetKeyAmount(0);
    // A fully opened room gets 2 s of confetti and no interstitial. Leaving earlier asks for the
    // interstitial and closes the room without waiting for its callback, which is empty.
    if (openCount == MAX_OPEN) {
        Show(confettiFx.get(), true);
        const platform::Ref<UIOpenChest> self(this);
        platform::tween::delayedCall(kConfettiCloseDelay, [self] {
            if (UIOpenChest* room = self.get()) room->CloseRoom();
        }).link(self);
        return;
    }
    if (Ads* ads = Ads::Instance()) ads->ShowInterstitial([] {}, ZRVIVAdPositionName::IV_SuccessKey);
    CloseRoom();
}

void UIOpenChest::CloseRoom() {
    SceneManager* navigator = SceneManager::Instance();
    if (!navigator) return;
    Config* config = Config::Instance();
    AssetManager* assets = AssetManager::Instance();
    // All parts must hold; a missing Config or AssetManager leads to the ordinary level.
    const bool bonusNext =
        config && config->ExperiementManager().WatchAdsToPlayBonus() && assets && assets->IsBonusLevel();
    if (bonusNext) {
        // The saved level moves on before the scene is opened: with 7 saved, Gameplay is asked for
        // with 8.
        if (Profile* profile = Profile::Instance()) profile->SetLevel(profile->Level() + 1);
        navigator->OpenScene(SceneID::Gameplay);
        navigator->OpenPopup(SceneID::BonusLevelPopup);
    } else {
        navigator->OpenScene(SceneID::Gameplay, {}, SceneOpenType::Additive);
    }
    // Comes last for both branches, after the gameplay scene has been asked for.
    navigator->CloseScene(SceneID::ChestRoom);
}

}  // namespace Kivo

// The coin amounts are registered too, so the figures in the header are defaults that editor data
// can replace.
MEADOWRAID_TYPE(Kivo::UIOpenChest, "UIOpenChest") {
    type.inherits<Kivo::Scene>();
    type.field("items", &Kivo::UIOpenChest::items);
    type.field("keys", &Kivo::UIOpenChest::keys);
    type.field("adsButton", &Kivo::UIOpenChest::adsButton);
    type.field("closeButton", &Kivo::UIOpenChest::closeButton);
    type.field("noThanksButton", &Kivo::UIOpenChest::noThanksButton);
    type.field("normalGems", &Kivo::UIOpenChest::normalGems);
    type.field("topGem", &Kivo::UIOpenChest::topGem);
    type.field("topPrizeGemGroup", &Kivo::UIOpenChest::topPrizeGemGroup);
    type.field("topPrizeGemText", &Kivo::UIOpenChest::topPrizeGemText);
    type.field("PanelTopPrize", &Kivo::UIOpenChest::PanelTopPrize);
    type.field("confettiFx", &Kivo::UIOpenChest::confettiFx);
    type.field("globalGemText", &Kivo::UIOpenChest::globalGemText);
    type.field("keyGroup", &Kivo::UIOpenChest::keyGroup);
    type.field("skinController", &Kivo::UIOpenChest::skinController);
    type.field("topPrizeSkin", &Kivo::UIOpenChest::topPrizeSkin);
    type.field("giftAcceptButton", &Kivo::UIOpenChest::giftAcceptButton);
    type.operation("HideLoading", &Kivo::UIOpenChest::HideLoading);
}
