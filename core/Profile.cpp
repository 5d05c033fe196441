/*
 * Holds the player's record in memory and keeps it on disk as encrypted JSON. Initialize has to
 * run first: until it has filled the record, the plain getters answer 0 or an empty string and the
 * setters of record fields do nothing. Changes that mark modifed are picked up by onFrame, so
 * several in one frame cost a single write. A save that cannot be read is moved aside before a
 * fresh profile may take its place; when even that fails, protectSave holds back SaveLocal.
 */
#include "core/Profile.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "combat/WeaponController.h"
#include "combat/WeaponData.h"
#include "core/Analytics.h"
#include "core/AssetManager.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "core/KivoUtils.h"
#include "core/Security.h"
#include "core/SoundManager.h"
#include "level/GameplayData.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Application.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/text/WallClock.h"
#include "publisher/ZRVSDKManager.h"
#include "screens/ShopManager.h"
#include "screens/SkinData.h"

#ifndef MEADOWRAID_SAVE_PASSPHRASE
#error "MEADOWRAID_SAVE_PASSPHRASE (the save file's pass phrase) is set by the build"
#endif

namespace Kivo {
namespace {

constexpr std::string_view kBadSuffix = ".bad";

// List and value types may differ as long as they compare with ==, so a string_view can be looked
// up among strings without building a new one.
template <class List, class T>
bool contains(const List& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <class T>
void addOnce(std::vector<T>& list, const T& value) {
    if (!contains(list, value)) list.push_back(value);
}

template <class T>
void removeFirst(std::vector<T>& list, const T& value) {
    // Erases one entry at most; a value that is not listed leaves the list as it was.
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) list.erase(found);
}

// Moves `worn` to the entry after it in `owned`, wrapping; false when `worn` is not listed.
bool wearNext(const std::vector<std::string>& owned, std::string& worn) {
    const auto at = std::find(owned.begin(), owned.end(), worn);
    if (at == owned.end()) return false;
    // With A, B and C owned, wearing C leads back to A. A single entry leads back to itself. The
    // list cannot be empty here, because `worn` was found in it.
    worn = std::next(at) == owned.end() ? owned.front() : *std::next(at);
    return true;
}

// What the publisher and the analytics hear when something is bought: the item's shop position, and the
// owned count under the shop variant's name ("shopA_3_skins_own").
void reportPurchase(const char* unlockEvent, int shopIndex, std::string_view kind, std::size_t owned) {
    if (ZRVSDKManager* sdk = ZRVSDKManager::Instance())
        sdk->LogEvent(unlockEvent, "Type", std::to_string(shopIndex));
    const Config* config = Config::Instance();
    // A missing Config counts as shop B.
    const std::string shop = config && config->ShopA() ? "shopA_" : "shopB_";
    if (Analytics* analytics = Analytics::Instance()) {
        analytics->LogEvent(shop + std::to_string(owned) + "_" + std::string(kind) + "_own");
    }
}

std::string unreadableCause(const std::error_code& error) {
    // The size limit gets its own wording, because the limit is this game's rule and a system
    // message would not name it.
    if (error == std::errc::file_too_large)
        return "it is larger than any save (over " + std::to_string(Profile::kSaveSizeLimit) + " bytes)";
    return "the file cannot be read (" + error.message() + ")";
}

// Renamed, so a save the game may not even read can still be kept; the oldest copies are never replaced.
// False when it stays where it is, and then nothing may write over it.
bool keepAside(const std::string& path, const std::string& cause) {
    std::error_code error;
    if (const auto aside =
            platform::Files::moveAsideKeepingOlder(path, kBadSuffix, Profile::kAsideCopies, error)) {
        platform::log::warning("[Profile] The save file cannot be read: " + cause + "; kept as " +
                               aside->string() + ", starting a fresh profile.");
        return true;
    }
    platform::log::error("[Profile] The save file cannot be read: " + cause +
                         ", and it cannot be kept aside (" + error.message() + "). It stays untouched at " +
                         path + "; this run plays on a fresh profile and saves nothing.");
    return false;
}

// The record sealed in `text`, or nothing with the cause, told without the pass phrase or the record's text.
std::optional<Profile::UserData> openRecord(const std::string& text, std::string& cause) {
    platform::crypto::CipherError why{};
    const std::optional<std::string> plain = Security::Decrypt(text, Profile::PASSPHASE(), &why);
    if (!plain) {
        cause = std::string(platform::crypto::describe(why));
        return std::nullopt;
    }
    // The parser's own message quotes the text it stopped at, which is the player's record.
    if (!platform::Json::accept(*plain)) {
        cause = "the record is not JSON";
        return std::nullopt;
    }
    std::string reason;
    // Text can be valid JSON and still not fit the record, so this step has its own failure and
    // reason.
    std::optional<Profile::UserData> record = platform::fromJsonText<Profile::UserData>(*plain, &reason);
    if (!record) cause = "the record does not read back (" + reason + ")";
    return record;
}

bool writeRecord(const std::string& path, const Profile::UserData& record) {
    const std::optional<std::string> sealed =
        Security::Encrypt(platform::toJsonText(record), Profile::PASSPHASE());
    std::error_code error;
    // When sealing fails the file is not touched and `error` stays clear, so the bracketed detail
    // below appears for file errors only.
    if (sealed && platform::Files::writeAllTextAtomic(path, *sealed, error)) return true;
    const std::string why = error ? " (" + error.message() + ")" : "";
    platform::log::warning("[Profile] The save file could not be written" + why +
                           "; the next change tries again.");
    return false;
}

}  // namespace

std::string Profile::PASSPHASE() {
    const char* overridden = std::getenv("MEADOWRAID_SAVE_PASSPHRASE");
    // A variable that is set but empty is ignored. Saving and loading have to see the same phrase,
    // or the save will not open and LoadLocal puts it aside.
    if (overridden && *overridden) return overridden;
    return MEADOWRAID_SAVE_PASSPHRASE;
}

std::string Profile::SavePath() {
    // Joined as plain text, with no separator added between the two parts.
    return platform::Application::dataDirectory() + std::string(SAVE_FILE);
}

// ---- plain values ----

std::int32_t Profile::Get(std::int32_t UserData::*field) const {
    // The member pointer picks the field, so a single null check serves all the plain integer
    // getters.
    return data ? (*data).*field : 0;
}

void Profile::Set(std::int32_t UserData::*field, std::int32_t value) {
    if (!data) return;
    (*data).*field = value;
    // Marked even when the new value equals the old one; that costs one write at the next frame.
    modifed = true;
}

std::int32_t Profile::CoinAmount() const {
    return Get(&UserData::nCoins);
}
void Profile::SetCoinAmount(std::int32_t value) {
    // Tested here as well as in Set, so that no event goes out when nothing was stored. The event
    // follows the change, so a listener that asks for the amount gets the new one.
    if (!data) return;
    Set(&UserData::nCoins, value);
    if (EventManager* bus = EventManager::Instance()) bus->Annouce(EventType::CoinAmountChanged, {});
}
std::int32_t Profile::KeyAmount() const {
    return Get(&UserData::keyCount);
}
void Profile::SetKeyAmount(std::int32_t value) {
    if (!data) return;
    Set(&UserData::keyCount, value);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("coin_collect", 1.0f);
}
std::int32_t Profile::Level() const {
    return Get(&UserData::level);
}
void Profile::SetLevel(std::int32_t value) {
    Set(&UserData::level, value);
}
std::int32_t Profile::PlayCount() const {
    return Get(&UserData::playCount);
}
void Profile::SetPlayCount(std::int32_t value) {
    Set(&UserData::playCount, value);
}
// Returned as a copy, so the caller's text stays valid when the worn skin changes later.
std::string Profile::CurrentSkin() const {
    return data ? data->currentSkin : std::string();
}
void Profile::SetCurrentSkin(std::string value) {
    if (!data) return;
    data->currentSkin = std::move(value);
    modifed = true;
}
std::string Profile::CurrentWeapon() const {
    return data ? data->currentWeapon : std::string();
}
void Profile::SetCurrentWeapon(std::string value) {
    if (!data) return;
    data->currentWeapon = std::move(value);
    modifed = true;
}
std::int32_t Profile::RewardSkinIndex() const {
    return Get(&UserData::rewardSkinIndex);
}
void Profile::SetRewardSkinIndex(std::int32_t value) {
    Set(&UserData::rewardSkinIndex, value);
}
std::int32_t Profile::RewardWeaponIndex() const {
    return Get(&UserData::rewardWeaponIndex);
}
void Profile::SetRewardWeaponIndex(std::int32_t value) {
    Set(&UserData::rewardWeaponIndex, value);
}
std::int32_t Profile::WeaponUnlockIndex() const {
    return Get(&UserData::weaponUnlockIndex);
}
void Profile::SetWeaponUnlockIndex(std::int32_t value) {
    Set(&UserData::weaponUnlockIndex, value);
}
std::int32_t Profile::SkinRequirementIndex() const {
    return Get(&UserData::skinRequirementIndex);
}
void Profile::SetSkinRequirementIndex(std::int32_t value) {
    Set(&UserData::skinRequirementIndex, value);
}
std::int32_t Profile::WeaponRequirementIndex() const {
    return Get(&UserData::weaponRequirementIndex);
}
void Profile::SetWeaponRequirementIndex(std::int32_t value) {
    Set(&UserData::weaponRequirementIndex, value);
}
std::int32_t Profile::ProgressSkinValue() const {
    return Get(&UserData::progressSkinValue);
}
void Profile::SetProgressSkinValue(std::int32_t value) {
    Set(&UserData::progressSkinValue, value);
}
std::int32_t Profile::ProgressWeaponValue() const {
    return Get(&UserData::progressWeaponValue);
}
void Profile::SetProgressWeaponValue(std::int32_t value) {
    Set(&UserData::progressWeaponValue, value);
}
std::int32_t Profile::ReviveChapterCount() const {
    return Get(&UserData::reviveChapterCount);
}
void Profile::SetReviveChapterCount(std::int32_t value) {
    Set(&UserData::reviveChapterCount, value);
}
std::int32_t Profile::FailSceneAppearCount() const {
    return Get(&UserData::failSceneAppearCount);
}
void Profile::SetFailSceneAppearCount(std::int32_t value) {
    Set(&UserData::failSceneAppearCount, value);
}
std::int32_t Profile::FailSceneReviveCount() const {
    return Get(&UserData::failSceneReviveCount);
}
void Profile::SetFailSceneReviveCount(std::int32_t value) {
    Set(&UserData::failSceneReviveCount, value);
}
std::int32_t Profile::FailSceneReviveByGemCount() const {
    return Get(&UserData::failSceneReviveByGemCount);
}
void Profile::SetFailSceneReviveByGemCount(std::int32_t value) {
    Set(&UserData::failSceneReviveByGemCount, value);
}
std::int32_t Profile::FailSceneReviveByAdsCount() const {
    return Get(&UserData::failSceneReviveByAdsCount);
}
void Profile::SetFailSceneReviveByAdsCount(std::int32_t value) {
    Set(&UserData::failSceneReviveByAdsCount, value);
}
std::int32_t Profile::SkillPopUpShow() const {
    return Get(&UserData::skillPopupShow);
}
void Profile::SetSkillPopUpShow(std::int32_t value) {
    Set(&UserData::skillPopupShow, value);
}
std::int32_t Profile::SkillPopUpGetGems() const {
    return Get(&UserData::skillPopupGetGems);
}
void Profile::SetSkillPopUpGetGems(std::int32_t value) {
    Set(&UserData::skillPopupGetGems, value);
}
std::int32_t Profile::NumberFirstPopupShow() const {
    return Get(&UserData::numberFirstPopupShow);
}
void Profile::SetNumberFirstPopupShow(std::int32_t value) {
    Set(&UserData::numberFirstPopupShow, value);
}
std::int32_t Profile::NumberSecondPopupShow() const {
    return Get(&UserData::numberSecondPopupShow);
}
void Profile::SetNumberSecondPopupShow(std::int32_t value) {
    Set(&UserData::numberSecondPopupShow, value);
}
std::int32_t Profile::NumberRevive() const {
    return Get(&UserData::numberRevive);
}
void Profile::SetNumberRevive(std::int32_t value) {
    Set(&UserData::numberRevive, value);
}
std::int32_t Profile::IdSkinUnlock() const {
    return Get(&UserData::idSkinUnlock);
}
void Profile::SetIdSkinUnlock(std::int32_t value) {
    Set(&UserData::idSkinUnlock, value);
}
std::int32_t Profile::IdWeaponUnlock() const {
    return Get(&UserData::idWeaponUnlock);
}
void Profile::SetIdWeaponUnlock(std::int32_t value) {
    Set(&UserData::idWeaponUnlock, value);
}
std::int32_t Profile::NumberClickAdsEarnGem() const {
    return Get(&UserData::numberClickAdsEarnGem);
}
void Profile::SetNumberClickAdsEarnGem(std::int32_t value) {
    Set(&UserData::numberClickAdsEarnGem, value);
}

// ---- derived values ----

std::string_view Profile::DefaultSkin() {
    const int index = Config::CharacterIndex();
    // An index outside the list falls back to the first default skin, which also relies on the
    // list having at least one entry.
    return index >= 0 && index < static_cast<int>(defaultSkins.size()) ? defaultSkins[index]
                                                                       : defaultSkins[0];
}

std::int32_t Profile::ProgressLevel() const {
    // The step lies between levels 5 and 6: level 5 still gives 5, level 6 gives 7.
    return Level() > 5 ? 7 : 5;
}

platform::DateTime Profile::FirstOpenTime() const {
    const std::optional<platform::DateTime> first =
        data ? platform::DateTime::parse(data->firstTime) : std::nullopt;
    // With no record or a date that does not parse, the answer is the current time, so it moves on
    // with each call.
    return first ? *first : platform::WallClock::now();
}

std::int32_t Profile::SkinCount() const {
    return data ? static_cast<std::int32_t>(data->skins.size()) : 0;
}
std::int32_t Profile::WeaponCount() const {
    return data ? static_cast<std::int32_t>(data->weapons.size()) : 0;
}

std::int32_t Profile::CharacterSkinPrice() const {
    // The clamp keeps the index inside the table: -1 reads entry 0 and 12 reads entry 7, so the
    // price stops changing once the id passes 7.
    return Config::ShopUnlockPrices[static_cast<std::size_t>(std::clamp(IdSkinUnlock(), 0, 7))];
}

std::int32_t Profile::WeaponSkinPrice() const {
    return Config::ShopUnlockPrices[static_cast<std::size_t>(std::clamp(IdWeaponUnlock(), 0, 7))];
}

std::int32_t Profile::SkinProgressAmount() const {
    // Asked first, because the table applies only while a skin is still locked; after that the
    // answer is a fixed 9999, whatever the requirement index says.
    if (GetLockedSkins().empty()) return 9999;
    return Config::SkinProgressAmounts[static_cast<std::size_t>(std::clamp(SkinRequirementIndex(), 0, 16))];
}

std::int32_t Profile::WeaponProgressAmount() const {
    if (GetLockedWeapons().empty()) return 9999;
    return Config::WeaponProgressAmounts[static_cast<std::size_t>(
        std::clamp(WeaponRequirementIndex(), 0, 8))];
}

bool Profile::NewItemInShop() const {
    // Without a record the shop pointer is left null too, so the one test below covers both and
    // the lambda may use data freely.
    const ShopManager* shop = data ? ShopManager::Instance() : nullptr;
    if (!shop) return false;
    const auto affordable = [&](const ShopItemData& item, bool owned) {
        // A price equal to the coins counts as affordable: 500 coins are enough for an item at
        // 500.
        return !owned && item.price <= data->nCoins;
    };
    // Stops at the first item that qualifies; the weapons are looked at only when no skin does.
    return std::ranges::any_of(
               shop->CharacterSkins(),
               [&](const CharacterSkin& item) { return affordable(item, OwnedSkin(item.id)); }) ||
           std::ranges::any_of(shop->WeaponSkins(), [&](const WeaponSkin& item) {
               return affordable(item, OwnedWeapon(item.id));
           });
}

// ---- skins and weapons ----

std::vector<SkinData*> Profile::GetLockedSkins() const {
    std::vector<SkinData*> locked;
    const AssetManager* assets = data ? AssetManager::Instance() : nullptr;
    if (!assets) return locked;
    for (const auto& asset : assets->Skins()) {
        auto* skin = dynamic_cast<SkinData*>(asset.get());
        // An asset not flagged Locked is never listed, whether or not the player has it. The
        // pointers are borrowed from the asset manager's list, so callers must not delete them.
        if (skin && skin->Locked && !contains(data->skins, skin->name())) locked.push_back(skin);
    }
    return locked;
}

std::vector<WeaponData*> Profile::GetLockedWeapons() const {
    std::vector<WeaponData*> locked;
    for (const auto& weapon : WeaponController::WeaponList()) {
        // Unlike skins, weapons have no Locked flag to pass. Without a record nothing counts as
        // owned, so the whole weapon list comes back.
        if (weapon && !OwnedWeapon(weapon->WeaponName())) locked.push_back(weapon.get());
    }
    return locked;
}

WeaponData* Profile::NextWeapon() const {
    const std::vector<WeaponData*> locked = GetLockedWeapons();
    if (locked.empty()) return nullptr;
    // Kept signed so that the remainder works for negative steps. With 3 locked weapons, step 7
    // gives entry 1, and step -1 gives -1, then 2 after adding the count, then entry 2.
    const auto count = static_cast<std::int32_t>(locked.size());
    // A damaged save may hold a negative step; it still names a weapon.
    return locked[static_cast<std::size_t>((WeaponUnlockIndex() % count + count) % count)];
}

bool Profile::OwnedSkin(std::string_view id) const {
    // Default skins count as owned even before a record exists.
    return contains(defaultSkins, id) || (data && contains(data->skins, id));
}

bool Profile::OwnedWeapon(std::string_view id) const {
    return data && contains(data->weapons, id);
}

void Profile::UnlockSkin(std::string_view skin, bool reduce) {
    if (!data || skin.empty()) return;
    // A skin the player already has is not listed twice, is not put on and uses up no reward step.
    if (!OwnedSkin(skin)) {
        data->skins.emplace_back(skin);
        data->currentSkin = skin;
        // Stops at 0, so an unlock that no reward step paid for cannot push the index below zero.
        if (reduce) data->rewardSkinIndex = std::max(data->rewardSkinIndex - 1, 0);
    }
    modifed = true;
}

void Profile::UnlockWeapon(std::string_view weapon) {
    if (!data || weapon.empty()) return;
    if (!OwnedWeapon(weapon)) {
        data->weapons.emplace_back(weapon);
        data->currentWeapon = weapon;
    }
    --data->rewardWeaponIndex;
    modifed = true;
}

void Profile::SkipWeapon() {
    // NextWeapon wraps this step round the locked list, so it may grow freely: with 3 locked
    // weapons, going from step 2 to 3 offers the first one again.
    Set(&UserData::weaponUnlockIndex, WeaponUnlockIndex() + 1);
}

void Profile::BuySkin(std::string_view id) {
    // Looks in the record's own list, not through OwnedSkin, so a default skin that is not listed
    // yet can still be added.
    if (!data || contains(data->skins, id)) return;
    data->skins.emplace_back(id);
    const ShopManager* shop = ShopManager::Instance();
    // Comes after the skin has joined the list, so the reported count includes it. Without a shop
    // the position is reported as 0. Coins and the worn skin are not touched here.
    reportPurchase("Unlock_Skin", shop ? shop->SkinIndexOf(std::string(id)) : 0, "skins", data->skins.size());
}

void Profile::BuyWeapon(std::string_view id) {
    if (!data || contains(data->weapons, id)) return;
    data->weapons.emplace_back(id);
    const ShopManager* shop = ShopManager::Instance();
    reportPurchase("Unlock_Weapon", shop ? shop->WeaponIndexOf(std::string(id)) : 0, "weapons",
                   data->weapons.size());
}

void Profile::ChangeSkin() {
    if (data && wearNext(data->skins, data->currentSkin)) modifed = true;
    // The level is told even when the worn skin stayed the same; the reference is empty when there
    // is no level.
    if (GameplayData* level = GameplayData::Instance.get()) level->UpdateCurrentSkin();
}

void Profile::ChangeWeapon() {
    if (data && wearNext(data->weapons, data->currentWeapon)) modifed = true;
    if (GameplayData* level = GameplayData::Instance.get()) level->UpdateCurrentWeapon();
}

void Profile::ShuffleSkins() {
    if (!data || data->skins.empty()) return;
    // ChangeSkin steps through this list, so shuffling changes which skin comes next. The worn
    // skin is kept by name, not by position, and stays on.
    KivoUtils::Shuffle(data->skins);
    modifed = true;
}

void Profile::ShuffleWeapons() {
    if (!data || data->weapons.empty()) return;
    KivoUtils::Shuffle(data->weapons);
    modifed = true;
}

// ---- reward skills ----

std::vector<SkillItemType>& Profile::SkillList(std::vector<SkillItemType> RewardSkillProgess::*list) {
    // Hands out the record's own list, so edits by the caller change the player's data. Without a
    // record the caller gets an emptied spare list instead; it is shared and cleared on each such
    // call, so nothing put in it lasts.
    if (data) return data->rewardSkillProgess.*list;
    scratch.clear();
    return scratch;
}

std::vector<SkillItemType>& Profile::UsingSkills() {
    if (data) return data->usingSkills;
    scratch.clear();
    return scratch;
}

void Profile::ClearUsingSkill() {
    if (!data) return;
    data->usingSkills.clear();
    modifed = true;
}

std::vector<SkillItemType>& Profile::AvailbleSkillList() {
    return SkillList(&RewardSkillProgess::availableSkills);
}
std::vector<SkillItemType>& Profile::NotAvailbleSkillList() {
    return SkillList(&RewardSkillProgess::notAvailableSkills);
}
std::vector<SkillItemType>& Profile::NewSkillOwnedList() {
    return SkillList(&RewardSkillProgess::newUnlockSkills);
}

Profile::RewardSkillProgess* Profile::currentRewardSkillProgess() {
    return data ? &data->rewardSkillProgess : nullptr;
}

void Profile::UnlockSkillItem(SkillItemType skillItem) {
    if (!data) return;
    RewardSkillProgess& skills = data->rewardSkillProgess;
    // Moves the skill from one list to the other and also marks it as new. Unlocking it a second
    // time adds no duplicates, but makes it new again if it had been used.
    removeFirst(skills.notAvailableSkills, skillItem);
    addOnce(skills.availableSkills, skillItem);
    addOnce(skills.newUnlockSkills, skillItem);
    modifed = true;
}

void Profile::UseSkillItem(SkillItemType skillItem) {
    if (!data) return;
    // The skill stays available. If it is also an ads skill, IsAdsSkillItem starts to answer true
    // from here on.
    removeFirst(data->rewardSkillProgess.newUnlockSkills, skillItem);
    modifed = true;
}

bool Profile::IsAdsSkillItem(SkillItemType itemType) const {
    if (!data) return false;
    const RewardSkillProgess& skills = data->rewardSkillProgess;
    // Being new outranks being an ads skill: a fresh unlock counts as free until UseSkillItem or
    // ConvertToAdsSkill takes it off the new list.
    return contains(skills.adsSkills, itemType) && !contains(skills.newUnlockSkills, itemType);
}

void Profile::ConvertToAdsSkill(SkillItemType itemType) {
    if (!data) return;
    RewardSkillProgess& skills = data->rewardSkillProgess;
    addOnce(skills.adsSkills, itemType);
    addOnce(skills.rangedWeaponAdsSkills, itemType);
    // Needed for the conversion to show at once, because IsAdsSkillItem answers false for as long
    // as the skill is listed as new.
    removeFirst(skills.newUnlockSkills, itemType);
    modifed = true;
}

void Profile::OnPickRangedWeapon1() {
    if (!data) return;
    // The first four picks only count; the fifth converts the weapon. Later picks convert it again
    // without effect on the lists, since both additions skip duplicates.
    if (++data->rewardSkillProgess.rangedWeapon1PickCount > 4)
        ConvertToAdsSkill(SkillItemType::RangedWeapon1);
    modifed = true;
}

SkillItemType Profile::GetRandomAdsSkillItem(const std::vector<SkillItemType>* expect) const {
    if (!data) return SkillItemType{};
    std::vector<SkillItemType> picks;
    for (SkillItemType skill : data->rewardSkillProgess.availableSkills) {
        // `expect` names skills to leave out, and null leaves out none. Adding each skill once
        // gives equal odds even if the available list repeats one.
        if (IsAdsSkillItem(skill) && !(expect && contains(*expect, skill))) addOnce(picks, skill);
    }
    return KivoUtils::GetRandomElement(picks);
}

SkillItemType Profile::GetRandomFreeSkillItem() const {
    return GetRandomAdsSkillItem();
}

std::vector<SkillItemType> Profile::GetAllAvailbleFreeSkillItem() const {
    std::vector<SkillItemType> free;
    if (!data) return free;
    for (SkillItemType skill : data->rewardSkillProgess.availableSkills) {
        if (!IsAdsSkillItem(skill)) free.push_back(skill);
    }
    // Shuffled so that a caller can take the first few entries as a random draw without repeats,
    // provided the available list holds none.
    KivoUtils::Shuffle(free);
    return free;
}

std::vector<SkillItemType> Profile::RangedWeaponAdsUnlocked() const {
    std::vector<SkillItemType> unlocked;
    if (!data) return unlocked;
    const RewardSkillProgess& skills = data->rewardSkillProgess;
    for (SkillItemType skill : skills.availableSkills) {
        // Keeps the ranged ads weapons that are also available, in the order of the available
        // list.
        if (contains(skills.rangedWeaponAdsSkills, skill)) unlocked.push_back(skill);
    }
    return unlocked;
}

bool Profile::HasRangeWeaponAdsUnlock() const {
    return !RangedWeaponAdsUnlocked().empty();
}

SkillItemType Profile::GetRandomRangeWeaponAdsUnlocked() const {
    return KivoUtils::GetRandomElement(RangedWeaponAdsUnlocked());
}

SkillItemType Profile::GetRandomRangedWeaponAds() const {
    if (!data) return SkillItemType{};
    // Draws from the whole ranged ads list, including weapons that are not available yet, unlike
    // GetRandomRangeWeaponAdsUnlocked.
    return KivoUtils::GetRandomElement(data->rewardSkillProgess.rangedWeaponAdsSkills);
}

bool Profile::NothingToUnlock() const {
    // Without a record there is nothing to unlock either, so callers need no separate test.
    return !data || data->rewardSkillProgess.notAvailableSkills.empty();
}

// ---- counters ----

std::int32_t Profile::ContainsEventKey(std::string_view id) const {
    // -1 stands both for an unknown id and for a missing record; test for it before using the
    // result as an index.
    if (!data) return -1;
    const std::vector<EventCount>& counters = data->progressEventData.EventCount;
    for (std::size_t i = 0; i < counters.size(); ++i) {
        if (counters[i].id == id) return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t Profile::IncreaseEventCount(std::string_view id) {
    if (!data) return 0;
    std::vector<EventCount>& counters = data->progressEventData.EventCount;
    const std::int32_t at = ContainsEventKey(id);
    modifed = true;
    if (at < 0) {
        // The first event creates the counter at 1, so the method returns 1, then 2, then 3 for
        // the same id.
        counters.push_back({std::string(id), 1});
        return 1;
    }
    EventCount& counter = counters[static_cast<std::size_t>(at)];
    counter = {counter.id, counter.count + 1};
    return counter.count;
}

void Profile::SetVip(bool value) {
    // Setting the same value again announces nothing. The flag lives outside the record, so it is
    // not part of the save.
    if (vip == value) return;
    vip = value;
    if (EventManager* bus = EventManager::Instance()) bus->Annouce(EventType::VipChanged, {});
}

// ---- persistence ----

Profile::UserData::UserData() = default;

void Profile::Initialize() {
    data = LoadLocal();
    if (!data) {
        CreateUserData();
        return;
    }
    // A negative level in the save is raised to 0 before the getters can hand it out.
    if (data->level < 0) data->level = 0;
}

void Profile::CreateUserData() {
    // Replaces whatever record was there with default values, so the fields below have to be
    // filled in afterwards.
    data.emplace();
    data->firstTime = platform::WallClock::now().toText();
    // A default skin already counts as owned, so UnlockSkin would not list it; a new player still starts
    // with it listed and worn.
    data->skins.emplace_back(DefaultSkin());
    data->currentSkin = DefaultSkin();
    modifed = true;
}

std::optional<Profile::UserData> Profile::LoadLocal() {
    // Each load judges the file afresh, so an earlier refusal to save does not outlive a load that
    // succeeds.
    protectSave = false;
    const std::string path = SavePath();
    std::error_code error;
    const std::optional<std::string> text = platform::Files::readAllText(path, kSaveSizeLimit, error);
    // No save at all is the normal first start.
    if (!text && error == std::errc::no_such_file_or_directory) return std::nullopt;
    std::string cause;
    std::optional<UserData> record;
    if (text) {
        record = openRecord(*text, cause);
    } else {
        cause = unreadableCause(error);
    }
    // Saving stays blocked only when the file could be neither read nor moved, since writing would
    // then destroy the player's one copy. Once it is moved aside, the path is free for a fresh
    // save.
    if (!record) protectSave = !keepAside(path, cause);
    return record;
}

bool Profile::SaveLocal() const {
    // The tests run left to right, so a protected save never gets as far as being sealed or
    // written.
    return data && !protectSave && writeRecord(SavePath(), *data);
}

void Profile::SetLevelTest(std::int32_t level) {
    std::optional<UserData> saved = LoadLocal();
    if (!saved) return;
    // Changes the level in the file only. The record in memory keeps its own level, and the next
    // save made from it replaces this one.
    saved->level = level;
    writeRecord(SavePath(), *saved);
}

void Profile::onFrame() {
    if (!modifed) return;
    // Cleared before saving, so a failed write is not repeated every frame; the next change marks
    // the record again and brings a new attempt.
    modifed = false;
    SaveLocal();
}

}  // namespace Kivo

// Registered without fields, since the state comes from the save file and not from content.
MEADOWRAID_TYPE(Kivo::Profile, "Profile") {}
