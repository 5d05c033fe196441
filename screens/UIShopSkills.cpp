/*
 * Runs a popup with two reels of skills: the player buys the skill of one reel with coins and may
 * then take the other for an advertisement. Init draws the skills and starts the first roll after
 * a delay. Roll settles both results first, and SpinReel then plays the movement towards them.
 * When both reels have stopped, SetButtonState offers what the balance allows. Skills marked
 * activeImmediately work when taken and pay their coins through FlyCoins; the others wait for
 * OnClickClose.
 */
#include "screens/UIShopSkills.h"

#include <string>

#include "combat/LeaderRunes.h"
#include "combat/Rune.h"
#include "core/Ads.h"
#include "core/Config.h"
#include "core/KivoUtils.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "level/Baby.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Kivo {
namespace {

constexpr float kFirstRollDelay = 1.0f;
constexpr float kScatterDelay = 0.02f;
constexpr float kScatterTime = 0.3f;
constexpr float kGatherTime = 0.4f;
// The payment waits for the coins on screen. Ten coins are credited after 10 * 0.05 + 1.4 = 1.9 s,
// while the last of them starts at 0.18 s and lands at 0.18 + 0.3 + 0.4 = 0.88 s. Longer flight
// times need a later credit too.
constexpr float kCreditPerCoin = 0.05f;
constexpr float kCreditAfter = 0.4f + 1.0f;
// A second reel that keeps landing on the first reel's skill is drawn anew this often at most.
constexpr int kMaxRedraws = 8;

void setActive(const platform::Component* component, bool active) {
    if (component) component->object().setActive(active);
}

void setActive(platform::Object* object, bool active) {
    if (object) object->setActive(active);
}

int shopSkillPrice() {
    const Config* config = Config::Instance();
    return config ? config->shopSkillPrice : 400;
}

int reRollPrice() {
    const Config* config = Config::Instance();
    return config ? config->shopSkillReRollPrice : 200;
}

// Takes the coins without looking at the balance; SetButtonState decides when the priced buttons
// can be pressed.
void pay(int coins) {
    if (Profile* profile = Profile::Instance()) profile->SetCoinAmount(profile->CoinAmount() - coins);
}

}  // namespace

// Reads the anchored position if the cell has a RectTransform and the local position otherwise.
// SetPlace chooses the same way, so a place read here can be written back. A null cell gives zero
// here, but SetPlace needs a real one.
platform::Vec3 UIShopSkills::Place(const platform::ui::Image* cell) {
    const platform::ui::RectTransform* rect =
        cell ? cell->object().getComponent<platform::ui::RectTransform>() : nullptr;
    if (!rect) return cell ? cell->transform().localPosition() : platform::Vec3{};
    const platform::Vec2 at = rect->anchoredPosition();
    return {at.x, at.y, 0.0f};
}

void UIShopSkills::SetPlace(platform::ui::Image* cell, platform::Vec3 place) {
    if (platform::ui::RectTransform* rect = cell->object().getComponent<platform::ui::RectTransform>()) {
        rect->setAnchoredPosition({place.x, place.y});
    } else {
        cell->transform().setLocalPosition(place);
    }
}

// Tells which cell stands in the result row after `steps` moves down, when cell `current` stands
// there now. Each move brings in the cell one index lower, so the answer is current - steps,
// wrapped into the reel. With length 5, steps 13 and current 2: 11 % 5 = 1, and 5 - 1 = 4, so cell
// 4.
int UIShopSkills::Landing(int length, int steps, int current) {
    if (length <= 0) return 0;
    // The added length keeps the remainder from being negative when steps is below current: steps
    // 1, current 2 and length 5 give -1, then 4, and so cell 1.
    const int moved = ((steps - current) % length + length) % length;
    return (length - moved) % length;
}

void UIShopSkills::onCreate() {
    BindButtons();
    // Each visit starts from the laid-out reels: cell i in row i.
    for (const auto* cells : {&imgsFirst, &imgsSecond})
        for (const platform::Ref<platform::ui::Image>& cell : *cells) layout.push_back(Place(cell.get()));
}

// Runs once, from onCreate; binding on each visit would stack listeners and make one tap pay
// twice.
void UIShopSkills::BindButtons() {
    const platform::Ref<UIShopSkills> self(this);
    const auto bind = [&self](const platform::Ref<platform::ui::Button>& button, void (UIShopSkills::*op)()) {
        if (!button) return;
        button->onClick.addListener([self, op] {
            if (UIShopSkills* shop = self.get()) (shop->*op)();
        });
    };
    bind(rerollButton, &UIShopSkills::OnClickReRoll);
    bind(firstButton, &UIShopSkills::OnClickFirst);
    bind(secondButton, &UIShopSkills::OnClickSecond);
    bind(firstAdsButton, &UIShopSkills::OnClickFirstAds);
    bind(secondAdsButton, &UIShopSkills::OnClickSecondAds);
    bind(getCoinButton, &UIShopSkills::OnClickGetCoin);
    bind(closeButton, &UIShopSkills::OnClickClose);
}

void UIShopSkills::Init(const platform::Any& /*data*/) {
    ResetVisit();
    // Two cells are needed to measure yUnit, and an empty pool would lead to a modulo by zero in
    // DrawEntries.
    if (imgsFirst.size() < 2 || imgsSecond.size() < 2 || regulars.empty() || epics.empty() ||
        mythics.empty()) {
        platform::log::error(
            "UIShopSkills: the reels need two cells each and every pool a skill; the shop stays still");
        return;
    }
    yUnit = Place(imgsFirst[0].get()).y - Place(imgsFirst[1].get()).y;
    const std::vector<const Skill*> entries = DrawEntries();
    // The first reel takes the front of one shuffled list and the second its back. The list must
    // hold at least ReelLength entries, or these iterators would leave it.
    firstTemp.assign(entries.begin(), entries.begin() + ReelLength);
    secondTemp.assign(entries.end() - ReelLength, entries.end());
    ShowReel(firstTemp, imgsFirst);
    ShowReel(secondTemp, imgsSecond);
    RefreshCoins();
    firstCurrentSkill = firstTemp[static_cast<std::size_t>(idVisualColFirst)];
    secondCurrentSkill = secondTemp[static_cast<std::size_t>(idVisualColSecond)];
    top1 = Place(imgsFirst.front().get());
    bot1 = Place(imgsFirst.back().get());
    top2 = Place(imgsSecond.front().get());
    bot2 = Place(imgsSecond.back().get());
    setActive(rerollButton.get(), false);
    const platform::Ref<UIShopSkills> self(this);
    platform::tween::delayedCall(kFirstRollDelay, [self] {
        if (UIShopSkills* shop = self.get()) shop->Roll();
    }).link(self);
}

// Puts the popup back to its state before a roll. Index 2 is the third cell, the one standing in
// the result row of the untouched layout.
void UIShopSkills::ResetVisit() {
    IsGetAnySKill = IsBuyFirstSkill = IsBuySecondSkill = IsALineRollDone = false;
    closing = false;
    idVisualColFirst = idVisualColSecond = 2;
    std::size_t next = 0;
    for (const auto* cells : {&imgsFirst, &imgsSecond})
        for (const platform::Ref<platform::ui::Image>& cell : *cells) {
            if (cell && next < layout.size()) {
                // A leftover tween could move the cell away again after it is put back.
                platform::tween::killAll(platform::Ref<platform::Transform>(&cell->transform()));
                SetPlace(cell.get(), layout[next]);
            }
            // Counts null cells too, because onCreate stored a place for them as well; skipping
            // one would shift the places of the cells after it.
            ++next;
        }
    setActive(firstGroup.get(), true);
    setActive(secondGroup.get(), true);
    for (const auto* button : {&firstButton, &secondButton, &firstAdsButton, &secondAdsButton})
        setActive(button->get(), false);
    setActive(firstDeactive.get(), false);
    setActive(secondDeactive.get(), false);
}

// Mixes fixed amounts of regulars and epics with a single random mythic. A pool shorter than its
// amount repeats: three regulars are taken in the order 0, 1, 2, 0. The entries point into the
// pools, so the pools must not be resized while a reel uses them. LandSecondReel compares these
// pointers to tell whether two entries are the same skill.
std::vector<const Skill*> UIShopSkills::DrawEntries() const {
    std::vector<const Skill*> entries;
    for (std::size_t i = 0; i < RegularCount; ++i) entries.push_back(&regulars[i % regulars.size()]);
    for (std::size_t j = 0; j < EpicCount; ++j) entries.push_back(&epics[j % epics.size()]);
    entries.push_back(
        &mythics[static_cast<std::size_t>(platform::Random::range(0, static_cast<int>(mythics.size())))]);
    KivoUtils::Shuffle(entries);
    return entries;
}

void UIShopSkills::ShowReel(const std::vector<const Skill*>& entries,
                            const std::vector<platform::Ref<platform::ui::Image>>& cells) {
    for (std::size_t i = 0; i < cells.size() && i < entries.size(); ++i)
        if (cells[i]) cells[i]->setSprite(entries[i]->sprite);
}

void UIShopSkills::RefreshCoins() {
    if (txtCoin) txtCoin->setText(std::to_string(Balance()));
}

int UIShopSkills::Balance() const {
    const Profile* profile = Profile::Instance();
    return profile ? profile->CoinAmount() : 0;
}

// Fixes both results before anything moves. The second reel needs the first one's skill in order
// to avoid it, and Landing needs the old visible indices, so these are updated last. The buy
// buttons are hidden because the current skills already hold the coming result.
void UIShopSkills::Roll() {
    if (firstTemp.empty() || secondTemp.empty()) return;
    if (rerollButton) rerollButton->setInteractable(false);
    setActive(firstButton.get(), false);
    setActive(secondButton.get(), false);
    t1 = static_cast<int>(firstTemp.size());
    t2 = static_cast<int>(secondTemp.size());
    numberRoll1 = platform::Random::range(2 * t1, 3 * t1);
    numberRoll2 = platform::Random::range(2 * t2, 3 * t2);
    x1 = Landing(t1, numberRoll1, idVisualColFirst);
    firstCurrentSkill = firstTemp[static_cast<std::size_t>(x1)];
    LandSecondReel();
    idVisualColFirst = x1;
    idVisualColSecond = x2;
    // One full turn takes timeRoll, whatever the length of the reel. With timeRoll 1 and five
    // skills, 12 steps of 0.2 s last 2.4 s. The second reel can run longer, as LandSecondReel may
    // have raised numberRoll2.
    startRoutine(SpinReel({imgsFirst.begin(), imgsFirst.end()}, top1, bot1, numberRoll1,
                          timeRoll / static_cast<float>(t1)));
    startRoutine(SpinReel({imgsSecond.begin(), imgsSecond.end()}, top2, bot2, numberRoll2,
                          timeRoll / static_cast<float>(t2)));
}

void UIShopSkills::LandSecondReel() {
    // The two reels never stop on the same skill. A whole extra turn that finds nothing else means the
    // reel holds only that skill: it is drawn anew (only the cells' pictures change).
    for (int redraw = 0;; ++redraw) {
        x2 = Landing(t2, numberRoll2, idVisualColSecond);
        // Each extra step lands one index lower. After t2 of them the reel is back at the same
        // cell, so searching further would find nothing new.
        for (int extra = 0; extra < t2 && secondTemp[static_cast<std::size_t>(x2)] == firstCurrentSkill;
             ++extra) {
            ++numberRoll2;
            x2 = Landing(t2, numberRoll2, idVisualColSecond);
        }
        if (secondTemp[static_cast<std::size_t>(x2)] != firstCurrentSkill) break;
        // redraw runs from 0 to 8, which makes nine tries with eight new draws between them.
        // Without the limit, a list made of one skill would loop for good.
        if (redraw == kMaxRedraws) {
            platform::log::warning("UIShopSkills: every skill of the pools is the same; both reels show it");
            break;
        }
        const std::vector<const Skill*> entries = DrawEntries();
        // Takes exactly t2 entries, so the reel keeps its length and the step count still fits.
        secondTemp.assign(entries.end() - t2, entries.end());
        ShowReel(secondTemp, imgsSecond);
    }
    secondCurrentSkill = secondTemp[static_cast<std::size_t>(x2)];
}

// Moves the reel down one row per step. The cells are passed by value because the routine goes on
// after Roll has returned, and a reference to Roll's temporary vector would dangle. After a step
// the lowest cell stands one row under the bottom, and the next step lifts it to the top before
// moving.
platform::Routine UIShopSkills::SpinReel(std::vector<platform::Ref<platform::ui::Image>> cells,
                                         platform::Vec3 top, platform::Vec3 bottom, int steps,
                                         float stepTime) {
    for (int left = steps; left > 0; --left) {
        // The half row is a margin for rounding. With yUnit 100 and a bottom of -200 the limit is
        // -250: a cell at -200 stays, one at -300 goes to the top.
        for (const platform::Ref<platform::ui::Image>& cell : cells)
            if (cell && Place(cell.get()).y < bottom.y - yUnit * 0.5f) SetPlace(cell.get(), top);
        for (const platform::Ref<platform::ui::Image>& cell : cells) {
            platform::ui::RectTransform* rect =
                cell ? cell->object().getComponent<platform::ui::RectTransform>() : nullptr;
            if (!rect) continue;
            platform::tween::anchorPosYTo(platform::Ref<platform::ui::RectTransform>(rect),
                                          Place(cell.get()).y - yUnit, stepTime);
        }
        co_await platform::wait::seconds(stepTime);
    }
    OnReelStopped();
}

// Both reels report here and may stop in either order. The first call raises the flag; the second
// lowers it for the next roll and shows the buttons.
void UIShopSkills::OnReelStopped() {
    if (!IsALineRollDone) {
        IsALineRollDone = true;
        return;
    }
    IsALineRollDone = false;
    SetButtonState();
}

void UIShopSkills::SetButtonState() {
    const int coins = Balance();
    const int price = shopSkillPrice();
    const bool buying = !IsGetAnySKill;
    for (const auto* button : {&firstButton, &secondButton}) {
        setActive(button->get(), buying);
        if (*button) (*button)->setInteractable(coins >= price);
    }
    // A new roll is offered if the player can still buy a skill after paying for it: with prices
    // of 400 and 200 that takes 600 coins, and 599 hide the button.
    setActive(rerollButton.get(), coins >= price + reRollPrice() && buying);
    if (rerollButton) rerollButton->setInteractable(true);
    setActive(firstDeactive.get(), coins < price && buying);
    setActive(secondDeactive.get(), coins < price && buying);
    setActive(firstAdsButton.get(), IsGetAnySKill);
    setActive(secondAdsButton.get(), IsGetAnySKill);
}

void UIShopSkills::OnClickReRoll() {
    pay(reRollPrice());
    RefreshCoins();
    Roll();
}

// The flags come before SetButtonState, which reads IsGetAnySKill to switch from coin buttons to
// advertisement buttons. IsBuyFirstSkill is kept for OnClickClose, which activates a skill that
// does not work at once. The popup stays open, so the callback is empty.
void UIShopSkills::OnClickFirst() {
    IsGetAnySKill = true;
    IsBuyFirstSkill = true;
    setActive(firstGroup.get(), false);
    setActive(rerollButton.get(), false);
    pay(shopSkillPrice());
    SetButtonState();
    CheckActiveImmediately(firstCurrentSkill, firstGroup ? &firstGroup->transform() : nullptr, {});
}

void UIShopSkills::OnClickSecond() {
    IsGetAnySKill = true;
    IsBuySecondSkill = true;
    setActive(secondGroup.get(), false);
    setActive(rerollButton.get(), false);
    pay(shopSkillPrice());
    SetButtonState();
    CheckActiveImmediately(secondCurrentSkill, secondGroup ? &secondGroup->transform() : nullptr, {});
}

void UIShopSkills::OnClickFirstAds() {
    TakeSkillForAds(true);
}

void UIShopSkills::OnClickSecondAds() {
    TakeSkillForAds(false);
}

void UIShopSkills::TakeSkillForAds(bool first) {
    Ads* ads = Ads::Instance();
    if (!ads) return;
    const platform::Ref<UIShopSkills> self(this);
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_Get_Skill, [self, first](RewardedVideoState state) {
        UIShopSkills* shop = self.get();
        // An advertisement can end after the popup began to close. OnClickClose has handed out the
        // taken skills by then, so nothing more is given.
        if (!shop || state != RewardedVideoState::Watched || shop->closing) return;
        (first ? shop->IsBuyFirstSkill : shop->IsBuySecondSkill) = true;
        const platform::Ref<platform::Object>& group = first ? shop->firstGroup : shop->secondGroup;
        // The flag above must be set first: for a skill that is not immediate the callback runs
        // inside this call, and OnClickClose reads the flag. For an immediate one the popup closes
        // after the coins are credited.
        shop->CheckActiveImmediately(first ? shop->firstCurrentSkill : shop->secondCurrentSkill,
                                     group ? &group->transform() : nullptr, [self] {
                                         if (UIShopSkills* open = self.get()) open->OnClickClose();
                                     });
    });
}

void UIShopSkills::OnClickGetCoin() {
    Ads* ads = Ads::Instance();
    if (!ads) return;
    const platform::Ref<UIShopSkills> self(this);
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_Get_Coin, [self](RewardedVideoState state) {
        UIShopSkills* shop = self.get();
        if (!shop || state != RewardedVideoState::Watched) return;
        // The callback follows the credit, so both refreshes see the new balance.
        shop->FlyCoins(AdsCoin, shop->getCoinButton ? &shop->getCoinButton->transform() : nullptr, [self] {
            if (UIShopSkills* open = self.get()) {
                open->SetButtonState();
                open->RefreshCoins();
            }
        });
    });
}

void UIShopSkills::OnClickClose() {
    if (closing) return;
    // Stops a second tap or a late callback from activating the skills twice. Immediate skills are
    // left out below because CheckActiveImmediately has already activated them.
    closing = true;
    if (IsBuyFirstSkill && firstCurrentSkill && !firstCurrentSkill->activeImmediately)
        ActivateLater(firstCurrentSkill);
    if (IsBuySecondSkill && secondCurrentSkill && !secondCurrentSkill->activeImmediately)
        ActivateLater(secondCurrentSkill);
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->SetStarted(true);
    if (SceneManager* scenes = SceneManager::Instance()) scenes->ClosePopup();
}

void UIShopSkills::ActivateLater(const Skill* skill) {
    // The power ends on the baby that got it, and not at all once that baby or its level is gone.
    const platform::Ref<Baby> holder(RuneLeader());
    skill->Active(true);
    // The timer keeps the rune and the baby instead of the skill pointer, because the skill lives
    // in this popup's pools, which may be gone by then. With timeExist 10 the power ends 10 s
    // after it was activated.
    const platform::Ref<Rune> rune = skill->rune;
    if (!holder) return;
    platform::tween::delayedCall(skill->timeExist, [rune, holder] {
        if (Rune* power = rune.get(); power && holder) power->Deactive(holder.get());
    }).link(holder);
}

// The callback may be empty. It runs at once for a null skill or one that works later, and after
// the coin credit for an immediate one.
void UIShopSkills::CheckActiveImmediately(const Skill* skill, platform::Transform* from,
                                          platform::Callback callback) {
    if (!skill || !skill->activeImmediately) {
        if (callback) callback();
        return;
    }
    skill->Active(true);
    const platform::Ref<UIShopSkills> self(this);
    FlyCoins(skill->coinBonus, from, [self, callback] {
        if (UIShopSkills* shop = self.get()) {
            shop->RefreshCoins();
            shop->SetButtonState();
        }
        if (callback) callback();
    });
}

// Shows flying coins and credits gemValue in full. The division rounds down, so a remainder gets
// no coin on screen but is still paid: if a flying coin stood for 10, 55 would show five. Without
// a template or a target nothing flies, and the payment goes on as usual.
void UIShopSkills::FlyCoins(int gemValue, platform::Transform* from, platform::Callback then) {
    const int shown = gemValue / CoinsPerFlyingCoin;
    if (flyGemTemplate && globalGem) {
        const platform::Vec3 start = from ? from->position() : transform().position();
        const platform::Vec3 to = globalGem->position();
        for (int i = 0; i < shown; ++i) {
            platform::Object* coin =
                platform::instantiate(flyGemTemplate, start, platform::Quat::identity(), &object());
            if (!coin) break;
            coin->setActive(true);
            const platform::Ref<platform::Transform> flying(&coin->transform());
            const platform::Vec2 scatter = platform::Random::insideUnitCircle() * ScatterRadius;
            const platform::Ref<platform::Object> shownCoin(coin);
            // The scatter is a local position, so the coins first spread around this popup's
            // origin; `to` is a world position, hence move and not localMove. Coin i starts i *
            // 0.02 s late.
            platform::tween::sequence()
                .append(platform::tween::localMove(flying, {scatter.x, scatter.y, 0.0f}, kScatterTime)
                            .setDelay(kScatterDelay * static_cast<float>(i)))
                .append(platform::tween::move(flying, to, kGatherTime))
                .appendCallback([shownCoin] {
                    if (platform::Object* landed = shownCoin.get()) landed->setActive(false);
                });
        }
    }
    // Credited once, whatever happens to the coins on the way.
    platform::tween::delayedCall(static_cast<float>(shown) * kCreditPerCoin + kCreditAfter, [gemValue, then] {
        // This timer is not linked to the popup, unlike the one for the first roll, so the coins
        // are paid even if the popup closes meanwhile. `then` comes after the credit and has to
        // check for itself whether the popup is still there.
        if (Profile* profile = Profile::Instance()) profile->SetCoinAmount(profile->CoinAmount() + gemValue);
        if (then) then();
    });
}

}  // namespace Kivo

// The buttons are listed as fields but no operations are, because BindButtons attaches the clicks
// in code. The results and flags of a visit are left out, since Init and Roll set them.
MEADOWRAID_TYPE(Kivo::UIShopSkills, "UIShopSkills") {
    type.inherits<Kivo::Popup>();
    type.field("txtCoin", &Kivo::UIShopSkills::txtCoin);
    type.field("firstGroup", &Kivo::UIShopSkills::firstGroup);
    type.field("secondGroup", &Kivo::UIShopSkills::secondGroup);
    type.field("imgsFirst", &Kivo::UIShopSkills::imgsFirst);
    type.field("imgsSecond", &Kivo::UIShopSkills::imgsSecond);
    type.field("firstDeactive", &Kivo::UIShopSkills::firstDeactive);
    type.field("secondDeactive", &Kivo::UIShopSkills::secondDeactive);
    type.field("rerollButton", &Kivo::UIShopSkills::rerollButton);
    type.field("firstButton", &Kivo::UIShopSkills::firstButton);
    type.field("secondButton", &Kivo::UIShopSkills::secondButton);
    type.field("firstAdsButton", &Kivo::UIShopSkills::firstAdsButton);
    type.field("secondAdsButton", &Kivo::UIShopSkills::secondAdsButton);
    type.field("getCoinButton", &Kivo::UIShopSkills::getCoinButton);
    type.field("closeButton", &Kivo::UIShopSkills::closeButton);
    type.field("regulars", &Kivo::UIShopSkills::regulars);
    type.field("epics", &Kivo::UIShopSkills::epics);
    type.field("mythics", &Kivo::UIShopSkills::mythics);
    type.field("timeRoll", &Kivo::UIShopSkills::timeRoll);
    type.field("flyGemTemplate", &Kivo::UIShopSkills::flyGemTemplate);
    type.field("globalGem", &Kivo::UIShopSkills::globalGem);
}
