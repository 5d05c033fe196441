/*
 * Runs a shop where the player picks a cell and then buys it, or watches an advertisement for
 * coins when it is too dear. Filling the cells on each enabling finds the starting SelectedSkin
 * and SelectedWeapon; later choices arrive through OnSkinSelected and OnWeaponSelected. Which of
 * the two counts depends on the list now showing, so RefreshButtons and OnBuyClicked both go
 * through ConsideredCell. Code that changes the visible list or the selection has to bring the
 * buttons up to date afterwards. The coin subscription lasts from onEnable to onDisable and
 * updates the balance text.
 */
#include "screens/UIShop2.h"

#include <optional>
#include <string>

#include "combat/WeaponController.h"
#include "core/Ads.h"
#include "core/Analytics.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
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
#include "screens/CharacterItemView2.h"
#include "screens/CoinReward.h"
#include "screens/ShopManager.h"
#include "screens/ShowHide.h"
#include "screens/SkinController.h"
#include "screens/WeaponItemView2.h"

namespace Kivo {
namespace {

using screen::ShowOwner;

EventManager::Handler coinHandler(UIShop2* shop) {
    return EventManager::Handler::bind(shop, &UIShop2::OnCoinChanged);
}

void LogEvent(const std::string& name) {
    if (Analytics* analytics = Analytics::Instance()) analytics->LogEvent(name);
}

int Coins() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->CoinAmount() : 0;
}

// Cell i shows entry i; a cell past the catalogue's end stays empty (and inactive).
template <class Cell, class Entry>
void Fill(const std::vector<platform::Ref<Cell>>& cells, const std::vector<Entry>& entries,
          platform::Ref<Cell>& selected) {
    // Surplus cells are reported but do not stop the filling: with 9 cells for 8 entries, cell 8
    // is set to nullopt.
    if (cells.size() > entries.size())
        platform::log::error("[UIShop2] " + std::to_string(cells.size()) + " cells for " +
                             std::to_string(entries.size()) +
                             " catalogue entries: the last cells stay empty.");
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell* cell = cells[i].get();
        if (!cell) continue;
        cell->Set(i < entries.size() ? std::optional<ShopItemData>(entries[i]) : std::nullopt);
        // Picks the starting selection. The cell is stored before Select, so code that Select runs
        // already finds it. If several cells were active the last would win; if none is, the
        // earlier selection stays.
        if (!cell->IsActive()) continue;
        selected = platform::Ref<Cell>(cell);
        cell->Select();
    }
}

}  // namespace

void UIShop2::onCreate() {
    Instance = platform::Ref<UIShop2>(this);
    if (adsGemText) adsGemText->setText("+" + std::to_string(adsCoin));
    if (skinController) Utils::SetLayerRecursively(skinController->object(), kPreviewLayer);
    if (gemGroup && gemGroup->transform().childCount() < 2)
        platform::log::error("[UIShop2] The coin reward needs at least two coins under gemGroup.");
}

void UIShop2::onDestroy() {
    // Instance is cleared only while it still points here, so a screen that has registered since
    // keeps its entry.
    if (Instance.get() == this) Instance = {};
}

void UIShop2::onEnable() {
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->HideUI();
    LogEvent("shopA_welcome");
    FillCells();
    if (const Profile* profile = Profile::Instance()) SetSkin(profile->CurrentSkin());
    if (EventManager* bus = EventManager::Instance())
        bus->Subscribe(EventType::CoinAmountChanged, coinHandler(this));
    OnCoinChanged({});
}

void UIShop2::onDisable() {
    if (EventManager* bus = EventManager::Instance())
        bus->Unsubscribe(EventType::CoinAmountChanged, coinHandler(this));
}

void UIShop2::FillCells() {
    const ShopManager* catalogue = ShopManager::Instance();
    if (!catalogue) return;
    Fill(characterItemViews, catalogue->CharacterSkins(), SelectedSkin);
    Fill(weaponItemViews, catalogue->WeaponSkins(), SelectedWeapon);
}

void UIShop2::OnBackButtonPressed() {
    if (SceneManager* navigator = SceneManager::Instance()) navigator->CloseScene(SceneID::Shop2);
    Gameplay* gameplay = Gameplay::Instance.get();
    if (!gameplay) return;
    gameplay->ShowUI();
    if (GameplayData* data = GameplayData::Instance.get()) data->UpdateCurrentSkin();
    gameplay->RefreshSkin();
    gameplay->RefreshWeapon();
}

// A null cell is treated like an owned one: both buttons are hidden. For a locked cell the choice
// is left to RefreshButtons, which judges the selection of the visible list, and that need not be
// this cell.
void UIShop2::OnSkinSelected(CharacterItemView2* cell) {
    SelectedSkin = platform::Ref<CharacterItemView2>(cell);
    if (cell && !cell->Unlocked()) {
        RefreshButtons();
    } else {
        ShowOwner(buyButton, false);
        ShowOwner(adsGemButton, false);
    }
}

void UIShop2::OnWeaponSelected(WeaponItemView2* cell) {
    SelectedWeapon = platform::Ref<WeaponItemView2>(cell);
    if (cell && !cell->Unlocked()) {
        RefreshButtons();
    } else {
        ShowOwner(buyButton, false);
        ShowOwner(adsGemButton, false);
    }
}

// activeInHierarchy also counts the parents, so the list does not count as showing while the
// screen around it is inactive.
bool UIShop2::SkinListShowing() const {
    const platform::ui::ScrollRect* list = scrollCharacter.get();
    return list && list->object().activeInHierarchy();
}

// Falls back to the weapon selection whenever the skin list is hidden or unset. The result may be
// null.
ShopItemView* UIShop2::ConsideredCell() const {
    if (SkinListShowing()) return SelectedSkin.get();
    return SelectedWeapon.get();
}

// `locked` guards the rest: Price is read only for a cell that exists, has data and is not owned.
// With a price of 300, a balance of 300 shows the buy button and 250 the advertisement button.
void UIShop2::RefreshButtons() {
    ShopItemView* cell = ConsideredCell();
    const bool locked = cell && cell->data && !cell->Unlocked();
    const bool affordable = locked && Coins() >= cell->Price();
    ShowOwner(buyButton, locked && affordable);
    ShowOwner(adsGemButton, locked && !affordable);
}

void UIShop2::SetSkin(const std::string& id) {
    SkinController* preview = skinController.get();
    if (!preview) return;
    platform::Object& baby = preview->object();
    // An unfinished growth from the previous choice would go on changing the scale that is reset
    // below.
    platform::tween::killAll(platform::refTo(&baby.transform()));
    baby.setActive(false);
    baby.transform().setLocalScale(platform::Vec3::zero());
    baby.setActive(true);
    // An id with "baby" anywhere in it is replaced: with CharacterIndex 2, "baby1" loads as
    // "baby2". Other ids pass unchanged.
    const std::string worn =
        id.find("baby") != std::string::npos ? "baby" + std::to_string(Config::CharacterIndex()) : id;
    preview->SetSkin(SkinController::LoadSkin(worn));
    platform::tween::scaleTo(platform::refTo(&baby.transform()), 1.0f, kPreviewGrowSeconds)
        .setEase(platform::Ease::OutBack);
    if (characterAnimator) characterAnimator->setTrigger("Preview");
}

void UIShop2::SetWeapon(const std::string& id) {
    if (weaponController) weaponController->SetPreviewWeapon(id, nullptr);
    if (characterAnimator) characterAnimator->setTrigger("PreviewAttack");
}

void UIShop2::RefreshSkins() {
    for (const auto& cell : characterItemViews)
        if (CharacterItemView2* c = cell.get()) c->Refresh();
}

void UIShop2::RefreshWeapons() {
    for (const auto& cell : weaponItemViews)
        if (WeaponItemView2* c = cell.get()) c->Refresh();
}

void UIShop2::OnBuy() {
    if (appearParticle) appearParticle->play();
}

// A tab needs two children, the chosen look first and the plain look second; a tab with fewer is
// skipped. With index 0, tab 0 shows its first child and the other tabs their second.
void UIShop2::ShowTabButton(int index) {
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        const platform::ui::Button* tab = tabButtons[i].get();
        if (!tab || tab->transform().childCount() < 2) continue;
        const bool chosen = static_cast<int>(i) == index;
        tab->transform().child(0)->object().setActive(chosen);
        tab->transform().child(1)->object().setActive(!chosen);
    }
}

void UIShop2::ShowCharacterTab() {
    ShowTabButton(0);
    ShowOwner(scrollCharacter, true);
    ShowOwner(scrollWeapon, false);
    // Has to follow the two ShowOwner calls, since ConsideredCell reads which list is active;
    // called earlier, it would judge the selection of the tab being left.
    RefreshButtons();
}

void UIShop2::ShowWeaponTab() {
    ShowTabButton(1);
    ShowOwner(scrollWeapon, true);
    ShowOwner(scrollCharacter, false);
    RefreshButtons();
}

// Price and payment are left to the cell's Buy; RefreshButtons shows the button for a cell the
// balance covers.
void UIShop2::OnBuyClicked() {
    if (ShopItemView* cell = ConsideredCell()) cell->Buy();
}

void UIShop2::AdsGem() {
    LogEvent("shopA_totalwatch");
    Ads* ads = Ads::Instance();
    if (!ads) return;
    const platform::Ref<UIShop2> self(this);
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_GetShopGem, [self](RewardedVideoState state) {
        UIShop2* shop = self.get();
        // The answer can come after the screen is gone, so the screen is looked up again, and any
        // state but Watched pays nothing.
        if (!shop || state != RewardedVideoState::Watched) return;
        shop->CollectGemAnimation();
        LogEvent("shopA_totalwatchsuccess");
        if (GameEventController* events = GameEventController::Instance())
            events->LogEventWatchADCountShopA();
    });
}

void UIShop2::CollectGemAnimation() {
    platform::Object* coins = gemGroup.get();
    if (!coins || !gemPoint) return;
    // Stays disabled until CreditAdsCoins, so a second reward cannot start while the coins fly.
    if (adsGemButton) adsGemButton->setInteractable(false);
    const platform::Ref<UIShop2> self(this);
    CoinReward::Fly(*coins, *gemPoint, coinText.get(), Coins(), adsCoin, [self] {
        if (UIShop2* shop = self.get()) shop->CreditAdsCoins();
    });
}

// The credit comes first so that RefreshButtons sees the new balance: 250 coins become 750, and
// for a cell at 600 the buy button replaces the advertisement button.
void UIShop2::CreditAdsCoins() {
    if (Profile* profile = Profile::Instance()) profile->SetCoinAmount(profile->CoinAmount() + adsCoin);
    RefreshButtons();
    if (adsGemButton) adsGemButton->setInteractable(true);
}

void UIShop2::OnCoinChanged(platform::Any /*data*/) {
    if (coinText) coinText->setText(std::to_string(Coins()));
}

}  // namespace Kivo

// SelectedSkin and SelectedWeapon are left out because they are running state. OnBuyClicked is
// listed because the buy button gets no listener in this code.
MEADOWRAID_TYPE(Kivo::UIShop2, "UIShop2") {
    type.inherits<Kivo::Scene>();
    type.staticInstance(&Kivo::UIShop2::Instance);
    type.field("tabButtons", &Kivo::UIShop2::tabButtons);
    type.field("scrollCharacter", &Kivo::UIShop2::scrollCharacter);
    type.field("scrollWeapon", &Kivo::UIShop2::scrollWeapon);
    type.field("skinController", &Kivo::UIShop2::skinController);
    type.field("weaponController", &Kivo::UIShop2::weaponController);
    type.field("characterItemViews", &Kivo::UIShop2::characterItemViews);
    type.field("weaponItemViews", &Kivo::UIShop2::weaponItemViews);
    type.field("coinText", &Kivo::UIShop2::coinText);
    type.field("characterAnimator", &Kivo::UIShop2::characterAnimator);
    type.field("appearParticle", &Kivo::UIShop2::appearParticle);
    type.field("adsGemButton", &Kivo::UIShop2::adsGemButton);
    type.field("buyButton", &Kivo::UIShop2::buyButton);
    type.field("gemGroup", &Kivo::UIShop2::gemGroup);
    type.field("gemPoint", &Kivo::UIShop2::gemPoint);
    type.field("adsGemText", &Kivo::UIShop2::adsGemText);
    type.operation("ShowCharacterTab", &Kivo::UIShop2::ShowCharacterTab);
    type.operation("ShowWeaponTab", &Kivo::UIShop2::ShowWeaponTab);
    type.operation("OnBuyClicked", &Kivo::UIShop2::OnBuyClicked);
    type.operation("AdsGem", &Kivo::UIShop2::AdsGem);
    type.operation("OnBackButtonPressed", &Kivo::UIShop2::OnBackButtonPressed);
}
