/*
 * Gives each enumeration fixed numbers and a table that pairs every member with its own spelling
 * as text, so a value can cross as either. The first three enumerations and their tables are
 * global, the others live in Zorva, and each table stands in the namespace of its enumeration. A
 * new member needs an entry in both places. Names and numbers are both part of what the other side
 * sees, so an existing one should change only together with it.
 */
#pragma once
// The enumerations that cross between the game and the publisher's SDK, with their name tables.
// Placements and remote keys travel as member names, rule sets and stage results as their numbers.

#include <cstdint>

#include "platform/assets/EnumNames.h"
#include "publisher/EnumNames.h"

// Interstitial placements. Game_Autoiv is the automatic interstitials' own; IV_Retry is never passed.
enum class ZRVIVAdPositionName : std::int32_t {
    // The name is what travels, so renaming a placement changes what the SDK receives, even when
    // its number stays.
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
    // The spelling is not uniform: RV_Get_Coin has an underscore after Get, RV_GetKey has none.
    // Copy the names exactly, since they are sent as they are.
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
    // The member name is the key text itself: LevelList stands for the remote key "LevelList".
    RemoveAdsShowCount = 0,
    LevelList = 1,
    HasBlock = 2,
};

// Text and member are written separately in each row, so a rename has to be made in both.
MEADOWRAID_ENUM(ZRVIVAdPositionName, {"Game_Autoiv", ZRVIVAdPositionName::Game_Autoiv},
                {"IV_Success", ZRVIVAdPositionName::IV_Success},
                {"IV_SuccessKey", ZRVIVAdPositionName::IV_SuccessKey},
                {"IV_SuccessReward", ZRVIVAdPositionName::IV_SuccessReward},
                {"IV_SuccessGem", ZRVIVAdPositionName::IV_SuccessGem},
                {"IV_Fail", ZRVIVAdPositionName::IV_Fail}, {"IV_Retry", ZRVIVAdPositionName::IV_Retry})

MEADOWRAID_ENUM(
    ZRVRVPositionName, {"RV_GetDoubleCoin", ZRVRVPositionName::RV_GetDoubleCoin},
    {"RV_Get_Skip", ZRVRVPositionName::RV_Get_Skip}, {"RV_Get_Revive", ZRVRVPositionName::RV_Get_Revive},
    {"RV_Get_SpecialLevel", ZRVRVPositionName::RV_Get_SpecialLevel},
    {"RV_Get_Skill", ZRVRVPositionName::RV_Get_Skill}, {"RV_Get_Coin", ZRVRVPositionName::RV_Get_Coin},
    {"RV_GetReward", ZRVRVPositionName::RV_GetReward}, {"RV_GetKey", ZRVRVPositionName::RV_GetKey},
    {"RV_GetShopGem", ZRVRVPositionName::RV_GetShopGem}, {"RV_GetMoreGem", ZRVRVPositionName::RV_GetMoreGem})

MEADOWRAID_ENUM(ZRVParamKey, {"RemoveAdsShowCount", ZRVParamKey::RemoveAdsShowCount},
                {"LevelList", ZRVParamKey::LevelList}, {"HasBlock", ZRVParamKey::HasBlock})

namespace Zorva {

// The interstitial rule set; MAX counts the sets.
enum class IVADType : std::int32_t { IV1 = 0, IV2 = 1, MAX = 2 };

// These cross as numbers: a retry arrives as 2. Give a new result an unused number instead of
// renumbering the present ones.
enum class StageResult : std::int32_t { StageSucc = 0, StageFail = 1, StageRetry = 2, StageBack = 3 };

// Why an advertisement failed to show.
enum class AdShowFailCodeType : std::int32_t {
    // The numbers begin at 57, so a zero-initialised value is none of these reasons.
    AdShowFailReal = 57,
    AdIsNotReady = 58,
    AdIsReadyCannotShow = 59,
};

// The digits in a member's name are not its value: DY012 is 4 and HW007 is 10. Go through the
// enumeration or its table, not through the digits. A zero-initialised channel is None.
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
    // The numbers run without a gap from 0 to 16 and then jump here, so a channel's number does
    // not serve as an index into an array sized by the count of channels.
    AndroidRoot = 10000,
};

// Both codes are non-zero, so a test for non-zero cannot tell success from failure; compare with
// the member.
enum class CommonCallbackCode : std::int32_t {
    FirebaseOnlineParamGet_Succ = 990001,
    FirebaseOnlineParamGet_Failed = 990002,
};

// Max is one past the last event and so equals their count, 3. A further event would take 3 and
// move Max to 4.
enum class TrackingEventType : std::int32_t { GuildStart = 0, GuildEnd = 1, FirstOperateGame = 2, Max = 3 };

// The SDK's own remote keys; they have no built-in defaults.
enum class ZorvaInnerParamKey : std::int32_t {
    // The first six are two groups of three, in the same order for IV1 and IV2. With the set's
    // IVADType number s and the position p in the group, the member is s * 3 + p: IV2_PerM is 1 *
    // 3 + 1 = 4. Keep both groups in step. From 6 on the keys belong to neither set.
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

// The count has a row as well, so the name "MAX" maps to 2, which is no rule set; code that takes
// a set by name has to expect that. The same holds for "Max" among the tracking events.
MEADOWRAID_ENUM(IVADType, {"IV1", IVADType::IV1}, {"IV2", IVADType::IV2}, {"MAX", IVADType::MAX})

MEADOWRAID_ENUM(StageResult, {"StageSucc", StageResult::StageSucc}, {"StageFail", StageResult::StageFail},
                {"StageRetry", StageResult::StageRetry}, {"StageBack", StageResult::StageBack})

MEADOWRAID_ENUM(AdShowFailCodeType, {"AdShowFailReal", AdShowFailCodeType::AdShowFailReal},
                {"AdIsNotReady", AdShowFailCodeType::AdIsNotReady},
                {"AdIsReadyCannotShow", AdShowFailCodeType::AdIsReadyCannotShow})

MEADOWRAID_ENUM(AppChannel, {"None", AppChannel::None}, {"AppStore_GB", AppChannel::AppStore_GB},
                {"AppStore_CN", AppChannel::AppStore_CN}, {"GooglePlay", AppChannel::GooglePlay},
                {"DY012", AppChannel::DY012}, {"GW002", AppChannel::GW002}, {"HY003", AppChannel::HY003},
                {"OP004", AppChannel::OP004}, {"VO005", AppChannel::VO005}, {"XM006", AppChannel::XM006},
                {"HW007", AppChannel::HW007}, {"TX008", AppChannel::TX008}, {"TP009", AppChannel::TP009},
                {"MM010", AppChannel::MM010}, {"ZX011", AppChannel::ZX011}, {"KS012", AppChannel::KS012},
                {"PJ000", AppChannel::PJ000}, {"AndroidRoot", AppChannel::AndroidRoot})

MEADOWRAID_ENUM(CommonCallbackCode,
                {"FirebaseOnlineParamGet_Succ", CommonCallbackCode::FirebaseOnlineParamGet_Succ},
                {"FirebaseOnlineParamGet_Failed", CommonCallbackCode::FirebaseOnlineParamGet_Failed})

MEADOWRAID_ENUM(TrackingEventType, {"GuildStart", TrackingEventType::GuildStart},
                {"GuildEnd", TrackingEventType::GuildEnd},
                {"FirstOperateGame", TrackingEventType::FirstOperateGame}, {"Max", TrackingEventType::Max})

MEADOWRAID_ENUM(ZorvaInnerParamKey, {"IV1_PreTimesN", ZorvaInnerParamKey::IV1_PreTimesN},
                {"IV1_PerM", ZorvaInnerParamKey::IV1_PerM},
                {"IV1_MinTimeL", ZorvaInnerParamKey::IV1_MinTimeL},
                {"IV2_PreTimesN", ZorvaInnerParamKey::IV2_PreTimesN},
                {"IV2_PerM", ZorvaInnerParamKey::IV2_PerM},
                {"IV2_MinTimeL", ZorvaInnerParamKey::IV2_MinTimeL},
                {"Auto_Show_IVSwitch_OnlineParam", ZorvaInnerParamKey::Auto_Show_IVSwitch_OnlineParam},
                {"Auto_Show_IV_MinTime_OnlineParam", ZorvaInnerParamKey::Auto_Show_IV_MinTime_OnlineParam},
                {"Auto_Show_IV_Counts_OnlineParam", ZorvaInnerParamKey::Auto_Show_IV_Counts_OnlineParam},
                {"NewUserAdsCount", ZorvaInnerParamKey::NewUserAdsCount},
                {"NewUserPassXLevel", ZorvaInnerParamKey::NewUserPassXLevel},
                {"IsShowAuthView", ZorvaInnerParamKey::IsShowAuthView})

}  // namespace Zorva
