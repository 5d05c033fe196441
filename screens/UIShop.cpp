/*
 * Runs a shop screen with a skin tab and a weapon tab, where one button spends coins on a random
 * locked item. Enabling the screen fills the cells from the catalogue, sets it up for buying skins
 * and subscribes to coin changes; disabling it unsubscribes. ShowTab changes unlockPrice,
 * RefreshAction and the unlock button's listener together, and the three have to match.
 * RefreshAction works out whether something is still locked and leaves the look of the button to
 * RefreshUnlockedButton. A watched advertisement pays adsCoin once its flying coins are done.
 */
#include "screens/UIShop.h"

#include <optional>
#include <string>

#include "combat/WeaponController.h"
#include "core/Ads.h"
#include "core/Analytics.h"
#include "core/EventManager.h"
#include "core/KivoUtils.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "core/Utils.h"
#include "level/Gameplay.h"
#include "level/GameplayData.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/CharacterItemView1.h"
#include "screens/CoinReward.h"
#include "screens/ShopManager.h"
#include "screens/ShowHide.h"
#include "screens/SkinController.h"
#include "screens/WeaponItemView1.h"

namespace Kivo {
namespace {

using screen::ShowOwner;

constexpr int kPreviewLayer = 12;

// Subscribing and unsubscribing both build their handler here, so they name the same pair of
// screen and method.
EventManager::Handler coinHandler(UIShop* shop) {
    return EventManager::Handler::bind(shop, &UIShop::OnCoinChanged);
}

void LogEvent(const std::string& name) {
    if (Analytics* analytics = Analytics::Instance()) analytics->LogEvent(name);
}

Profile* Player() {
    return Profile::Instance();
}

int Coins() {
    return Player() ? Player()->CoinAmount() : 0;
}

// Pairs cells and entries by index. With 12 cells and 10 entries, cells 10 and 11 are set to
// nullopt. A null cell is skipped but still uses up its index, so the later cells keep their own
// entries.
template <class Cell, class Entry>
void Fill(const std::vector<platform::Ref<Cell>>& cells, const std::vector<Entry>& entries) {
    if (cells.size() > entries.size())
        platform::log::error("[UIShop] " + std::to_string(cells.size()) + " cells for " +
                             std::to_string(entries.size()) +
                             " catalogue entries: the last cells stay empty.");
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (Cell* cell = cells[i].get())
            cell->Set(i < entries.size() ? std::optional<ShopItemData>(entries[i]) : std::nullopt);
}

// Collects the cells holding an item the player does not own yet. Cells without data are left out:
// they have nothing to buy and would keep a tab from counting as fully unlocked. The pointers
// belong to the screen's cells and are meant for use at once.
template <class Cell>
std::vector<Cell*> Locked(const std::vector<platform::Ref<Cell>>& cells) {
    std::vector<Cell*> locked;
    for (const auto& entry : cells)
        if (Cell* cell = entry.get(); cell && cell->data && !cell->Unlocked()) locked.push_back(cell);
    return locked;
}

}  // namespace

void UIShop::onCreate() {
    Instance = platform::Ref<UIShop>(this);
    if (skinController) Utils::SetLayerRecursively(skinController->object(), kPreviewLayer);
    if (gemGroup && gemGroup->transform().childCount() < 2)
        platform::log::error("[UIShop] The coin reward needs at least two coins under gemGroup.");
}

void UIShop::onDestroy() {
    // Another UIShop may have put itself into Instance since, and then its entry must stay.
    if (Instance.get() == this) Instance = {};
}

void UIShop::onEnable() {
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->HideUI();
    if (const ShopManager* catalogue = ShopManager::Instance()) {
        Fill(characterItemViews, catalogue->CharacterSkins());
        Fill(weaponItemViews, catalogue->WeaponSkins());
    }
    LogEvent("shopB_welcome");
    unlockPrice = Player() ? Player()->CharacterSkinPrice() : 0;
    UpdatePriceText();
    if (Player()) SetSkin(Player()->CurrentSkin());
    const platform::Ref<UIShop> self(this);
    // The action can outlive the screen, so it holds a Ref and looks the screen up on each run; a
    // null result makes it do nothing.
    RefreshAction = [self] {
        if (UIShop* shop = self.get()) {
            shop->active = !shop->AllSkinsUnlocked();
            shop->RefreshUnlockedButton();
        }
    };
    RefreshAction();
    BindUnlock(&UIShop::UnlockRandomSkin);
    if (EventManager* bus = EventManager::Instance())
        bus->Subscribe(EventType::CoinAmountChanged, coinHandler(this));
    // The event reports later changes, so the balance of this moment is written by hand.
    OnCoinChanged({});
}

void UIShop::onDisable() {
    if (EventManager* bus = EventManager::Instance())
        bus->Unsubscribe(EventType::CoinAmountChanged, coinHandler(this));
}

void UIShop::OnBackButtonPressed() {
    if (SceneManager* navigator = SceneManager::Instance()) navigator->CloseScene(SceneID::Shop2);
    Gameplay* gameplay = Gameplay::Instance.get();
    if (!gameplay) return;
    gameplay->ShowUI();
    if (GameplayData* data = GameplayData::Instance.get()) data->UpdateCurrentSkin();
    gameplay->RefreshSkin();
    gameplay->RefreshWeapon();
}

// Gives the unlock button a single action. The old listeners go first because this runs on each
// enabling and tab change; otherwise one tap after a tab change would buy for the old tab and the
// new one.
void UIShop::BindUnlock(void (UIShop::*unlock)()) {
    if (!unlockButton) return;
    unlockButton->onClick.removeAllListeners();
    const platform::Ref<UIShop> self(this);
    unlockButton->onClick.addListener([self, unlock] {
        if (UIShop* shop = self.get()) (shop->*unlock)();
    });
}

void UIShop::SetSkin(const std::string& id) {
    SkinController* preview = skinController.get();
    if (!preview) return;
    platform::Object& baby = preview->object();
    // A growth tween from a quick earlier choice may still be running and would pull the scale
    // away from zero.
    platform::tween::killAll(platform::refTo(&baby.transform()));
    baby.setActive(false);
    baby.transform().setLocalScale(platform::Vec3::zero());
    baby.setActive(true);
    preview->SetSkin(SkinController::LoadSkin(id));
    platform::tween::scaleTo(platform::refTo(&baby.transform()), 1.0f, kPreviewGrowSeconds)
        .setEase(platform::Ease::OutBack);
    if (characterAnimator) characterAnimator->setTrigger("Preview");
}

void UIShop::SetWeapon(const std::string& /*id*/) {
    if (weaponController && Player()) weaponController->SetPreviewWeapon(Player()->CurrentWeapon(), nullptr);
    if (characterAnimator) characterAnimator->setTrigger("PreviewAttack");
}

void UIShop::RefreshSkins() {
    for (const auto& cell : characterItemViews)
        if (CharacterItemView1* c = cell.get()) c->Refresh();
}

void UIShop::RefreshWeapons() {
    for (const auto& cell : weaponItemViews)
        if (WeaponItemView1* c = cell.get()) c->Refresh();
}

void UIShop::UpdatePriceText() {
    if (priceText) priceText->setText(std::to_string(unlockPrice));
}

void UIShop::OnCoinChanged(platform::Any /*data*/) {
    if (coinText) coinText->setText(std::to_string(Coins()));
}

// Child 0 of a tab is its chosen look, child 1 its plain look. With index 1, tab 0 shows child 1
// and tab 1 shows child 0. A tab with fewer than two children is left as it is.
void UIShop::ShowTabButton(int index) {
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        const platform::ui::Button* tab = tabButtons[i].get();
        if (!tab || tab->transform().childCount() < 2) continue;
        const bool chosen = static_cast<int>(i) == index;
        tab->transform().child(0)->object().setActive(chosen);
        tab->transform().child(1)->object().setActive(!chosen);
    }
}

// The price goes in before RefreshAction runs, because RefreshUnlockedButton compares the balance
// with it. RefreshAction is replaced so that later refreshes ask about this tab's cells and not
// the other's.
void UIShop::ShowTab(int index, int price, bool skins) {
    ShowTabButton(index);
    unlockPrice = price;
    UpdatePriceText();
    ShowOwner(scrollCharacter, skins);
    ShowOwner(scrollWeapon, !skins);
    const platform::Ref<UIShop> self(this);
    RefreshAction = [self, skins] {
        UIShop* shop = self.get();
        if (!shop) return;
        shop->active = skins ? !shop->AllSkinsUnlocked() : !shop->AllWeaponsUnlocked();
        shop->RefreshUnlockedButton();
    };
    RefreshAction();
    BindUnlock(skins ? &UIShop::UnlockRandomSkin : &UIShop::UnlockRandomWeapon);
}

void UIShop::ShowCharacterTab() {
    ShowTab(0, Player() ? Player()->CharacterSkinPrice() : 0, true);
}

void UIShop::ShowWeaponTab() {
    ShowTab(1, Player() ? Player()->WeaponSkinPrice() : 0, false);
}

std::vector<CharacterItemView1*> UIShop::SkinsLocked() const {
    return Locked(characterItemViews);
}

std::vector<WeaponItemView1*> UIShop::WeaponsLocked() const {
    return Locked(weaponItemViews);
}

void UIShop::RefreshUnlockedButton() {
    platform::ui::Button* button = unlockButton.get();
    if (!button) return;
    // The endless pulse is stopped before the scale is reset; left running, it would overwrite the
    // reset and a second pulse would join it.
    pulse.kill();
    button->transform().setLocalScale(platform::Vec3::one());
    UpdatePriceText();
    button->object().setActive(active);
    // A balance equal to the price is enough: 300 coins cover a price of 300, 299 do not.
    const bool affordable = Coins() >= unlockPrice;
    button->setInteractable(affordable);
    if (!affordable) return;
    pulse = platform::tween::scaleTo(platform::refTo(&button->transform()), kPulseScale, kPulseSeconds)
                .setLoops(-1, platform::LoopType::Yoyo);
}

// Whether the player can pay is not asked here, since RefreshUnlockedButton disables the button
// when the balance is too low. With no profile or nothing picked, no coins are taken.
void UIShop::UnlockRandomSkin() {
    Profile* profile = Player();
    CharacterItemView1* picked = KivoUtils::GetRandomElement(SkinsLocked());
    if (!profile || !picked) return;
    // The price rises with the saved unlock count, so the coins are taken at the old price before
    // the count goes up, and unlockPrice is read again after it.
    profile->SetCoinAmount(profile->CoinAmount() - profile->CharacterSkinPrice());
    profile->SetIdSkinUnlock(profile->IdSkinUnlock() + 1);
    unlockPrice = profile->CharacterSkinPrice();
    picked->Buy();
    LogEvent("shopB_totalbuyskin");
    // The count is already raised here, so a purchase from a count of 0 reports shopB_buyskin_1.
    LogEvent("shopB_buyskin_" + std::to_string(profile->IdSkinUnlock()));
}

void UIShop::UnlockRandomWeapon() {
    Profile* profile = Player();
    WeaponItemView1* picked = KivoUtils::GetRandomElement(WeaponsLocked());
    if (!profile || !picked) return;
    profile->SetCoinAmount(profile->CoinAmount() - profile->WeaponSkinPrice());
    profile->SetIdWeaponUnlock(profile->IdWeaponUnlock() + 1);
    unlockPrice = profile->WeaponSkinPrice();
    picked->Buy();
    LogEvent("shopB_totalbuyweapon");
    LogEvent("shopB_buyweapon_" + std::to_string(profile->IdWeaponUnlock()));
}

void UIShop::OnBuy() {
    if (appearParticle) appearParticle->play();
}

// The tap is counted before the Ads check, so it is reported even when no advertisement can be
// shown. The reward waits for the Watched state.
void UIShop::AdsGem() {
    LogEvent("shopB_totalwatch");
    Ads* ads = Ads::Instance();
    if (!ads) return;
    const platform::Ref<UIShop> self(this);
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_GetShopGem, [self](RewardedVideoState state) {
        UIShop* shop = self.get();
        if (!shop || state != RewardedVideoState::Watched) return;
        shop->CollectGemAnimation();
        LogEvent("shopB_totalwatchsuccess");
        // The saved count is never raised, so this reads 0 for every player.
        LogEvent("shopB_watch_" + std::to_string(Player() ? Player()->NumberClickAdsEarnGem() : 0));
    });
}

void UIShop::CollectGemAnimation() {
    platform::Object* coins = gemGroup.get();
    if (!coins || !gemPoint) return;
    // Disabled while the coins fly, so a second reward cannot start on the same coins.
    if (adsGemButton) adsGemButton->setInteractable(false);
    const platform::Ref<UIShop> self(this);
    // The callback credits the profile before it looks for the screen, so the 500 coins arrive
    // even if the shop is gone: 1200 becomes 1700. The refresh follows the credit because the new
    // balance may now cover the price.
    CoinReward::Fly(*coins, *gemPoint, coinText.get(), Coins(), adsCoin, [self] {
        if (Profile* profile = Player()) profile->SetCoinAmount(profile->CoinAmount() + adsCoin);
        UIShop* shop = self.get();
        if (!shop) return;
        shop->RefreshUnlockedButton();
        if (shop->adsGemButton) shop->adsGemButton->setInteractable(true);
    });
}

}  // namespace Kivo

// Running state such as unlockPrice, active and RefreshAction is left out because onEnable sets
// it. The unlock methods are left out too, as BindUnlock attaches them in code.
MEADOWRAID_TYPE(Kivo::UIShop, "UIShop") {
    type.inherits<Kivo::Scene>();
    type.staticInstance(&Kivo::UIShop::Instance);
    type.field("tabButtons", &Kivo::UIShop::tabButtons);
    type.field("scrollCharacter", &Kivo::UIShop::scrollCharacter);
    type.field("scrollWeapon", &Kivo::UIShop::scrollWeapon);
    type.field("skinController", &Kivo::UIShop::skinController);
    type.field("weaponController", &Kivo::UIShop::weaponController);
    type.field("characterItemViews", &Kivo::UIShop::characterItemViews);
    type.field("weaponItemViews", &Kivo::UIShop::weaponItemViews);
    type.field("coinText", &Kivo::UIShop::coinText);
    type.field("characterAnimator", &Kivo::UIShop::characterAnimator);
    type.field("appearParticle", &Kivo::UIShop::appearParticle);
    type.field("unlockButton", &Kivo::UIShop::unlockButton);
    type.field("adsGemButton", &Kivo::UIShop::adsGemButton);
    type.field("priceText", &Kivo::UIShop::priceText);
    type.field("gemGroup", &Kivo::UIShop::gemGroup);
    type.field("gemPoint", &Kivo::UIShop::gemPoint);
    type.operation("ShowCharacterTab", &Kivo::UIShop::ShowCharacterTab);
    type.operation("ShowWeaponTab", &Kivo::UIShop::ShowWeaponTab);
    type.operation("AdsGem", &Kivo::UIShop::AdsGem);
    type.operation("OnBackButtonPressed", &Kivo::UIShop::OnBackButtonPressed);
}
