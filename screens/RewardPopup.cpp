/*
 * Runs the screen after a won level as a chain of routines: Init stores the results, onStart
 * starts ShowSequence, which types the labels and fills the skin bar and the weapon bar, and Offer
 * then shows either the continue button or the bonus choice. A watched bonus advertisement pays
 * its coins through IE_CoinFly before the continue button appears. `_hasReward`, set by a full
 * bar, steers Offer, while `rewarded` and `leaving` keep the bonus and the way out from being
 * taken twice. Delayed callbacks that need the screen hold a Ref and check it first.
 */
#include "screens/RewardPopup.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "combat/WeaponData.h"
#include "core/Ads.h"
#include "core/Config.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SceneID.h"
#include "core/SceneManager.h"
#include "core/SceneOpenType.h"
#include "core/SoundManager.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/Transform.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TypedText.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/SkinData.h"
#include "screens/UIBonusLevel.h"

namespace Kivo {
namespace {

constexpr float kPopIn = 0.4f;
// Both the length of the fill and the time the bar routines wait for it, so the two stay in step
// when it changes.
constexpr float kBarFill = 0.5f;
constexpr float kFullBarPause = 1.0f;
constexpr float kNoThanksDelay = 2.0f;
constexpr float kBonusTextScale = 0.3f;
constexpr float kFlightDelay = 1.0f;
constexpr float kBurstMove = 0.3f;
constexpr float kBurstStagger = 0.02f;
constexpr float kFlyDuration = 0.4f;
constexpr float kFlightStep = 0.05f;
constexpr float kBonusRadius = 360.0f;
constexpr float kRadius = 240.0f;
constexpr int kBonusFxIndex = 3;
constexpr int kBonusFactor = 5;
// More keys than this open the chest room.
constexpr int kChestKeys = 2;

void setActive(platform::Object* object, bool active) {
    if (object) object->setActive(active);
}

// An unset reference becomes null, which setActive and popIn both accept, so callers need no check
// of their own.
template <class C>
platform::Object* objectOf(const platform::Ref<C>& component) {
    return component ? &component->object() : nullptr;
}

void setText(const platform::Ref<platform::ui::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

// Grows the object from nothing, overshooting its full size a little before it settles. It does
// not activate the object; callers do that first.
void popIn(platform::Object* object) {
    if (!object) return;
    platform::Ref<platform::Transform> transform(&object->transform());
    transform->setLocalScale(platform::Vec3::zero());
    platform::tween::scaleTo(transform, 1.0f, kPopIn).setEase(platform::Ease::OutBack);
}

void playSfx(const std::string& key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(key, 1.0f);
}

// A non-negative position in a list of `count`: the saved indices may go below zero.
std::size_t wrap(int index, std::size_t count) {
    // The C++ remainder keeps the sign of the index, hence the second step: -1 in a list of 4
    // gives -1, then 3. The count must not be 0, so callers test for an empty list first.
    const int n = static_cast<int>(count);
    return static_cast<std::size_t>(((index % n) + n) % n);
}

std::string counterText(int value, int amount) {
    return std::to_string(value) + "/" + std::to_string(amount);
}

// The casts keep the division from truncating to 0; a target of 0 or less reads as an empty bar
// instead of dividing by it.
float fillOf(int value, int amount) {
    return amount > 0 ? static_cast<float>(value) / static_cast<float>(amount) : 0.0f;
}

// Without a Config the switch counts as off.
bool optimizeReward() {
    Config* config = Config::Instance();
    return config && config->ExperiementManager().OptimizeReward();
}

}  // namespace

// Divides a total among at most `gemNumber` coins, with whole values and nothing lost: 57 over 10
// coins is 5 each with 7 left over. A total below the coin count lowers the count, so 4 over 10
// becomes 4 coins worth 1 each.
RewardPopup::CoinSplit RewardPopup::SplitCoins(int gemNumber, int totalGem) {
    CoinSplit split;
    split.coins = std::max(0, std::min(gemNumber, totalGem));
    // Also taken for a negative total, which the line above raises to 0; it keeps the division
    // below from dividing by 0.
    if (split.coins == 0) return split;
    split.oneGemValue = totalGem / split.coins;
    split.remainder = totalGem - split.oneGemValue * split.coins;
    return split;
}

void RewardPopup::Init(const platform::Any& data) {
    // The pointer form of any_cast answers null for an empty or different payload instead of
    // throwing, so a wrong opening leaves the result fields untouched and the screen still runs.
    const auto* results = std::any_cast<Data>(&data);
    if (!results) {
        platform::log::error("RewardPopup: opened without the level's results; showing none");
        return;
    }
    setText(gemRewardText, std::to_string(results->GemCollected));
    rewardGem = results->GemCollected;
    whiteBabyRescue = results->WhiteBabyRescue;
    redmanKill = results->RedmanKilled;
    setText(blueRescueText, std::to_string(results->WhiteBabyRescue));
    setText(redmankillText, std::to_string(results->RedmanKilled));
}

void RewardPopup::onCreate() {
    SceneManager* scenes = SceneManager::Instance();
    if (scenes) scenes->CloseScene(SceneID::Home);
    // The group and the ways out start hidden: ShowSequence brings in the group, and Offer or the
    // end of the coin flight brings in the buttons.
    setActive(uiGroup.get(), false);
    setActive(objectOf(continueButton), false);
    setActive(bonusLevelGroup.get(), false);
    setActive(objectOf(noThanksButtoon), false);
    BindButtons();
    const Profile* profile = Profile::Instance();
    if (profile) setText(gemText, std::to_string(profile->CoinAmount()));
    // The level shown here and sent with the events is one below the profile's: with the profile
    // at 8 the title reads 7.
    level = (profile ? profile->Level() : 1) - 1;
    setText(levelNameText, "关卡 " + std::to_string(level));
    ShowBars();
    setActive(loadingSkin.get(), false);
    setActive(loadingWeapon.get(), false);
    if (scenes) scenes->HideLoading();
    // TypeLabel activates these one by one. The list must match the one in ShowSequence, since a
    // label named only here would stay hidden.
    for (const auto* label :
         {&levelNameText, &completeGemText, &collectedText, &gemRewardText, &blueRescueText, &redmankillText})
        setActive(objectOf(*label), false);
    setActive(sliderSkin.get(), true);
    setActive(sliderWeapon.get(), true);
    setActive(objectOf(getSkin), false);
    setActive(objectOf(getWeapon), false);
    platform::Ref<RewardPopup> self(this);
    // Brings the skin bar in line with the profile and starts the weapon bar a second later. The
    // screen may be gone by then, so the inner step checks it again.
    skinRewardCompleteAction = [self] {
        RewardPopup* screen = self.get();
        if (!screen) return;
        screen->RefreshSkinPreview();
        platform::tween::delayedCall(kFullBarPause, [self] {
            if (RewardPopup* later = self.get()) later->startRoutine(later->WeaponBar());
        }).link(self);
    };
    weaponRewardCompleteAction = [self] {
        if (RewardPopup* screen = self.get()) screen->RefreshWeaponPreview();
    };
}

// The results come with Init, just after creation: the show starts on the first frame.
void RewardPopup::onStart() {
    startRoutine(ShowSequence());
}

void RewardPopup::BindButtons() {
    platform::Ref<RewardPopup> self(this);
    // The helper may hold `self` by reference because it ends with this method; the listeners
    // outlive it and take their own copy.
    const auto bind = [&self](const platform::Ref<platform::ui::Button>& button,
                              void (RewardPopup::*handler)()) {
        if (!button) return;
        button->onClick.addListener([self, handler] {
            if (RewardPopup* screen = self.get()) (screen->*handler)();
        });
    };
    bind(continueButton, &RewardPopup::OnContinueButtonClicked);
    bind(x5GemButton, &RewardPopup::OnX5ButtonClicked);
    bind(noThanksButtoon, &RewardPopup::OnNothankButtonClicked);
    bind(getSkin, &RewardPopup::OnRewardSkin);
    bind(getWeapon, &RewardPopup::OnRewardWeapon);
}

// Draws both bars at their saved progress, before this level's gains. The two values stay in the
// members as the numbers SkinBar and WeaponBar count up from.
void RewardPopup::ShowBars() {
    const Profile* profile = Profile::Instance();
    if (!profile) return;
    weaponProgress = profile->ProgressWeaponValue();
    if (weaponFillImage)
        weaponFillImage->setFillAmount(fillOf(weaponProgress, profile->WeaponProgressAmount()));
    setText(progressWeaponText, counterText(weaponProgress, profile->WeaponProgressAmount()));
    skinProgress = profile->ProgressSkinValue();
    if (skinFillImage) skinFillImage->setFillAmount(fillOf(skinProgress, profile->SkinProgressAmount()));
    setText(progressSkinText, counterText(skinProgress, profile->SkinProgressAmount()));
}

// Reads the progress again on every enable, so that bars and members follow whatever the profile
// holds by then. The music started here is stopped in onDisable.
void RewardPopup::onEnable() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic2();
    RefreshSkinPreview();
    RefreshWeaponPreview();
}

void RewardPopup::onDisable() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopMusic2();
}

void RewardPopup::RefreshSkinPreview() {
    const Profile* profile = Profile::Instance();
    if (!profile) return;
    skinProgress = profile->ProgressSkinValue();
    const std::vector<SkinData*> locked = profile->GetLockedSkins();
    // The saved index is kept apart from the list and may lie past its end: index 5 with three
    // locked skins shows the third. With none locked, the unknown picture takes over.
    ShowSkinPreview(locked.empty() ? nullptr : locked[wrap(profile->RewardSkinIndex(), locked.size())]);
    if (skinFillImage) skinFillImage->setFillAmount(fillOf(skinProgress, profile->SkinProgressAmount()));
    setText(progressSkinText, counterText(skinProgress, profile->SkinProgressAmount()));
}

void RewardPopup::RefreshWeaponPreview() {
    const Profile* profile = Profile::Instance();
    if (!profile) return;
    weaponProgress = profile->ProgressWeaponValue();
    const std::vector<WeaponData*> locked = profile->GetLockedWeapons();
    ShowWeaponPreview(locked.empty() ? nullptr : locked[wrap(profile->RewardWeaponIndex(), locked.size())]);
    if (weaponFillImage)
        weaponFillImage->setFillAmount(fillOf(weaponProgress, profile->WeaponProgressAmount()));
    setText(progressWeaponText, counterText(weaponProgress, profile->WeaponProgressAmount()));
}

// The preview and the unknown picture are switched as a pair, so one stands in whenever the other
// is hidden.
void RewardPopup::ShowSkinPreview(const SkinData* shown) {
    setActive(objectOf(skinPreview), shown != nullptr);
    setActive(unknownSkin.get(), shown == nullptr);
    if (shown && skinPreview) skinPreview->setColor(shown->Color);
}

// A skin previews as a tinted picture, a weapon as its name in a label.
void RewardPopup::ShowWeaponPreview(const WeaponData* shown) {
    setActive(objectOf(weaponPreview), shown != nullptr);
    setActive(unknownWeapon.get(), shown == nullptr);
    if (shown) setText(weaponPreview, shown->WeaponName());
}

// Each step is awaited before the next begins, so the labels type in list order and the bars wait
// for the last of them.
platform::Routine RewardPopup::ShowSequence() {
    setActive(uiGroup.get(), true);
    for (const auto* label :
         {&levelNameText, &completeGemText, &collectedText, &gemRewardText, &blueRescueText, &redmankillText})
        co_await platform::wait::routine(startRoutine(TypeLabel(*label)));
    co_await platform::wait::routine(startRoutine(SkinBar()));
    // With the switch off, SkinBar starts the weapon bar itself, and only when no skin was won.
    if (optimizeReward()) co_await platform::wait::routine(startRoutine(WeaponBar()));
}

platform::Routine RewardPopup::TypeLabel(platform::Ref<platform::ui::Text> label) {
    if (!label) co_return;
    label->object().setActive(true);
    // The text has to be read before the label is emptied, as the label is its only source here;
    // that is also why Init must have filled in the results by now.
    const std::string text = label->text();
    label->setText("");
    // Timed by visible characters rather than bytes: the two Chinese characters in the level title
    // take three bytes each in UTF-8 and would otherwise type too slowly.
    const float duration =
        typingCharacterTime * static_cast<float>(platform::TypedText(text).visibleLength());
    platform::ui::Text* typed = label.get();
    co_await platform::wait::tween(platform::tween::typeText(
        [typed](const std::string& shown) { typed->setText(shown); }, text, duration, label));
    co_await platform::wait::seconds(typingSpacingTime);
}

// Animates the fill and the counter together and returns at once; the caller does the waiting. It
// changes only what is seen, never the profile.
void RewardPopup::RunBar(platform::ui::Image* fill, platform::ui::Text* counter, int from, int value,
                         int amount, platform::Ease ease) {
    // Only the display stops at the target: 10 saved plus 5 gained against 12 ends at 12/12, while
    // the caller goes on with 15.
    const int to = std::clamp(value, 0, amount);
    if (fill) platform::tween::fillTo(platform::Ref<platform::ui::Image>(fill), fillOf(to, amount), kBarFill);
    if (!counter) return;
    counter->setText(counterText(from, amount));
    platform::Ref<platform::ui::Text> label(counter);
    // Shared with the callback, which is still running after this method has returned.
    auto shown = std::make_shared<int>(from);
    platform::tween::virtualFloat(static_cast<float>(from), static_cast<float>(to), kBarFill,
                                  [label, shown, amount](float counted) {
                                      const int whole = static_cast<int>(counted);
                                      // Updates arrive more often than the number changes.
                                      // Comparing whole numbers limits the label and the sound to
                                      // one each per new value, so 3 to 7 plays at most four
                                      // sounds.
                                      if (whole == *shown || !label) return;
                                      *shown = whole;
                                      label->setText(counterText(whole, amount));
                                      playSfx("gift_gain");
                                  })
        .setEase(ease)
        .link(platform::Ref<RewardPopup>(this));
}

// Adds the rescued babies to the saved skin progress and, when the bar fills, books the win and
// carries the surplus over. Whatever happens, the weapon bar is started here only with the reward
// switch off.
platform::Routine RewardPopup::SkinBar() {
    Profile* profile = Profile::Instance();
    if (!profile) co_return;
    const std::vector<SkinData*> locked = profile->GetLockedSkins();
    // Kept in a member because OnRewardSkin unlocks it later, when the saved index has already
    // moved on to the next skin.
    skin = locked.empty() ? nullptr : locked[wrap(profile->RewardSkinIndex(), locked.size())];
    ShowSkinPreview(skin);
    setActive(loadingSkin.get(), true);
    popIn(loadingSkin.get());
    const int amount = profile->SkinProgressAmount();
    co_await platform::wait::seconds(kPopIn);

    const int value = skinProgress + whiteBabyRescue;
    // Saved in full before the bar moves, so leaving during the animation loses no progress. A win
    // takes the target off again at the end.
    profile->SetProgressSkinValue(value);
    RunBar(skinFillImage.get(), progressSkinText.get(), skinProgress, value, amount, platform::Ease::OutQuad);
    platform::log::info("amount: " + std::to_string(amount));
    co_await platform::wait::seconds(kBarFill);

    // A bar short of its target, or one with nothing left to win, goes on to the weapon bar.
    if (value < amount || !skin) {
        // With the switch on, ShowSequence runs the weapon bar after this routine; starting it
        // here as well would run it twice.
        if (!optimizeReward()) co_await platform::wait::routine(startRoutine(WeaponBar()));
        co_return;
    }
    playSfx("gift_finish");
    co_await platform::wait::seconds(kFullBarPause);
    if (GameEventController* events = GameEventController::Instance())
        events->LogEvent_RewardLoading100(level);
    if (optimizeReward()) {
        // With the switch on, the claim button replaces the bar and the skin is unlocked only
        // after an advertisement, in OnRewardSkin. With it off, the reward screen opens on top and
        // is handed the skin.
        setActive(sliderSkin.get(), false);
        setActive(objectOf(getSkin), true);
        // `amount` was read before this index moves, so the subtraction at the end still uses the
        // target this bar was filled against.
        profile->SetSkinRequirementIndex(profile->SkinRequirementIndex() + 1);
        profile->ShuffleSkins();
    } else if (SceneManager* scenes = SceneManager::Instance()) {
        // A local copy of the pointer, so that the callback does not depend on this screen still
        // being there.
        SkinData* won = skin;
        scenes->ShowLoading(false, 1.0f, [won] {
            if (SceneManager* navigator = SceneManager::Instance())
                navigator->OpenScene(SceneID::SkinReward, platform::Any(won), SceneOpenType::Additive);
        });
    }
    // A full skin bar pays the level's coins once more.
    profile->SetCoinAmount(profile->CoinAmount() + rewardGem);
    setText(gemText, std::to_string(profile->CoinAmount()));
    profile->SetRewardSkinIndex(profile->RewardSkinIndex() + 1);
    // The surplus counts toward the next skin: 14 against a target of 10 leaves 4.
    profile->SetProgressSkinValue(value - amount);
    // Tells Offer that the player has won something, which on an ordinary level rules out the
    // bonus choice.
    _hasReward = true;
}

// The counterpart of SkinBar for kills and weapons. It ends in Offer whether or not the bar
// filled, because Offer is what puts a way out on the screen.
platform::Routine RewardPopup::WeaponBar() {
    Profile* profile = Profile::Instance();
    if (!profile) co_return;
    const std::vector<WeaponData*> locked = profile->GetLockedWeapons();
    // Cleared first, so that with nothing left to win the test below cannot act on a weapon from
    // an earlier run.
    weapon = nullptr;
    if (!locked.empty()) {
        weapon = locked[wrap(profile->RewardWeaponIndex(), locked.size())];
        if (!weapon) {
            platform::log::error("RewardPopup: the weapon to win has no data; leaving without it");
            // Ending the routine here means Offer never runs and no button would appear, so the
            // screen takes the way out itself.
            OnNothankButtonClicked();
            co_return;
        }
    }
    ShowWeaponPreview(weapon);
    setActive(loadingWeapon.get(), true);
    popIn(loadingWeapon.get());
    const int amount = profile->WeaponProgressAmount();
    co_await platform::wait::seconds(kPopIn);

    const int value = weaponProgress + redmanKill;
    // Saved ahead of the animation, as for the skin: progress 18 and 5 kills store 23, and a
    // target of 20 later brings that down to 3.
    profile->SetProgressWeaponValue(value);
    RunBar(weaponFillImage.get(), progressWeaponText.get(), weaponProgress, value, amount,
           platform::Ease::Linear);
    co_await platform::wait::seconds(kBarFill);

    if (value >= amount && weapon) {
        playSfx("gift_finish");
        co_await platform::wait::seconds(kFullBarPause);
        if (optimizeReward()) {
            setActive(objectOf(getWeapon), true);
            setActive(sliderWeapon.get(), false);
            profile->SetWeaponRequirementIndex(profile->WeaponRequirementIndex() + 1);
            profile->ShuffleWeapons();
        } else if (SceneManager* scenes = SceneManager::Instance()) {
            WeaponData* won = weapon;
            scenes->ShowLoading(false, 1.0f, [won] {
                if (SceneManager* navigator = SceneManager::Instance())
                    navigator->OpenScene(SceneID::WeaponReward, platform::Any(won), SceneOpenType::Additive);
            });
        }
        // Moves on to the next weapon at the win, not at the claim; OnRewardWeapon therefore
        // unlocks the one held in `weapon`.
        profile->SetRewardWeaponIndex(profile->RewardWeaponIndex() + 1);
        profile->SetProgressWeaponValue(value - amount);
        _hasReward = true;
    }
    co_await platform::wait::routine(startRoutine(Offer()));
}

platform::Routine RewardPopup::Offer() {
    // The bonus needs an advertisement that is ready, and then either a bonus level or a level on
    // which no bar filled. An ordinary level that filled the skin bar goes straight to the
    // continue button.
    const bool offer = (Gameplay::IsBonus || !_hasReward) && Ads::RewardedVideoReady();
    setActive(bonusLevelGroup.get(), offer);
    setActive(objectOf(continueButton), !offer);
    if (!offer) {
        popIn(objectOf(continueButton));
        co_return;
    }
    popIn(bonusLevelGroup.get());
    platform::Ref<RewardPopup> self(this);
    // The handle is kept so that granting the bonus or leaving can cancel the button before its
    // two seconds are over.
    noThanksTween = platform::tween::delayedCall(kNoThanksDelay, [self] {
                        if (RewardPopup* screen = self.get(); screen && !screen->rewarded)
                            setActive(objectOf(screen->noThanksButtoon), true);
                    }).link(self);
    co_await platform::wait::seconds(kNoThanksDelay);
    // Once the bonus is granted, the way out is the continue button after the coins have landed.
    if (rewarded) co_return;
    setActive(objectOf(noThanksButtoon), true);
    popIn(objectOf(noThanksButtoon));
}

void RewardPopup::OnX5ButtonClicked() {
    if (rewarded || leaving) return;
    // Locked before the video is requested, so a second tap cannot ask for another while the first
    // is pending. OnX5Answer unlocks it if the video was not watched.
    if (x5GemButton) x5GemButton->setInteractable(false);
    Ads* ads = Ads::Instance();
    if (!ads) return;
    platform::Ref<RewardPopup> self(this);
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_GetMoreGem, [self](RewardedVideoState state) {
        if (RewardPopup* screen = self.get()) screen->OnX5Answer(state == RewardedVideoState::Watched);
    });
}

// Grants the bonus for a watched video, or gives the button back so that the player can try again.
void RewardPopup::OnX5Answer(bool watched) {
    // A second answer, or one after the player left, grants nothing more.
    if (rewarded || leaving) return;
    if (!watched) {
        if (x5GemButton) x5GemButton->setInteractable(true);
        return;
    }
    if (GameEventController* events = GameEventController::Instance()) events->LogEvent_X5BonusClick(level);
    // The effect is the fourth in the list, so a shorter list goes without it.
    if (coinFx.size() > kBonusFxIndex) setActive(coinFx[kBonusFxIndex].get(), true);
    // 40 coins become 200. The multiplied total is also what the flight is given to pay out.
    rewardGem *= kBonusFactor;
    setText(gemRewardText, std::to_string(rewardGem));
    if (gemRewardText) {
        platform::Ref<platform::Transform> scaled(&gemRewardText->transform());
        scaled->setLocalScale(platform::Vec3::zero());
        platform::tween::scaleTo(scaled, 1.0f, kBonusTextScale);
    }
    // Set while Offer may still be waiting; it reads the flag when it wakes and then leaves the
    // no-thanks button hidden.
    rewarded = true;
    noThanksTween.kill();
    noThanksTween = {};
    setActive(objectOf(x5GemButton), false);
    // All ways out are hidden until the coins have landed; IE_CoinFly brings the continue button
    // back.
    setActive(objectOf(continueButton), false);
    setActive(objectOf(noThanksButtoon), false);
    platform::Ref<RewardPopup> self(this);
    platform::tween::delayedCall(kFlightDelay, [self] {
        RewardPopup* screen = self.get();
        if (!screen) return;
        setActive(screen->collectFx.get(), true);
        screen->startRoutine(screen->IE_CoinFly(kBonusFlightCoins, screen->rewardGem));
    }).link(self);
}

// Pays `rewardGem` as it stands at the call; the multiplying happens in OnX5Answer.
void RewardPopup::CollectX5Coin() {
    startRoutine(IE_CoinFly(kBonusFlightCoins, rewardGem));
}

// Sends the coins off, lets each landing move the two labels, and books the whole amount once at
// the end.
platform::Routine RewardPopup::IE_CoinFly(int gemNumber, int totalGem) {
    const CoinSplit split = SplitCoins(gemNumber, totalGem);
    const float radius = Gameplay::IsBonus ? kBonusRadius : kRadius;
    // The landings come after the loop has ended, so the running sum is shared among their
    // callbacks.
    auto sum = std::make_shared<int>(0);
    platform::Ref<RewardPopup> self(this);
    for (int i = 0; i < split.coins; ++i) {
        // The last coin carries what the division left over: with 57 over 10 coins, nine add 5 and
        // the last adds 12, which brings the reward label to 0.
        const bool last = i == split.coins - 1;
        FlyOneCoin(i, radius, [self, sum, split, last, totalGem] {
            RewardPopup* screen = self.get();
            if (!screen) return;
            *sum += split.oneGemValue + (last ? split.remainder : 0);
            const Profile* profile = Profile::Instance();
            // The profile is not paid until the flight is over, so the label shows the old balance
            // plus what has landed so far.
            setText(screen->gemText, std::to_string((profile ? profile->CoinAmount() : 0) + *sum));
            setText(screen->gemRewardText, std::to_string(totalGem - *sum));
        });
    }
    co_await platform::wait::seconds(static_cast<float>(split.coins) * kFlightStep + kFlyDuration);
    setText(gemRewardText, "0");
    if (Profile* profile = Profile::Instance()) {
        // The single payment of the flight; the landings changed labels only. The label is then
        // set from the profile, so it ends on the saved balance.
        profile->SetCoinAmount(profile->CoinAmount() + totalGem);
        setText(gemText, std::to_string(profile->CoinAmount()));
    }
    // Shown only after the payment, so the player cannot leave by this button before the coins are
    // booked.
    setActive(objectOf(continueButton), true);
}

// Flies one coin in two moves, a burst to a random spot around the spawn point and then the flight
// to the balance, and reports its landing.
void RewardPopup::FlyOneCoin(int index, float radius, std::function<void()> onArrived) {
    // With nothing to fly, the coin counts as landed at once, so the labels still add up to the
    // total.
    if (!flyGemTemplate || !gemSpawnPos) {
        if (onArrived) onArrived();
        return;
    }
    platform::Object* coin = platform::instantiate(flyGemTemplate, &gemSpawnPos->object());
    if (!coin) return;
    coin->setActive(true);
    platform::Ref<platform::Transform> moving(&coin->transform());
    platform::Ref<platform::ui::RectTransform> target = globalGem;
    const platform::Vec2 spot = platform::Random::insideUnitCircle() * radius;
    // The bursts start one after another: the tenth coin, at index 9, waits 0.18 seconds.
    platform::tween::localMove(moving, {spot.x, spot.y, 0}, kBurstMove)
        .setDelay(static_cast<float>(index) * kBurstStagger)
        .onComplete([moving, target, onArrived] {
            if (!moving) return;
            // Once the coin hangs under the target, local zero is the target's own position, so
            // the second move needs no coordinates. Without a target it flies back to where it was
            // spawned.
            if (target) moving->setParent(&target->transform(), true);
            platform::tween::localMove(moving, platform::Vec3::zero(), kFlyDuration)
                .onComplete([moving, onArrived] {
                    if (moving) moving->object().setActive(false);
                    // Reported even if the coin itself is gone, since the running sum counts
                    // landings.
                    if (onArrived) onArrived();
                });
        });
}

// Shares `leaving` with the no-thanks button, so the first of the two wins and later taps do
// nothing. The interstitial is given no callback, so leaving does not wait for an answer from it.
void RewardPopup::OnContinueButtonClicked() {
    if (leaving) return;
    leaving = true;
    if (Ads* ads = Ads::Instance()) ads->ShowInterstitial(nullptr, ZRVIVAdPositionName::IV_Success);
    CollectAndContinue();
}

// Differs from the continue button only in the advertisement position it reports. WeaponBar also
// calls it when it has to give up.
void RewardPopup::OnNothankButtonClicked() {
    if (leaving) return;
    leaving = true;
    if (Ads* ads = Ads::Instance()) ads->ShowInterstitial(nullptr, ZRVIVAdPositionName::IV_SuccessGem);
    CollectAndContinue();
}

void RewardPopup::CollectAndContinue() {
    // A no-thanks button still due would otherwise appear while the screen is on its way out.
    noThanksTween.kill();
    noThanksTween = {};
    Continue();
}

void RewardPopup::Continue() {
    playSfx("confirm");
    SceneManager* scenes = SceneManager::Instance();
    if (!scenes) return;
    // The callback captures nothing and looks up the managers again when it runs, so it works even
    // if this screen is gone by then.
    scenes->ShowLoading(false, 1.0f, [] {
        SceneManager* navigator = SceneManager::Instance();
        if (!navigator) return;
        const Profile* profile = Profile::Instance();
        const int keys = profile ? profile->KeyAmount() : 0;
        // A bonus level next is offered over the level after it, behind its switch.
        if (keys > kChestKeys) {
            navigator->OpenScene(SceneID::ChestRoom, {}, SceneOpenType::Additive);
        } else if (!UIBonusLevel::SkipBonusLevel()) {
            navigator->OpenScene(SceneID::Gameplay, {}, SceneOpenType::Additive);
        }
        navigator->CloseScene(SceneID::Reward);
    });
}

// Claims the skin won in SkinBar. A video that was not watched changes nothing, so the claim
// button stays for another try.
void RewardPopup::OnRewardSkin() {
    Ads* ads = Ads::Instance();
    if (!ads) return;
    platform::Ref<RewardPopup> self(this);
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_GetReward, [self](RewardedVideoState state) {
        RewardPopup* screen = self.get();
        if (!screen || state != RewardedVideoState::Watched) return;
        GameEventController* events = GameEventController::Instance();
        if (events && screen->skin) {
            events->LogEventTakenProgressSkin();
            events->LogEventTakenProgressSkin(screen->skin->name());
        }
        // Undoes the swap made in SkinBar: the claim button goes and the bar returns.
        setActive(objectOf(screen->getSkin), false);
        setActive(screen->sliderSkin.get(), true);
        screen->RefreshSkinPreview();
        if (Profile* profile = Profile::Instance(); profile && screen->skin)
            profile->UnlockSkin(screen->skin->name(), true);
    });
}

// Claims the weapon won in WeaponBar in the same way. The profile is looked up when the video
// ends, and without one nothing is granted or hidden.
void RewardPopup::OnRewardWeapon() {
    Ads* ads = Ads::Instance();
    if (!ads) return;
    platform::Ref<RewardPopup> self(this);
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_GetReward, [self](RewardedVideoState state) {
        RewardPopup* screen = self.get();
        Profile* profile = Profile::Instance();
        if (!screen || !profile || state != RewardedVideoState::Watched) return;
        if (GameEventController* events = GameEventController::Instance()) {
            events->LogEventTakenProgressWeapon();
            if (const WeaponData* next = profile->NextWeapon())
                events->LogEventTakenProgressWeapon(next->WeaponName());
        }
        setActive(objectOf(screen->getWeapon), false);
        setActive(screen->sliderWeapon.get(), true);
        screen->RefreshWeaponPreview();
        // Takes the weapon remembered when the bar filled, because the saved index already points
        // past it.
        if (screen->weapon) profile->UnlockWeapon(screen->weapon->WeaponName());
    });
}

}  // namespace Kivo

// Working state such as `rewardGem`, `leaving` and `_hasReward` is not registered; it belongs to
// one showing of the screen.
MEADOWRAID_TYPE(Kivo::RewardPopup, "RewardPopup") {
    type.inherits<Kivo::Scene>();
    type.field("continueButton", &Kivo::RewardPopup::continueButton);
    type.field("x5GemButton", &Kivo::RewardPopup::x5GemButton);
    type.field("noThanksButtoon", &Kivo::RewardPopup::noThanksButtoon);
    type.field("coinFx", &Kivo::RewardPopup::coinFx);
    type.field("skinFillImage", &Kivo::RewardPopup::skinFillImage);
    type.field("weaponFillImage", &Kivo::RewardPopup::weaponFillImage);
    type.field("sliderSkin", &Kivo::RewardPopup::sliderSkin);
    type.field("sliderWeapon", &Kivo::RewardPopup::sliderWeapon);
    type.field("getSkin", &Kivo::RewardPopup::getSkin);
    type.field("getWeapon", &Kivo::RewardPopup::getWeapon);
    type.field("gemRewardText", &Kivo::RewardPopup::gemRewardText);
    type.field("blueRescueText", &Kivo::RewardPopup::blueRescueText);
    type.field("redmankillText", &Kivo::RewardPopup::redmankillText);
    type.field("gemText", &Kivo::RewardPopup::gemText);
    type.field("levelNameText", &Kivo::RewardPopup::levelNameText);
    type.field("completeGemText", &Kivo::RewardPopup::completeGemText);
    type.field("collectedText", &Kivo::RewardPopup::collectedText);
    type.field("progressSkinText", &Kivo::RewardPopup::progressSkinText);
    type.field("progressWeaponText", &Kivo::RewardPopup::progressWeaponText);
    type.field("gemSpawnPos", &Kivo::RewardPopup::gemSpawnPos);
    type.field("globalGem", &Kivo::RewardPopup::globalGem);
    type.field("flyGemTemplate", &Kivo::RewardPopup::flyGemTemplate);
    type.field("loadingSkin", &Kivo::RewardPopup::loadingSkin);
    type.field("loadingWeapon", &Kivo::RewardPopup::loadingWeapon);
    type.field("collectFx", &Kivo::RewardPopup::collectFx);
    type.field("uiGroup", &Kivo::RewardPopup::uiGroup);
    type.field("bonusLevelGroup", &Kivo::RewardPopup::bonusLevelGroup);
    type.field("unknownSkin", &Kivo::RewardPopup::unknownSkin);
    type.field("unknownWeapon", &Kivo::RewardPopup::unknownWeapon);
    type.field("skinPreview", &Kivo::RewardPopup::skinPreview);
    type.field("weaponPreview", &Kivo::RewardPopup::weaponPreview);
    type.field("typingCharacterTime", &Kivo::RewardPopup::typingCharacterTime);
    type.field("typingSpacingTime", &Kivo::RewardPopup::typingSpacingTime);
    // The first three are also bound to their buttons in BindButtons; CollectX5Coin is not among
    // the handlers bound there.
    type.operation("OnContinueButtonClicked", &Kivo::RewardPopup::OnContinueButtonClicked);
    type.operation("OnX5ButtonClicked", &Kivo::RewardPopup::OnX5ButtonClicked);
    type.operation("OnNothankButtonClicked", &Kivo::RewardPopup::OnNothankButtonClicked);
    type.operation("CollectX5Coin", &Kivo::RewardPopup::CollectX5Coin);
}
