#pragma once
// The catalogue of the game's named analytics events. Screens and the level driver call these instead of
// building event names themselves, so each name is spelled in one place. Every operation sends one event
// through Analytics; the counted ones first count themselves in the saved profile (the count, which
// survives restarts, becomes part of the name), and a few also report to the publisher.
//
// L is the level the caller passes; operations without one use the profile's current level.

#include <array>
#include <string>
#include <string_view>

#include "core/Singleton.h"

namespace Kivo {

class GameEventController : public Singleton<GameEventController> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.GameEventController";

    // The first entry prefixes the skill-popup and skill-draw events.
    static inline std::array<std::string, 1> versions{"test"};
    // The gameplay screen was reloaded as a replay; a win clears it.
    static inline bool Replay = false;

    // ---- level events ----
    void LogEvent_HomeStart(int level);
    // Reports the level start to the publisher first.
    void LogEvent_GameplayStart(int level);
    void LogEvent_CompleteWithStars(int level, int stars);
    // With the parameters "star" and "save"; then reports the level to the publisher as succeeded.
    void LogEvent_LevelComplete(int level, int starAmount, int saveAmount);
    // With the parameter "time", the seconds the lost level lasted.
    void LoseLevelTime(float time);
    void LogEventFailCountByLevel(int count);
    void LogEvent_BabyRecuse(int level, bool recuseAll);
    void LogEvent_KillRed(int level, bool all);
    void LogEvent_LevelTakeKey(int level);
    void LogEvent_LevelReplayButton(int level);
    void LogEvent_LevelFail(int level);
    void LogEvent_LevelFail_ReplayClick(int level);
    void LogEvent_X5BonusClick(int level);
    void LogEvent_OpenChestAppear(int level);
    void LogEvent_Get3Key(int level);
    void LogEvent_RewardLoading100(int level);
    void LogEvent_GetitCar(int level);

    // ---- skins, weapons and shop ----
    void LogEvent_CarShow(const std::string& carName);
    void LogEvent_CarUnlock(const std::string& carName);
    void LogEvent_SkinShow(const std::string& skinName);
    // Then reports "Unlock_Skin" with the skin's shop position to the publisher.
    void LogEvent_SkinUnlock(const std::string& skinName);
    void LogEventShowProgressSkin();
    void LogEventWatchProgressSkin();
    void LogEventTakenProgressSkin();
    void LogEventShowProgressSkin(const std::string& skinName);
    void LogEventWatchProgressSkin(const std::string& skinName);
    // Then reports "Unlock_Skin" like LogEvent_SkinUnlock.
    void LogEventTakenProgressSkin(const std::string& skinName);
    void LogEventShowProgressWeapon();
    void LogEventWatchProgressWeapon();
    void LogEventTakenProgressWeapon();
    void LogEventShowProgressWeapon(const std::string& skinName);
    void LogEventWatchProgressWeapon(const std::string& skinName);
    // Then reports "Unlock_Weapon" with the weapon's shop position to the publisher.
    void LogEventTakenProgressWeapon(const std::string& skinName);
    void LogEventBuyWeaponShopA();
    void LogEventBuySkinShopA();
    void LogEventWatchADCountShopA();

    // ---- lose popups ----
    void LogEventNumberFailSceneAppear(int level, const std::string& failSceneType, int numberAppear);
    void LogEventNumberReviveClick(int level, const std::string& failSceneType, int numberClick);
    void LogEventNumberReviveClickByGemSuccess(int level, const std::string& failSceneType, int numberClick,
                                               int numberSuccess);
    void LogEventNumberReviveClickByAdsSuccess(int level, const std::string& failSceneType, int numberClick,
                                               int numberSuccess);
    void LogEventLoseProgressClickAfterNumberRevive(int level, const std::string& failSceneType,
                                                    int numberClick);
    void RevivePopUpShow(int level, const std::string& type, const std::string& popup, int number);
    void RevivePopupClickRevive(int level, const std::string& type, const std::string& popup, int number);
    void RevivePopupClickReviveGem(int level, const std::string& type, const std::string& popup, int number);
    void RevivePopupClickReviveAds(int level, const std::string& type, const std::string& popup, int number);
    void RevivePopupClickReviveLose(int level, const std::string& type, const std::string& popup, int number);
    void ReviveTotalShowClickReviveGem(const std::string& type, const std::string& popup);
    void ReviveTotalShowClickReviveAds(const std::string& type, const std::string& popup);
    void ReviveTotalShowClickReviveLose(const std::string& type, const std::string& popup);

    // ---- reward-skill popup (counted by the profile's popup counters) ----
    void SkillsPopupShow();
    void SkillsPopupSkip();
    void SkillsPopupGetItem(const std::string& itemName);
    void SkillsPopupGetNumberBuyItem(int numberBuy);
    void SkillsPopupNumberClickEarnGem(int numberBuy);
    void SkillsPopupTotalShow();
    void SkillsPopupTotalSkip();
    void SkillsPopupTotalGet();
    void SkillsPopupNumberGetOneItem();
    void SkillsPopupNumberGetTwoItem();
    void SkillsPopupTotalGetGems();
    void SkillsPopupGetItemName(const std::string& itemName);
    void SkillsPopupGetAllItem();

    // ---- skill draw ----
    void SkillsGachaTotalShow();
    void SkillsGachaShow();
    void SkillsGachaReplay();
    void SkillsGachaTotalReplay();
    void SkillsGachaGet(const std::string& itemName);
    void SkillsGachaReplayGet(const std::string& itemName);
    void SkillsGachaTotalGet(const std::string& itemName);
    void SkillsGachaReplayTotalGet(const std::string& itemName);
    void SkillsGachaGetFirstTimeShow(const std::string& itemName);
};

}  // namespace Kivo
