#include "core/Profile.h"

#include <algorithm>
#include <cstdlib>

#include "core/Config.h"
#include "core/EventManager.h"
#include "core/KivoUtils.h"
#include "core/Security.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Application.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/text/WallClock.h"

#ifndef MEADOWRAID_SAVE_PASSPHRASE
#error "MEADOWRAID_SAVE_PASSPHRASE (the save file's pass phrase) is set by the build"
#endif

namespace Kivo {
namespace {

constexpr std::string_view kBadSuffix = ".bad";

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
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) list.erase(found);
}

// The cause of an unreadable save, in words that give away neither the pass phrase nor the record.
std::string whyUnreadable(const std::optional<platform::crypto::CipherError>& cipher, const std::string& json) {
    if (cipher) return std::string(platform::crypto::describe(*cipher));
    return "the record does not read back (" + json + ")";
}

void keepAside(const std::string& path, const std::string& cause) {
    const std::string aside = path + std::string(kBadSuffix);
    const bool kept = platform::Files::copyFile(path, aside);
    platform::log::warning("[Profile] The save file cannot be read: " + cause + "; " +
                           (kept ? "kept as " + aside : "it could not be copied aside") +
                           ", starting a fresh profile.");
}

// The record sealed in `text`, or nothing with the cause.
std::optional<Profile::UserData> openRecord(const std::string& text, std::string& cause) {
    platform::crypto::CipherError why{};
    const std::optional<std::string> plain = Security::Decrypt(text, Profile::PASSPHASE(), &why);
    if (!plain) {
        cause = whyUnreadable(why, {});
        return std::nullopt;
    }
    std::string reason;
    std::optional<Profile::UserData> record = platform::fromJsonText<Profile::UserData>(*plain, &reason);
    if (!record) cause = whyUnreadable(std::nullopt, reason);
    return record;
}

bool writeRecord(const std::string& path, const Profile::UserData& record) {
    const std::optional<std::string> sealed =
        Security::Encrypt(platform::toJsonText(record), Profile::PASSPHASE());
    if (sealed && platform::Files::writeAllTextAtomic(path, *sealed)) return true;
    platform::log::warning("[Profile] The save file could not be written; the next change tries again.");
    return false;
}

}  // namespace

std::string Profile::PASSPHASE() {
    const char* overridden = std::getenv("MEADOWRAID_SAVE_PASSPHRASE");
    if (overridden && *overridden) return overridden;
    return MEADOWRAID_SAVE_PASSPHRASE;
}

std::string Profile::SavePath() {
    return platform::Application::dataDirectory() + std::string(SAVE_FILE);
}

std::vector<SkillItemType> Profile::DefaultAvailableSkills() {
    return {SkillItemType(0), SkillItemType(2), SkillItemType(3), SkillItemType(4), SkillItemType(1)};
}

std::vector<SkillItemType> Profile::DefaultNotAvailableSkills() {
    return {SkillItemType(6), SkillItemType(7), SkillItemType(8), SkillItemType(5), SkillItemType(9),
            SkillItemType(10)};
}

std::vector<SkillItemType> Profile::DefaultAdsSkills() {
    return {SkillItemType(1), SkillItemType(8), SkillItemType(10), SkillItemType(9), SkillItemType(5)};
}

std::vector<SkillItemType> Profile::DefaultRangedWeaponAdsSkills() {
    return {SkillItemType(8), SkillItemType(10), SkillItemType(9)};
}

// ---- plain values ----

std::int32_t Profile::Get(std::int32_t UserData::*field) const {
    return data ? (*data).*field : 0;
}

void Profile::Set(std::int32_t UserData::*field, std::int32_t value) {
    if (!data) return;
    (*data).*field = value;
    modifed = true;
}

std::int32_t Profile::CoinAmount() const { return Get(&UserData::nCoins); }
void Profile::SetCoinAmount(std::int32_t value) {
    if (!data) return;
    Set(&UserData::nCoins, value);
    if (EventManager* bus = EventManager::Instance()) bus->Annouce(EventType::CoinAmountChanged, {});
}
std::int32_t Profile::KeyAmount() const { return Get(&UserData::keyCount); }
std::int32_t Profile::Level() const { return Get(&UserData::level); }
void Profile::SetLevel(std::int32_t value) { Set(&UserData::level, value); }
std::int32_t Profile::PlayCount() const { return Get(&UserData::playCount); }
void Profile::SetPlayCount(std::int32_t value) { Set(&UserData::playCount, value); }
std::string Profile::CurrentSkin() const { return data ? data->currentSkin : std::string(); }
void Profile::SetCurrentSkin(std::string value) {
    if (!data) return;
    data->currentSkin = std::move(value);
    modifed = true;
}
std::string Profile::CurrentWeapon() const { return data ? data->currentWeapon : std::string(); }
void Profile::SetCurrentWeapon(std::string value) {
    if (!data) return;
    data->currentWeapon = std::move(value);
    modifed = true;
}
std::int32_t Profile::RewardSkinIndex() const { return Get(&UserData::rewardSkinIndex); }
void Profile::SetRewardSkinIndex(std::int32_t value) { Set(&UserData::rewardSkinIndex, value); }
std::int32_t Profile::RewardWeaponIndex() const { return Get(&UserData::rewardWeaponIndex); }
void Profile::SetRewardWeaponIndex(std::int32_t value) { Set(&UserData::rewardWeaponIndex, value); }
std::int32_t Profile::WeaponUnlockIndex() const { return Get(&UserData::weaponUnlockIndex); }
void Profile::SetWeaponUnlockIndex(std::int32_t value) { Set(&UserData::weaponUnlockIndex, value); }
std::int32_t Profile::SkinRequirementIndex() const { return Get(&UserData::skinRequirementIndex); }
void Profile::SetSkinRequirementIndex(std::int32_t value) { Set(&UserData::skinRequirementIndex, value); }
std::int32_t Profile::WeaponRequirementIndex() const { return Get(&UserData::weaponRequirementIndex); }
void Profile::SetWeaponRequirementIndex(std::int32_t value) { Set(&UserData::weaponRequirementIndex, value); }
std::int32_t Profile::ProgressSkinValue() const { return Get(&UserData::progressSkinValue); }
void Profile::SetProgressSkinValue(std::int32_t value) { Set(&UserData::progressSkinValue, value); }
std::int32_t Profile::ProgressWeaponValue() const { return Get(&UserData::progressWeaponValue); }
void Profile::SetProgressWeaponValue(std::int32_t value) { Set(&UserData::progressWeaponValue, value); }
std::int32_t Profile::ReviveChapterCount() const { return Get(&UserData::reviveChapterCount); }
void Profile::SetReviveChapterCount(std::int32_t value) { Set(&UserData::reviveChapterCount, value); }
std::int32_t Profile::FailSceneAppearCount() const { return Get(&UserData::failSceneAppearCount); }
void Profile::SetFailSceneAppearCount(std::int32_t value) { Set(&UserData::failSceneAppearCount, value); }
std::int32_t Profile::FailSceneReviveCount() const { return Get(&UserData::failSceneReviveCount); }
void Profile::SetFailSceneReviveCount(std::int32_t value) { Set(&UserData::failSceneReviveCount, value); }
std::int32_t Profile::FailSceneReviveByGemCount() const { return Get(&UserData::failSceneReviveByGemCount); }
void Profile::SetFailSceneReviveByGemCount(std::int32_t value) {
    Set(&UserData::failSceneReviveByGemCount, value);
}
std::int32_t Profile::FailSceneReviveByAdsCount() const { return Get(&UserData::failSceneReviveByAdsCount); }
void Profile::SetFailSceneReviveByAdsCount(std::int32_t value) {
    Set(&UserData::failSceneReviveByAdsCount, value);
}
std::int32_t Profile::SkillPopUpShow() const { return Get(&UserData::skillPopupShow); }
void Profile::SetSkillPopUpShow(std::int32_t value) { Set(&UserData::skillPopupShow, value); }
std::int32_t Profile::SkillPopUpGetGems() const { return Get(&UserData::skillPopupGetGems); }
void Profile::SetSkillPopUpGetGems(std::int32_t value) { Set(&UserData::skillPopupGetGems, value); }
std::int32_t Profile::NumberFirstPopupShow() const { return Get(&UserData::numberFirstPopupShow); }
void Profile::SetNumberFirstPopupShow(std::int32_t value) { Set(&UserData::numberFirstPopupShow, value); }
std::int32_t Profile::NumberSecondPopupShow() const { return Get(&UserData::numberSecondPopupShow); }
void Profile::SetNumberSecondPopupShow(std::int32_t value) { Set(&UserData::numberSecondPopupShow, value); }
std::int32_t Profile::NumberRevive() const { return Get(&UserData::numberRevive); }
void Profile::SetNumberRevive(std::int32_t value) { Set(&UserData::numberRevive, value); }
std::int32_t Profile::IdSkinUnlock() const { return Get(&UserData::idSkinUnlock); }
void Profile::SetIdSkinUnlock(std::int32_t value) { Set(&UserData::idSkinUnlock, value); }
std::int32_t Profile::IdWeaponUnlock() const { return Get(&UserData::idWeaponUnlock); }
void Profile::SetIdWeaponUnlock(std::int32_t value) { Set(&UserData::idWeaponUnlock, value); }
std::int32_t Profile::NumberClickAdsEarnGem() const { return Get(&UserData::numberClickAdsEarnGem); }
void Profile::SetNumberClickAdsEarnGem(std::int32_t value) { Set(&UserData::numberClickAdsEarnGem, value); }

// ---- derived values ----

std::string_view Profile::DefaultSkin() {
    const int index = Config::CharacterIndex();
    return index >= 0 && index < static_cast<int>(defaultSkins.size()) ? defaultSkins[index] : defaultSkins[0];
}

std::int32_t Profile::ProgressLevel() const { return Level() > 5 ? 7 : 5; }

platform::DateTime Profile::FirstOpenTime() const {
    const std::optional<platform::DateTime> first =
        data ? platform::DateTime::parse(data->firstTime) : std::nullopt;
    return first ? *first : platform::WallClock::now();
}

std::int32_t Profile::SkinCount() const { return data ? static_cast<std::int32_t>(data->skins.size()) : 0; }
std::int32_t Profile::WeaponCount() const {
    return data ? static_cast<std::int32_t>(data->weapons.size()) : 0;
}

std::int32_t Profile::CharacterSkinPrice() const {
    return Config::ShopUnlockPrices[static_cast<std::size_t>(std::clamp(IdSkinUnlock(), 0, 7))];
}

std::int32_t Profile::WeaponSkinPrice() const {
    return Config::ShopUnlockPrices[static_cast<std::size_t>(std::clamp(IdWeaponUnlock(), 0, 7))];
}

// ---- skins and weapons ----

bool Profile::OwnedSkin(std::string_view id) const {
    return contains(defaultSkins, id) || (data && contains(data->skins, id));
}

bool Profile::OwnedWeapon(std::string_view id) const { return data && contains(data->weapons, id); }

void Profile::UnlockSkin(std::string_view skin, bool reduce) {
    if (!data || skin.empty()) return;
    if (!OwnedSkin(skin)) {
        data->skins.emplace_back(skin);
        data->currentSkin = skin;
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

void Profile::SkipWeapon() { Set(&UserData::weaponUnlockIndex, WeaponUnlockIndex() + 1); }

void Profile::ShuffleSkins() {
    if (!data || data->skins.empty()) return;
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

std::vector<SkillItemType>& Profile::AvailbleSkillList() { return SkillList(&RewardSkillProgess::availableSkills); }
std::vector<SkillItemType>& Profile::NotAvailbleSkillList() {
    return SkillList(&RewardSkillProgess::notAvailableSkills);
}
std::vector<SkillItemType>& Profile::NewSkillOwnedList() { return SkillList(&RewardSkillProgess::newUnlockSkills); }

Profile::RewardSkillProgess* Profile::currentRewardSkillProgess() {
    return data ? &data->rewardSkillProgess : nullptr;
}

void Profile::UnlockSkillItem(SkillItemType skillItem) {
    if (!data) return;
    RewardSkillProgess& skills = data->rewardSkillProgess;
    removeFirst(skills.notAvailableSkills, skillItem);
    addOnce(skills.availableSkills, skillItem);
    addOnce(skills.newUnlockSkills, skillItem);
    modifed = true;
}

void Profile::UseSkillItem(SkillItemType skillItem) {
    if (!data) return;
    removeFirst(data->rewardSkillProgess.newUnlockSkills, skillItem);
    modifed = true;
}

bool Profile::IsAdsSkillItem(SkillItemType itemType) const {
    if (!data) return false;
    const RewardSkillProgess& skills = data->rewardSkillProgess;
    return contains(skills.adsSkills, itemType) && !contains(skills.newUnlockSkills, itemType);
}

void Profile::ConvertToAdsSkill(SkillItemType itemType) {
    if (!data) return;
    RewardSkillProgess& skills = data->rewardSkillProgess;
    addOnce(skills.adsSkills, itemType);
    addOnce(skills.rangedWeaponAdsSkills, itemType);
    removeFirst(skills.newUnlockSkills, itemType);
    modifed = true;
}

void Profile::OnPickRangedWeapon1() {
    if (!data) return;
    if (++data->rewardSkillProgess.rangedWeapon1PickCount > 4) ConvertToAdsSkill(SkillItemType(7));
    modifed = true;
}

SkillItemType Profile::GetRandomAdsSkillItem(const std::vector<SkillItemType>* expect) const {
    if (!data) return SkillItemType{};
    std::vector<SkillItemType> picks;
    for (SkillItemType skill : data->rewardSkillProgess.availableSkills) {
        if (IsAdsSkillItem(skill) && !(expect && contains(*expect, skill))) addOnce(picks, skill);
    }
    return KivoUtils::GetRandomElement(picks);
}

SkillItemType Profile::GetRandomFreeSkillItem() const { return GetRandomAdsSkillItem(); }

std::vector<SkillItemType> Profile::GetAllAvailbleFreeSkillItem() const {
    std::vector<SkillItemType> free;
    if (!data) return free;
    for (SkillItemType skill : data->rewardSkillProgess.availableSkills) {
        if (!IsAdsSkillItem(skill)) free.push_back(skill);
    }
    KivoUtils::Shuffle(free);
    return free;
}

std::vector<SkillItemType> Profile::RangedWeaponAdsUnlocked() const {
    std::vector<SkillItemType> unlocked;
    if (!data) return unlocked;
    const RewardSkillProgess& skills = data->rewardSkillProgess;
    for (SkillItemType skill : skills.availableSkills) {
        if (contains(skills.rangedWeaponAdsSkills, skill)) unlocked.push_back(skill);
    }
    return unlocked;
}

bool Profile::HasRangeWeaponAdsUnlock() const { return !RangedWeaponAdsUnlocked().empty(); }

SkillItemType Profile::GetRandomRangeWeaponAdsUnlocked() const {
    return KivoUtils::GetRandomElement(RangedWeaponAdsUnlocked());
}

SkillItemType Profile::GetRandomRangedWeaponAds() const {
    if (!data) return SkillItemType{};
    return KivoUtils::GetRandomElement(data->rewardSkillProgess.rangedWeaponAdsSkills);
}

bool Profile::NothingToUnlock() const { return !data || data->rewardSkillProgess.notAvailableSkills.empty(); }

// ---- counters ----

std::int32_t Profile::ContainsEventKey(std::string_view id) const {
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
        counters.push_back({std::string(id), 1});
        return 1;
    }
    EventCount& counter = counters[static_cast<std::size_t>(at)];
    counter = {counter.id, counter.count + 1};
    return counter.count;
}

void Profile::SetVip(bool value) {
    if (vip == value) return;
    vip = value;
    if (EventManager* bus = EventManager::Instance()) bus->Annouce(EventType::VipChanged, {});
}

// ---- persistence ----

void Profile::Initialize() {
    data = LoadLocal();
    if (!data) {
        CreateUserData();
        return;
    }
    if (data->level < 0) data->level = 0;
}

void Profile::CreateUserData() {
    data.emplace();
    data->firstTime = platform::WallClock::now().toText();
    // A default skin already counts as owned, so UnlockSkin would not list it; a new player still starts
    // with it listed and worn.
    data->skins.emplace_back(DefaultSkin());
    data->currentSkin = DefaultSkin();
    modifed = true;
}

std::optional<Profile::UserData> Profile::LoadLocal() const {
    const std::string path = SavePath();
    if (!platform::Files::exists(path)) return std::nullopt;
    std::string cause = "the file cannot be read";
    const std::optional<std::string> text = platform::Files::readAllText(path);
    std::optional<UserData> record = text ? openRecord(*text, cause) : std::nullopt;
    if (!record) keepAside(path, cause);
    return record;
}

bool Profile::SaveLocal() const { return data && writeRecord(SavePath(), *data); }

void Profile::SetLevelTest(std::int32_t level) {
    std::optional<UserData> saved = LoadLocal();
    if (!saved) return;
    saved->level = level;
    writeRecord(SavePath(), *saved);
}

void Profile::onFrame() {
    if (!modifed) return;
    modifed = false;
    SaveLocal();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Profile, "Profile") {}
