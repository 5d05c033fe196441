#pragma once
// The player's saved progress and the only way to change it: coins, keys, the level to play, owned and
// worn skins and weapons, the reward bars, the reward-skill lists, the lose- and skill-popup counters and
// the persistent analytics counters.
//
// The whole record (UserData) is read from the encrypted save file when the profile is created and written
// back, whole, on the first frame after any change, so a burst of changes in one frame is one write. A
// missing save starts a fresh record. An unreadable one (damaged, far too large, or not readable at all) is
// renamed aside first, to the first free name of "save.dat.bad", "save.dat.bad.2" ... "save.dat.bad.5", so
// no earlier copy is ever replaced, and the cause is logged. When it cannot be moved, it stays untouched:
// the run plays on a fresh record and saves nothing, with one error line saying where the old save is. A
// failed write is logged in one line and dropped: the next change writes again.
//
// Getters of plain values read 0 or "" while there is no record, and setters then do nothing; after
// creation there always is one. Names are exact texts: a skin or weapon that is not listed is not owned.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/json/Record.h"
#include "platform/text/DateTime.h"
#include "screens/SkillItemType.h"

namespace Kivo {

class SkinData;
class WeaponData;

// A persistent analytics counter, by name.
struct EventCount {
    std::string id;
    std::int32_t count = 0;
};

struct ProgressEventData {
    // In the order the counters were first seen.
    std::vector<Kivo::EventCount> EventCount;
};

class Profile : public Singleton<Profile> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.Profile";

    // Which reward skills the player can draw, which are still locked, which were just unlocked (free
    // once), and which are paid with an advertisement.
    struct RewardSkillProgess {
        std::vector<std::string> rewardSkills;
        std::vector<SkillItemType> availableSkills{SkillItemType::BonusBaby1, SkillItemType::BonusGem,
                                                   SkillItemType::BonusSpeed, SkillItemType::Armor1,
                                                   SkillItemType::BonusBaby2};
        std::vector<SkillItemType> notAvailableSkills{
            SkillItemType::MiniImposter, SkillItemType::RangedWeapon1, SkillItemType::RangedWeapon2,
            SkillItemType::Armor2,       SkillItemType::RangedWeapon3, SkillItemType::RangedWeapon4};
        std::vector<SkillItemType> newUnlockSkills;
        std::vector<SkillItemType> adsSkills{SkillItemType::BonusBaby2, SkillItemType::RangedWeapon2,
                                             SkillItemType::RangedWeapon4, SkillItemType::RangedWeapon3,
                                             SkillItemType::Armor2};
        std::vector<SkillItemType> rangedWeaponAdsSkills{
            SkillItemType::RangedWeapon2, SkillItemType::RangedWeapon4, SkillItemType::RangedWeapon3};
        std::int32_t rangedWeapon1PickCount = 0;
    };

    // The saved record, written as JSON in exactly this field order.
    struct UserData {
        // Spelt out and defined in Profile.cpp: with only the member initializers, clang does not yet see
        // the record as default-constructible inside Profile, and `data.emplace()` would not compile.
        UserData();

        std::int32_t nCoins = 0;
        std::int32_t level = 1;  // the level to play next, from 1
        std::int32_t playCount = 0;
        std::int32_t keyCount = 0;
        std::string firstTime;  // "yyyy-MM-dd HH:mm:ss" of the record's creation
        std::string testLevelName;
        std::vector<std::string> skins;  // in unlock order; the default skins are owned without being listed
        std::string currentSkin;
        std::int32_t weaponUnlockIndex = 0;  // among the locked weapons, the next one offered
        std::vector<std::string> weapons{std::string(DEFAULT_WEAPON)};
        std::string currentWeapon{DEFAULT_WEAPON};
        std::int32_t rewardSkinIndex = 0;
        std::int32_t rewardWeaponIndex = 0;  // may go below 0: readers take it modulo, non-negative
        std::int32_t skinRequirementIndex = 0;
        std::int32_t weaponRequirementIndex = 0;
        std::int32_t progressSkinValue = 0;
        std::int32_t progressWeaponValue = 0;
        ProgressEventData progressEventData;
        RewardSkillProgess rewardSkillProgess;
        std::int32_t failSceneAppearCount = 0;
        std::int32_t failSceneReviveCount = 0;
        std::int32_t failSceneReviveByGemCount = 0;
        std::int32_t failSceneReviveByAdsCount = 0;
        std::int32_t skillPopupShow = 0;
        std::int32_t skillPopupGetGems = 0;
        std::int32_t numberFirstPopupShow = 0;
        std::int32_t numberSecondPopupShow = 0;
        std::int32_t numberRevive = 0;
        std::int32_t reviveChapterCount = 0;
        std::vector<SkillItemType> usingSkills;  // applied in the next level
        std::int32_t idSkinUnlock = 0;
        std::int32_t idWeaponUnlock = 0;
        std::int32_t numberClickAdsEarnGem = 0;
    };

    // The save's pass phrase: the environment variable MEADOWRAID_SAVE_PASSPHRASE when set, else the one
    // this build was configured with. Saves open only under the phrase they were written with.
    static std::string PASSPHASE();
    static constexpr std::string_view SAVE_FILE = "/save.dat";
    // A real save is about 1.3 KB: anything this large is not one, and is never decoded.
    static constexpr std::size_t kSaveSizeLimit = 1 << 20;
    // How many unreadable saves are kept aside at most; the oldest ones stay.
    static constexpr int kAsideCopies = 5;
    static constexpr std::string_view DEFAULT_WEAPON = "Default";
    static constexpr std::string_view DEFAULT_HERO_SKIN = "baby";
    // Owned by every player.
    static constexpr std::array<std::string_view, 8> defaultSkins{"baby",  "baby1", "baby2", "baby3",
                                                                  "baby4", "baby5", "baby6", "baby7"};

    // The data directory + SAVE_FILE.
    static std::string SavePath();

    // ---- plain saved values; every setter marks the record changed ----
    std::int32_t CoinAmount() const;
    // Also announces CoinAmountChanged on the bus, on every call.
    void SetCoinAmount(std::int32_t value);
    std::int32_t KeyAmount() const;
    // Also plays "coin_collect", on every call.
    void SetKeyAmount(std::int32_t value);
    std::int32_t Level() const;
    void SetLevel(std::int32_t value);
    std::int32_t PlayCount() const;
    void SetPlayCount(std::int32_t value);
    std::string CurrentSkin() const;
    void SetCurrentSkin(std::string value);
    std::string CurrentWeapon() const;
    void SetCurrentWeapon(std::string value);
    std::int32_t RewardSkinIndex() const;
    void SetRewardSkinIndex(std::int32_t value);
    std::int32_t RewardWeaponIndex() const;
    void SetRewardWeaponIndex(std::int32_t value);
    std::int32_t WeaponUnlockIndex() const;
    void SetWeaponUnlockIndex(std::int32_t value);
    std::int32_t SkinRequirementIndex() const;
    void SetSkinRequirementIndex(std::int32_t value);
    std::int32_t WeaponRequirementIndex() const;
    void SetWeaponRequirementIndex(std::int32_t value);
    std::int32_t ProgressSkinValue() const;
    void SetProgressSkinValue(std::int32_t value);
    std::int32_t ProgressWeaponValue() const;
    void SetProgressWeaponValue(std::int32_t value);
    std::int32_t ReviveChapterCount() const;
    void SetReviveChapterCount(std::int32_t value);
    std::int32_t FailSceneAppearCount() const;
    void SetFailSceneAppearCount(std::int32_t value);
    std::int32_t FailSceneReviveCount() const;
    void SetFailSceneReviveCount(std::int32_t value);
    std::int32_t FailSceneReviveByGemCount() const;
    void SetFailSceneReviveByGemCount(std::int32_t value);
    std::int32_t FailSceneReviveByAdsCount() const;
    void SetFailSceneReviveByAdsCount(std::int32_t value);
    std::int32_t SkillPopUpShow() const;
    void SetSkillPopUpShow(std::int32_t value);
    std::int32_t SkillPopUpGetGems() const;
    void SetSkillPopUpGetGems(std::int32_t value);
    std::int32_t NumberFirstPopupShow() const;
    void SetNumberFirstPopupShow(std::int32_t value);
    std::int32_t NumberSecondPopupShow() const;
    void SetNumberSecondPopupShow(std::int32_t value);
    std::int32_t NumberRevive() const;
    void SetNumberRevive(std::int32_t value);
    std::int32_t IdSkinUnlock() const;
    void SetIdSkinUnlock(std::int32_t value);
    std::int32_t IdWeaponUnlock() const;
    void SetIdWeaponUnlock(std::int32_t value);
    std::int32_t NumberClickAdsEarnGem() const;
    void SetNumberClickAdsEarnGem(std::int32_t value);

    // ---- derived values ----
    // defaultSkins[Config::CharacterIndex()], or the first one for an index outside the list.
    static std::string_view DefaultSkin();
    // Levels in the current chapter: 5 in the first, 7 after.
    std::int32_t ProgressLevel() const;
    // The creation time; now when it was never set or does not read back.
    platform::DateTime FirstOpenTime() const;
    std::int32_t SkinCount() const;
    std::int32_t WeaponCount() const;
    // Points the reward bars need for the next item; 9999 when nothing is left to win.
    std::int32_t SkinProgressAmount() const;
    std::int32_t WeaponProgressAmount() const;
    // The shop's random-unlock prices at the current steps.
    std::int32_t CharacterSkinPrice() const;
    std::int32_t WeaponSkinPrice() const;
    // Some skin or weapon of the shop that the player does not own costs no more than the balance.
    bool NewItemInShop() const;

    // ---- skins and weapons ----
    // The locked skin assets not owned yet, in the asset list's order.
    std::vector<SkinData*> GetLockedSkins() const;
    // The catalogue's weapons not owned yet, in catalogue order.
    std::vector<WeaponData*> GetLockedWeapons() const;
    // The locked weapon at weaponUnlockIndex, wrapping; null when every weapon is owned.
    WeaponData* NextWeapon() const;
    bool OwnedSkin(std::string_view id) const;
    bool OwnedWeapon(std::string_view id) const;
    // A skin not owned yet is added and worn, and with `reduce` the reward-skin index drops by one (not
    // below 0). Marks the record changed even when the skin was owned already.
    void UnlockSkin(std::string_view skin, bool reduce = true);
    // A weapon not owned yet is added and equipped. Either way the reward-weapon index drops by one, with
    // no lower bound.
    void UnlockWeapon(std::string_view weapon);
    // Offers the following locked weapon next.
    void SkipWeapon();
    // Adds the skin and reports the purchase. Does not mark the record changed: every purchase pays coins
    // in the same frame, and that change writes it.
    void BuySkin(std::string_view id);
    void BuyWeapon(std::string_view id);
    // Wears the owned skin after the worn one (wrapping), then refreshes the level's skin.
    void ChangeSkin();
    void ChangeWeapon();
    // Shuffle the owned lists in place, so the saved order changes too.
    void ShuffleSkins();
    void ShuffleWeapons();

    // ---- reward skills ----
    // The lists themselves (callers add to them); an empty scratch list while there is no record.
    std::vector<SkillItemType>& UsingSkills();
    void ClearUsingSkill();
    std::vector<SkillItemType>& AvailbleSkillList();
    std::vector<SkillItemType>& NotAvailbleSkillList();
    std::vector<SkillItemType>& NewSkillOwnedList();
    // Null while there is no record.
    RewardSkillProgess* currentRewardSkillProgess();
    // From locked to available and newly unlocked.
    void UnlockSkillItem(SkillItemType skillItem);
    // No longer newly unlocked.
    void UseSkillItem(SkillItemType skillItem);
    // Paid with an advertisement, unless newly unlocked (free once).
    bool IsAdsSkillItem(SkillItemType itemType) const;
    void ConvertToAdsSkill(SkillItemType itemType);
    // From the fifth pick on, the first ranged weapon is paid with an advertisement.
    void OnPickRangedWeapon1();
    // A random available advertisement skill not in `expect`; BonusBaby1 when none qualifies.
    SkillItemType GetRandomAdsSkillItem(const std::vector<SkillItemType>* expect = nullptr) const;
    SkillItemType GetRandomFreeSkillItem() const;
    // The available skills that cost no advertisement, shuffled.
    std::vector<SkillItemType> GetAllAvailbleFreeSkillItem() const;
    std::vector<SkillItemType> RangedWeaponAdsUnlocked() const;
    bool HasRangeWeaponAdsUnlock() const;
    SkillItemType GetRandomRangeWeaponAdsUnlocked() const;
    SkillItemType GetRandomRangedWeaponAds() const;
    bool NothingToUnlock() const;

    // ---- counters and persistence ----
    // Counts one more of `id` and gives the new count (0 while there is no record).
    std::int32_t IncreaseEventCount(std::string_view id);
    // The position of the counter `id`; -1 when there is none.
    std::int32_t ContainsEventKey(std::string_view id) const;
    // Not saved. A change announces VipChanged.
    bool Vip() const { return vip; }
    void SetVip(bool value);
    void RequestSave() { modifed = true; }
    // Reads the save anew; without a usable one, a fresh record that the next frame writes.
    void Initialize();
    // Developer tool: rewrites the level in the save file only; the record in memory stays as it is.
    void SetLevelTest(std::int32_t level);

    // The record in the save file, or nothing (missing silently; unreadable kept aside and logged).
    std::optional<UserData> LoadLocal();
    // Seals and writes the record; false (logged) when that fails, and false without a word while an
    // unreadable save that could not be kept aside is protected.
    bool SaveLocal() const;

    void onCreate() override { Initialize(); }
    // Writes the record when it changed since the last frame.
    void onFrame() override;

    std::optional<UserData> data;
    bool modifed = false;  // changed since the last write
    bool vip = false;
    // The save last read could neither be read nor kept aside: nothing writes over it this run.
    bool protectSave = false;

private:
    std::int32_t Get(std::int32_t UserData::*field) const;
    void Set(std::int32_t UserData::*field, std::int32_t value);
    // The list of the record's reward skills, or the emptied scratch list.
    std::vector<SkillItemType>& SkillList(std::vector<SkillItemType> RewardSkillProgess::*list);
    // Fresh record: the default skin given and worn, and written on the next frame.
    void CreateUserData();

    std::vector<SkillItemType> scratch;
};

MEADOWRAID_RECORD(EventCount, id, count)
MEADOWRAID_RECORD(ProgressEventData, EventCount)
MEADOWRAID_RECORD(Profile::RewardSkillProgess, rewardSkills, availableSkills, notAvailableSkills,
                  newUnlockSkills, adsSkills, rangedWeaponAdsSkills, rangedWeapon1PickCount)
MEADOWRAID_RECORD(Profile::UserData, nCoins, level, playCount, keyCount, firstTime, testLevelName, skins,
                  currentSkin, weaponUnlockIndex, weapons, currentWeapon, rewardSkinIndex, rewardWeaponIndex,
                  skinRequirementIndex, weaponRequirementIndex, progressSkinValue, progressWeaponValue,
                  progressEventData, rewardSkillProgess, failSceneAppearCount, failSceneReviveCount,
                  failSceneReviveByGemCount, failSceneReviveByAdsCount, skillPopupShow, skillPopupGetGems,
                  numberFirstPopupShow, numberSecondPopupShow, numberRevive, reviveChapterCount, usingSkills,
                  idSkinUnlock, idWeaponUnlock, numberClickAdsEarnGem)

}  // namespace Kivo
