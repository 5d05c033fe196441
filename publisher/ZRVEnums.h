#pragma once
// The enumerations that cross between the game and the publisher's SDK, with their name tables.
// Placements and remote keys travel as member names, rule sets and stage results as their numbers.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "publisher/EnumNames.h"

// Interstitial placements. Game_Autoiv is the automatic interstitials' own; IV_Retry is never passed.
enum class ZRVIVAdPositionName : std::int32_t {
    Game_Autoiv = 0,
    IV_Success = 1,
    IV_SuccessKey = 2,
    IV_SuccessReward = 3,
    IV_SuccessGem = 4,
    IV_Fail = 5,
    IV_Retry = 6,
};

// Rewarded placements. RV_GetDoubleCoin is never passed.
enum class ZRVRVPositionName : std::int32_t {
    RV_GetDoubleCoin = 0,
    RV_Get_Skip = 1,
    RV_Get_Revive = 2,
    RV_Get_SpecialLevel = 3,
    RV_Get_Skill = 4,
    RV_Get_Coin = 5,
    RV_GetReward = 6,
    RV_GetKey = 7,
    RV_GetShopGem = 8,
    RV_GetMoreGem = 9,
};

// The game's remote keys; their defaults are ZRVParams::OnlineParamDic.
enum class ZRVParamKey : std::int32_t {
    RemoveAdsShowCount = 0,
    LevelList = 1,
    HasBlock = 2,
};

namespace Zorva {

// The interstitial rule set; MAX counts the sets.
enum class IVADType : std::int32_t { IV1 = 0, IV2 = 1, MAX = 2 };

enum class StageResult : std::int32_t { StageSucc = 0, StageFail = 1, StageRetry = 2, StageBack = 3 };

// Why an advertisement failed to show.
enum class AdShowFailCodeType : std::int32_t {
    AdShowFailReal = 57,
    AdIsNotReady = 58,
    AdIsReadyCannotShow = 59,
};

enum class AppChannel : std::int32_t {
    None = 0,
    AppStore_GB = 1,
    AppStore_CN = 2,
    GooglePlay = 3,
    DY012 = 4,
    GW002 = 5,
    HY003 = 6,
    OP004 = 7,
    VO005 = 8,
    XM006 = 9,
    HW007 = 10,
    TX008 = 11,
    TP009 = 12,
    MM010 = 13,
    ZX011 = 14,
    KS012 = 15,
    PJ000 = 16,
    AndroidRoot = 10000,
};

enum class CommonCallbackCode : std::int32_t {
    FirebaseOnlineParamGet_Succ = 990001,
    FirebaseOnlineParamGet_Failed = 990002,
};

enum class TrackingEventType : std::int32_t { GuildStart = 0, GuildEnd = 1, FirstOperateGame = 2, Max = 3 };

// The SDK's own remote keys; they have no built-in defaults.
enum class ZorvaInnerParamKey : std::int32_t {
    IV1_PreTimesN = 0,
    IV1_PerM = 1,
    IV1_MinTimeL = 2,
    IV2_PreTimesN = 3,
    IV2_PerM = 4,
    IV2_MinTimeL = 5,
    Auto_Show_IVSwitch_OnlineParam = 6,
    Auto_Show_IV_MinTime_OnlineParam = 7,
    Auto_Show_IV_Counts_OnlineParam = 8,
    NewUserAdsCount = 9,
    NewUserPassXLevel = 10,
    IsShowAuthView = 11,
};

// ---- name tables ----

template <>
struct EnumTable<ZRVIVAdPositionName> {
    using E = ZRVIVAdPositionName;
    static constexpr std::array<std::pair<E, std::string_view>, 7> entries{{
        {E::Game_Autoiv, "Game_Autoiv"},
        {E::IV_Success, "IV_Success"},
        {E::IV_SuccessKey, "IV_SuccessKey"},
        {E::IV_SuccessReward, "IV_SuccessReward"},
        {E::IV_SuccessGem, "IV_SuccessGem"},
        {E::IV_Fail, "IV_Fail"},
        {E::IV_Retry, "IV_Retry"},
    }};
};

template <>
struct EnumTable<ZRVRVPositionName> {
    using E = ZRVRVPositionName;
    static constexpr std::array<std::pair<E, std::string_view>, 10> entries{{
        {E::RV_GetDoubleCoin, "RV_GetDoubleCoin"},
        {E::RV_Get_Skip, "RV_Get_Skip"},
        {E::RV_Get_Revive, "RV_Get_Revive"},
        {E::RV_Get_SpecialLevel, "RV_Get_SpecialLevel"},
        {E::RV_Get_Skill, "RV_Get_Skill"},
        {E::RV_Get_Coin, "RV_Get_Coin"},
        {E::RV_GetReward, "RV_GetReward"},
        {E::RV_GetKey, "RV_GetKey"},
        {E::RV_GetShopGem, "RV_GetShopGem"},
        {E::RV_GetMoreGem, "RV_GetMoreGem"},
    }};
};

template <>
struct EnumTable<ZRVParamKey> {
    using E = ZRVParamKey;
    static constexpr std::array<std::pair<E, std::string_view>, 3> entries{{
        {E::RemoveAdsShowCount, "RemoveAdsShowCount"},
        {E::LevelList, "LevelList"},
        {E::HasBlock, "HasBlock"},
    }};
};

template <>
struct EnumTable<IVADType> {
    using E = IVADType;
    static constexpr std::array<std::pair<E, std::string_view>, 3> entries{{
        {E::IV1, "IV1"},
        {E::IV2, "IV2"},
        {E::MAX, "MAX"},
    }};
};

template <>
struct EnumTable<StageResult> {
    using E = StageResult;
    static constexpr std::array<std::pair<E, std::string_view>, 4> entries{{
        {E::StageSucc, "StageSucc"},
        {E::StageFail, "StageFail"},
        {E::StageRetry, "StageRetry"},
        {E::StageBack, "StageBack"},
    }};
};

template <>
struct EnumTable<AdShowFailCodeType> {
    using E = AdShowFailCodeType;
    static constexpr std::array<std::pair<E, std::string_view>, 3> entries{{
        {E::AdShowFailReal, "AdShowFailReal"},
        {E::AdIsNotReady, "AdIsNotReady"},
        {E::AdIsReadyCannotShow, "AdIsReadyCannotShow"},
    }};
};

template <>
struct EnumTable<AppChannel> {
    using E = AppChannel;
    static constexpr std::array<std::pair<E, std::string_view>, 18> entries{{
        {E::None, "None"},
        {E::AppStore_GB, "AppStore_GB"},
        {E::AppStore_CN, "AppStore_CN"},
        {E::GooglePlay, "GooglePlay"},
        {E::DY012, "DY012"},
        {E::GW002, "GW002"},
        {E::HY003, "HY003"},
        {E::OP004, "OP004"},
        {E::VO005, "VO005"},
        {E::XM006, "XM006"},
        {E::HW007, "HW007"},
        {E::TX008, "TX008"},
        {E::TP009, "TP009"},
        {E::MM010, "MM010"},
        {E::ZX011, "ZX011"},
        {E::KS012, "KS012"},
        {E::PJ000, "PJ000"},
        {E::AndroidRoot, "AndroidRoot"},
    }};
};

template <>
struct EnumTable<CommonCallbackCode> {
    using E = CommonCallbackCode;
    static constexpr std::array<std::pair<E, std::string_view>, 2> entries{{
        {E::FirebaseOnlineParamGet_Succ, "FirebaseOnlineParamGet_Succ"},
        {E::FirebaseOnlineParamGet_Failed, "FirebaseOnlineParamGet_Failed"},
    }};
};

template <>
struct EnumTable<TrackingEventType> {
    using E = TrackingEventType;
    static constexpr std::array<std::pair<E, std::string_view>, 4> entries{{
        {E::GuildStart, "GuildStart"},
        {E::GuildEnd, "GuildEnd"},
        {E::FirstOperateGame, "FirstOperateGame"},
        {E::Max, "Max"},
    }};
};

template <>
struct EnumTable<ZorvaInnerParamKey> {
    using E = ZorvaInnerParamKey;
    static constexpr std::array<std::pair<E, std::string_view>, 12> entries{{
        {E::IV1_PreTimesN, "IV1_PreTimesN"},
        {E::IV1_PerM, "IV1_PerM"},
        {E::IV1_MinTimeL, "IV1_MinTimeL"},
        {E::IV2_PreTimesN, "IV2_PreTimesN"},
        {E::IV2_PerM, "IV2_PerM"},
        {E::IV2_MinTimeL, "IV2_MinTimeL"},
        {E::Auto_Show_IVSwitch_OnlineParam, "Auto_Show_IVSwitch_OnlineParam"},
        {E::Auto_Show_IV_MinTime_OnlineParam, "Auto_Show_IV_MinTime_OnlineParam"},
        {E::Auto_Show_IV_Counts_OnlineParam, "Auto_Show_IV_Counts_OnlineParam"},
        {E::NewUserAdsCount, "NewUserAdsCount"},
        {E::NewUserPassXLevel, "NewUserPassXLevel"},
        {E::IsShowAuthView, "IsShowAuthView"},
    }};
};

}  // namespace Zorva
