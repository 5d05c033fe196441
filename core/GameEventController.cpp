/*
 * Builds an event name for each reported moment of play and passes it to Analytics, mostly through
 * Send. Level starts, level completions and skin or weapon unlocks also go to the publisher.
 * Parameters are mostly written into the name itself, so changing a format string creates a
 * different event. Names with a running total get it from Count, which raises a counter in the
 * profile, so those methods must be called once per occurrence. Other figures come from the caller
 * or are read from the profile at the moment of the call.
 */
#include "core/GameEventController.h"

#include "core/Analytics.h"
#include "core/Profile.h"
#include "platform/text/Text.h"
#include "publisher/ZRVSDKManager.h"
#include "screens/ShopManager.h"

namespace Kivo {

using platform::text::format;

namespace {

// Null only while the game shuts down, when nothing is reported any more.
ZRVSDKManager* Publisher() {
    return ZRVSDKManager::Instance();
}

void Send(const std::string& eventName) {
    // Without an analytics instance the event is dropped; it is not queued for later.
    if (Analytics* analytics = Analytics::Instance()) analytics->LogEvent(eventName);
}

// Counts one more of `id` in the profile and gives the new count.
int Count(const std::string& id) {
    // Each call moves the counter, so it belongs in the building of exactly one event. Without a
    // profile nothing is counted and the name carries 0.
    Profile* profile = Profile::Instance();
    return profile ? profile->IncreaseEventCount(id) : 0;
}

// The profile's current level.
int Level() {
    // Read at call time: events built on this name the level the profile stands at, not one chosen
    // by the caller.
    Profile* profile = Profile::Instance();
    return profile ? profile->Level() : 0;
}

int SkillPopupShows() {
    // Only reads the number, unlike Count, so a show and the skip or purchase events after it
    // carry the same number until the profile changes it.
    Profile* profile = Profile::Instance();
    return profile ? profile->SkillPopUpShow() : 0;
}

int SkillPopupGems() {
    Profile* profile = Profile::Instance();
    return profile ? profile->SkillPopUpGetGems() : 0;
}

// The skill screens' events carry the version as a prefix.
std::string Prefixed(std::string_view rest) {
    // Each caller's text begins with an underscore, which separates it from the version. The
    // prefix is joined on after formatting, so it is never searched for placeholders.
    return GameEventController::versions[0] + std::string(rest);
}

void ReportUnlock(const std::string& eventSort, int shopIndex) {
    // The kind of unlock is the event name; the shop index travels as the text of its "Type"
    // parameter.
    if (ZRVSDKManager* publisher = Publisher())
        publisher->LogEvent(eventSort, "Type", std::to_string(shopIndex));
}

void ReportSkinUnlock(const std::string& skinName) {
    ShopManager* shop = ShopManager::Instance();
    // With no shop manager the unlock is still reported, under index 0.
    ReportUnlock("Unlock_Skin", shop ? shop->SkinIndexOf(skinName) : 0);
}

void ReportWeaponUnlock(const std::string& weaponName) {
    ShopManager* shop = ShopManager::Instance();
    ReportUnlock("Unlock_Weapon", shop ? shop->WeaponIndexOf(weaponName) : 0);
}

}  // namespace

// ---- level events ----

void GameEventController::LogEvent_HomeStart(int level) {
    // Placeholders are filled by position: level 7 gives "level_7_home".
    Send(format("level_{0}_home", level));
}

void GameEventController::LogEvent_GameplayStart(int level) {
    // Publisher and analytics are looked up separately, so the absence of one does not keep the
    // event from the other.
    if (ZRVSDKManager* publisher = Publisher()) publisher->LevelStart(level);
    Send(format("level_{0}_start", level));
}

void GameEventController::LogEvent_CompleteWithStars(int level, int stars) {
    // Level 4 with 3 stars gives "level_4_complete_3". LogEvent_LevelComplete uses the different
    // name "level_complete_4", so the two do not mix.
    Send(format("level_{0}_complete_{1}", level, stars));
}

void GameEventController::LogEvent_LevelComplete(int level, int starAmount, int saveAmount) {
    if (Analytics* analytics = Analytics::Instance()) {
        // Stars and saves are sent as parameters, which keeps this to one event name per level.
        analytics->LogEvent(format("level_complete_{0}", level), "star", std::to_string(starAmount), "save",
                            std::to_string(saveAmount));
    }
    // The result is fixed to StageSucc, so this method must be called only for a level that was
    // won.
    if (ZRVSDKManager* publisher = Publisher()) publisher->LevelEnd(level, Zorva::StageResult::StageSucc);
}

void GameEventController::LoseLevelTime(float time) {
    if (Analytics* analytics = Analytics::Instance()) {
        // The time is a parameter because, as part of the name, it would give nearly every loss an
        // event of its own.
        analytics->LogEvent(format("level_{0}_duration_lose", Level()), "time",
                            platform::text::floatText(time));
    }
}

void GameEventController::LogEventFailCountByLevel(int count) {
    // The caller keeps this count; no profile counter is raised here.
    Send(format("level_{0}_die_{1}", Level(), count));
}

void GameEventController::LogEvent_BabyRecuse(int level, bool recuseAll) {
    // The flag is part of the name, so its two values are two separate events for each level.
    Send(format("level_{0}_babyrecuse_{1}", level, recuseAll));
}

void GameEventController::LogEvent_KillRed(int level, bool all) {
    Send(format("level_{0}_killredman_{1}", level, all));
}

void GameEventController::LogEvent_LevelTakeKey(int level) {
    // Puts "takekey" where LogEvent_CompleteWithStars puts the star count:
    // "level_4_complete_takekey".
    Send(format("level_{0}_complete_takekey", level));
}

void GameEventController::LogEvent_LevelReplayButton(int level) {
    Send(format("level_{0}_replay", level));
}

void GameEventController::LogEvent_LevelFail(int level) {
    // Goes to analytics only; no LevelEnd reaches the publisher from here.
    Send(format("level_{0}_fail", level));
}

void GameEventController::LogEvent_LevelFail_ReplayClick(int level) {
    // The "_popup" ending keeps these replays apart from those of LogEvent_LevelReplayButton.
    Send(format("level_{0}_replay_popup", level));
}

void GameEventController::LogEvent_X5BonusClick(int level) {
    Send(format("level_{0}_bonus_x5", level));
}

void GameEventController::LogEvent_OpenChestAppear(int level) {
    Send(format("level_{0}_chest_open", level));
}

void GameEventController::LogEvent_Get3Key(int level) {
    Send(format("level_{0}_get3key", level));
}

void GameEventController::LogEvent_RewardLoading100(int level) {
    Send(format("level_{0}_reward_loading100", level));
}

void GameEventController::LogEvent_GetitCar(int level) {
    Send(format("level_{0}_loading100_getcar", level));
}

// ---- skins, weapons and shop ----

void GameEventController::LogEvent_CarShow(const std::string& carName) {
    Send("car_" + carName + "_show");
}

void GameEventController::LogEvent_CarUnlock(const std::string& carName) {
    // Analytics only: unlike a skin, a car has no unlock event at the publisher.
    Send("car_" + carName + "_taken");
}

void GameEventController::LogEvent_SkinShow(const std::string& skinName) {
    Send("skin_" + skinName + "_show");
}

void GameEventController::LogEvent_SkinUnlock(const std::string& skinName) {
    Send("skin_" + skinName + "_taken");
    // LogEventTakenProgressSkin reports to the publisher as well, so one unlock should go through
    // only one of the two or it is recorded twice.
    ReportSkinUnlock(skinName);
}

void GameEventController::LogEventShowProgressSkin() {
    // Counts over all skins: with the counter at 2, this call sends "progress_skin_showtotal_3".
    // The overload with a name keeps a separate count and does not call this one, so a caller that
    // wants both figures makes both calls.
    Send(format("progress_skin_showtotal_{0}", Count("progress_skin_showtotal")));
}

void GameEventController::LogEventWatchProgressSkin() {
    // The counter goes up even when no analytics instance takes the event, because the name is
    // built before Send looks for one.
    Send(format("progress_skin_watchtotal_{0}", Count("progress_skin_watchtotal")));
}

void GameEventController::LogEventTakenProgressSkin() {
    Send(format("progress_skin_takentotal_{0}", Count("progress_skin_takentotal")));
}

void GameEventController::LogEventShowProgressSkin(const std::string& skinName) {
    // The skin name is part of the counter's key, so each skin counts by itself and a renamed skin
    // starts a new count. For a skin "Ninja" the key is "progress_skin_Ninja_show" and its second
    // show sends "progress_skin_Ninja_show_2".
    Send(format("progress_skin_{0}_show_{1}", skinName, Count("progress_skin_" + skinName + "_show")));
}

void GameEventController::LogEventWatchProgressSkin(const std::string& skinName) {
    Send(format("progress_skin_{0}_watch_{1}", skinName, Count("progress_skin_" + skinName + "_watch")));
}

void GameEventController::LogEventTakenProgressSkin(const std::string& skinName) {
    Send(format("progress_skin_{0}_taken_{1}", skinName, Count("progress_skin_" + skinName + "_taken")));
    ReportSkinUnlock(skinName);
}

void GameEventController::LogEventShowProgressWeapon() {
    // Weapon counters have their own key prefix, so a weapon and a skin of the same name never
    // share a count.
    Send(format("progress_weapon_showtotal_{0}", Count("progress_weapon_showtotal")));
}

void GameEventController::LogEventWatchProgressWeapon() {
    Send(format("progress_weapon_watchtotal_{0}", Count("progress_weapon_watchtotal")));
}

void GameEventController::LogEventTakenProgressWeapon() {
    // Raises the total only; the publisher's unlock event comes from the overload that knows which
    // weapon it was.
    Send(format("progress_weapon_takentotal_{0}", Count("progress_weapon_takentotal")));
}

void GameEventController::LogEventShowProgressWeapon(const std::string& skinName) {
    Send(format("progress_weapon_{0}_show_{1}", skinName, Count("progress_weapon_" + skinName + "_show")));
}

void GameEventController::LogEventWatchProgressWeapon(const std::string& skinName) {
    Send(format("progress_weapon_{0}_watch_{1}", skinName, Count("progress_weapon_" + skinName + "_watch")));
}

void GameEventController::LogEventTakenProgressWeapon(const std::string& skinName) {
    Send(format("progress_weapon_{0}_taken_{1}", skinName, Count("progress_weapon_" + skinName + "_taken")));
    // The argument is looked up among the weapons, so it has to be a weapon's name even though the
    // parameter is called skinName.
    ReportWeaponUnlock(skinName);
}

void GameEventController::LogEventBuyWeaponShopA() {
    // One counter for all weapons bought in this shop; which weapon it was is not recorded.
    Send(format("shopA_buyweapon_{0}", Count("shopA_buyweapon")));
}

void GameEventController::LogEventBuySkinShopA() {
    Send(format("shopA_buyskin_{0}", Count("shopA_buyskin")));
}

void GameEventController::LogEventWatchADCountShopA() {
    Send(format("shopA_watch_{0}", Count("shopA_watch")));
}

// ---- lose popups ----

void GameEventController::LogEventNumberFailSceneAppear(int level, const std::string& failSceneType,
                                                        int numberAppear) {
    // The caller supplies the number. Level 5, type "time" and number 2 give
    // "level_5_time_show_2".
    Send(format("level_{0}_{1}_show_{2}", level, failSceneType, numberAppear));
}

void GameEventController::LogEventNumberReviveClick(int level, const std::string& failSceneType,
                                                    int numberClick) {
    Send(format("level_{0}_{1}_revive_{2}", level, failSceneType, numberClick));
}

void GameEventController::LogEventNumberReviveClickByGemSuccess(int level, const std::string& failSceneType,
                                                                int numberClick, int numberSuccess) {
    // The click number comes first, then the success number: "level_5_time_revive_3_gem_1" is
    // click 3 and success 1. Both are plain ints, so swapped arguments still compile and send a
    // different event.
    Send(format("level_{0}_{1}_revive_{2}_gem_{3}", level, failSceneType, numberClick, numberSuccess));
}

void GameEventController::LogEventNumberReviveClickByAdsSuccess(int level, const std::string& failSceneType,
                                                                int numberClick, int numberSuccess) {
    // Same order of numbers as for gems; only the word between them tells the two ways of paying
    // apart.
    Send(format("level_{0}_{1}_revive_{2}_ads_{3}", level, failSceneType, numberClick, numberSuccess));
}

void GameEventController::LogEventLoseProgressClickAfterNumberRevive(int level,
                                                                     const std::string& failSceneType,
                                                                     int numberClick) {
    Send(format("level_{0}_{1}_revive_{2}_lose", level, failSceneType, numberClick));
}

void GameEventController::RevivePopUpShow(int level, const std::string& type, const std::string& popup,
                                          int number) {
    // Type and popup are both strings and are told apart only by position, so keep the argument
    // order the same across all the RevivePopup methods.
    Send(format("level_{0}_{1}_{2}_{3}", level, type, popup, number));
}

void GameEventController::RevivePopupClickRevive(int level, const std::string& type, const std::string& popup,
                                                 int number) {
    // "revive" stands before the number here, which separates a click from a show: "..._revive_1"
    // against "..._1".
    Send(format("level_{0}_{1}_{2}_revive_{3}", level, type, popup, number));
}

void GameEventController::RevivePopupClickReviveGem(int level, const std::string& type,
                                                    const std::string& popup, int number) {
    // The click's own name with an ending added, so "..._revive_1" and "..._revive_1_gem" can be
    // matched by their shared beginning. The ads and lose variants follow the same pattern.
    Send(format("level_{0}_{1}_{2}_revive_{3}_gem", level, type, popup, number));
}

void GameEventController::RevivePopupClickReviveAds(int level, const std::string& type,
                                                    const std::string& popup, int number) {
    Send(format("level_{0}_{1}_{2}_revive_{3}_ads", level, type, popup, number));
}

void GameEventController::RevivePopupClickReviveLose(int level, const std::string& type,
                                                     const std::string& popup, int number) {
    Send(format("level_{0}_{1}_{2}_revive_{3}_lose", level, type, popup, number));
}

void GameEventController::ReviveTotalShowClickReviveGem(const std::string& type, const std::string& popup) {
    // Carries neither level nor number: the total is the number of times the event itself arrives.
    Send("total_" + type + "_" + popup + "_gem");
}

void GameEventController::ReviveTotalShowClickReviveAds(const std::string& type, const std::string& popup) {
    Send("total_" + type + "_" + popup + "_ads");
}

void GameEventController::ReviveTotalShowClickReviveLose(const std::string& type, const std::string& popup) {
    Send("total_" + type + "_" + popup + "_lose");
}

// ---- reward-skill popup ----

void GameEventController::SkillsPopupShow() {
    // The show number is used as it stands, so a profile that is to count this show must be
    // updated before the call.
    Send(Prefixed(format("_item_shop_show_{0}", SkillPopupShows())));
}

void GameEventController::SkillsPopupSkip() {
    Send(Prefixed(format("_item_shop_show_{0}_skip", SkillPopupShows())));
}

void GameEventController::SkillsPopupGetItem(const std::string& itemName) {
    // With show number 4 and an item "Shield" the part after the version is
    // "_item_shop_show_4_get_Shield".
    Send(Prefixed(format("_item_shop_show_{0}_get_{1}", SkillPopupShows(), itemName)));
}

void GameEventController::SkillsPopupGetNumberBuyItem(int numberBuy) {
    // Mixes two sources: the show number comes from the profile, the purchase number from the
    // caller.
    Send(Prefixed(format("_item_shop_show_{0}_buytime_{1}", SkillPopupShows(), numberBuy)));
}

void GameEventController::SkillsPopupNumberClickEarnGem(int numberBuy) {
    Send(Prefixed(format("_item_shop_show_{0}_money_{1}", SkillPopupShows(), numberBuy)));
}

void GameEventController::SkillsPopupTotalShow() {
    // A fixed name with no figure from the profile, so shows add up by the number of events sent.
    Send(Prefixed("_item_shop_totalshow"));
}

void GameEventController::SkillsPopupTotalSkip() {
    Send(Prefixed("_item_shop_totalskip"));
}

void GameEventController::SkillsPopupTotalGet() {
    Send(Prefixed("_item_shop_totalget"));
}

void GameEventController::SkillsPopupNumberGetOneItem() {
    // The caller decides between this and SkillsPopupNumberGetTwoItem; nothing here checks how
    // many items were taken.
    Send(Prefixed("_item_shop_buy1"));
}

void GameEventController::SkillsPopupNumberGetTwoItem() {
    Send(Prefixed("_item_shop_buy2"));
}

void GameEventController::SkillsPopupTotalGetGems() {
    // Unlike the other total events this one carries a figure, the profile's gem number at this
    // moment: 12 gives "_item_shop_total_12" after the version.
    Send(Prefixed(format("_item_shop_total_{0}", SkillPopupGems())));
}

void GameEventController::SkillsPopupGetItemName(const std::string& itemName) {
    // Leaves out the show number, so picks of one item add up across all shows.
    Send(Prefixed("_item_get_" + itemName));
}

void GameEventController::SkillsPopupGetAllItem() {
    // "all" takes the place of the item name in SkillsPopupGetItemName, so an item called "all"
    // would send the same event.
    Send(Prefixed("_item_get_all"));
}

// ---- skill draw ----

void GameEventController::SkillsGachaTotalShow() {
    Send(Prefixed("_gacha_totalshow"));
}

void GameEventController::SkillsGachaShow() {
    // The level is read from the profile, so this has to be called before the profile moves on to
    // the next level.
    Send(Prefixed(format("_gacha_level_{0}", Level())));
}

void GameEventController::SkillsGachaReplay() {
    Send(Prefixed(format("_gacha_level_{0}_replay", Level())));
}

void GameEventController::SkillsGachaTotalReplay() {
    Send(Prefixed("_gacha_totalreplay"));
}

void GameEventController::SkillsGachaGet(const std::string& itemName) {
    Send(Prefixed(format("_gacha_level_{0}_get_{1}", Level(), itemName)));
}

void GameEventController::SkillsGachaReplayGet(const std::string& itemName) {
    // Differs from SkillsGachaGet by "_replay", which keeps items from a repeated draw out of the
    // first draw's events.
    Send(Prefixed(format("_gacha_level_{0}_replay_get_{1}", Level(), itemName)));
}

void GameEventController::SkillsGachaTotalGet(const std::string& itemName) {
    // No level in the name, so one item's draws add up over the whole game; the per-level figure
    // needs its own call to SkillsGachaGet.
    Send(Prefixed("_gacha_totalget_" + itemName));
}

void GameEventController::SkillsGachaReplayTotalGet(const std::string& itemName) {
    Send(Prefixed("_gacha_totalreplay_get_" + itemName));
}

void GameEventController::SkillsGachaGetFirstTimeShow(const std::string& itemName) {
    // Extends the name sent by SkillsGachaTotalShow, and so stays separate from the "totalget" and
    // "totalreplay_get" events for the same item.
    Send(Prefixed("_gacha_totalshow_get_" + itemName));
}

}  // namespace Kivo
