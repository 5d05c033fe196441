#include "core/AssetManager.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/CSVReader.h"
#include "core/Config.h"
#include "core/Profile.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/text/Text.h"

namespace Kivo {
namespace {

constexpr std::string_view kLevelColumn = "Level";

std::string levelListName() {
    Config* config = Config::Instance();
    const LeveListType type =
        config ? config->ExperiementManager().LevelListName() : LeveListType::LevelsElements;
    return std::string(LeveListTypeName(type)) + "List";
}

// Under the LevelsEnemy experiment the new avatars serve the list positions below this one.
constexpr int kNewAvatarPositions = 40;

bool namesBonus(std::string_view name) {
    return name.find("bonus") != std::string_view::npos || name.find("Bonus") != std::string_view::npos;
}

}  // namespace

const std::vector<std::string>& AssetManager::LevelList() {
    if (!levelListLoaded) ReloadLevelList();
    return levelList;
}

void AssetManager::ReloadLevelList() {
    levelList = LoadCsv(levelListName());
    levelListLoaded = true;
}

std::vector<std::string> AssetManager::LoadCsv(std::string_view csvFile) {
    std::vector<std::string> levels;
    const platform::Ref<platform::TextAsset> list = platform::Resources::load<platform::TextAsset>(csvFile);
    if (!list) {
        platform::log::error("AssetManager: no level list '" + std::string(csvFile) + "'");
        return levels;
    }
    levels.reserve(100);
    std::map<std::string, int, std::less<>> columns;
    std::optional<int> levelColumn;
    CSVReader::LoadFromString(list->text(), [&](int lineIndex, const std::vector<std::string>& line) {
        const std::string where = std::string(csvFile) + " line " + std::to_string(lineIndex + 1);
        if (lineIndex == 0) {
            for (int i = 0; i < static_cast<int>(line.size()); ++i) {
                const std::string& header = line[static_cast<std::size_t>(i)];
                if (header.empty()) continue;
                if (!columns.emplace(header, i).second)
                    platform::log::error("AssetManager: " + where + ": the column '" + header +
                                         "' is named twice; the first one counts");
            }
            if (auto found = columns.find(kLevelColumn); found != columns.end()) levelColumn = found->second;
            if (!levelColumn)
                platform::log::error("AssetManager: " + where + ": no column '" + std::string(kLevelColumn) +
                                     "'");
            return;
        }
        if (!levelColumn) return;
        if (*levelColumn >= static_cast<int>(line.size())) {
            platform::log::error("AssetManager: " + where + " has no '" + std::string(kLevelColumn) +
                                 "' field; skipped");
            return;
        }
        levels.push_back(line[static_cast<std::size_t>(*levelColumn)]);
    });
    return levels;
}

int AssetManager::ProfileLevel() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->Level() : 0;
}

bool AssetManager::FirstChapter() {
    return ProfileLevel() < 6;
}

int AssetManager::GetLevelIndex(const std::vector<std::string>& levels) {
    const int profileLevel = ProfileLevel();
    const int count = static_cast<int>(levels.size());
    if (count == 0) return -1;
    const int played = std::max(profileLevel, 1);
    if (played - 1 < count) return played - 1;
    // With 13 entries or fewer there is no tail to cycle over.
    if (count <= 13) return count - 1;
    // Level count + 1 plays the 13th entry (position 12); the cycle stops before the last entry, so it is
    // count - 13 long.
    const int cycled = 12 + (played - 14) % (count - 13);
    return std::clamp(cycled, 0, count - 1);
}

std::optional<std::string> AssetManager::LevelPath() {
    const std::vector<std::string>& levels = LevelList();
    const int index = GetLevelIndex(levels);
    if (index < 0) return std::nullopt;
    return std::string(platform::text::trim(levels[static_cast<std::size_t>(index)]));
}

Level* AssetManager::GetLevel() {
    const std::optional<std::string> entry = LevelPath();
    if (!entry) {
        platform::log::error("AssetManager: the level list is empty; no level to load");
        return nullptr;
    }
    const std::string& path = *entry;
    platform::log::info("Load Level: " + path);
    const platform::Object* found = platform::Resources::load<platform::Object>(path).get();
    if (!found) {
        platform::log::error("AssetManager: level " + std::to_string(ProfileLevel()) +
                             " names no template '" + path + "'");
        return nullptr;
    }
    Level* template_ = found->getComponent<Level>();
    if (!template_)
        platform::log::error("AssetManager: the template '" + path + "' has no Level on its root");
    return template_;
}

void AssetManager::ForgetLevel() {
    if (const std::optional<std::string> path = LevelPath()) platform::Resources::forgetTemplate(*path);
}

bool AssetManager::IsBonusLevel() {
    level = GetLevel();
    return level && namesBonus(level->object().name());
}

std::shared_ptr<platform::Sprite> AssetManager::GetCapture() const {
    return level ? level->CaptureSprite() : nullptr;
}

void AssetManager::TestGetLevel() {
    if (Profile* profile = Profile::Instance()) profile->SetLevel(testLevel);
    platform::log::info("AssetManager: test level " + std::to_string(testLevel) + " plays list position " +
                        std::to_string(GetLevelIndex(LevelList())));
}

const std::vector<std::shared_ptr<platform::Sprite>>* AssetManager::AvatarsFor() const {
    Config* config = Config::Instance();
    const bool newAvatars = config && config->ExperiementManager().LevelsEnemy() &&
                            GetLevelIndex(LevelList()) < kNewAvatarPositions;
    const std::vector<std::shared_ptr<platform::Sprite>>& avatars = newAvatars ? bossAvatarsNew : bossAvatars;
    if (avatars.empty()) {
        platform::log::warning("RUN GAME FROM  GAMEMANAGER FOR GET BOSS AVATARS");
        return nullptr;
    }
    return &avatars;
}

std::shared_ptr<platform::Sprite> AssetManager::AvatarAt(int chapter) const {
    const std::vector<std::shared_ptr<platform::Sprite>>* avatars = AvatarsFor();
    if (!avatars) return nullptr;
    // Wraps round the list, also for the negative chapters a level below 0 gives.
    const int count = static_cast<int>(avatars->size());
    return (*avatars)[static_cast<std::size_t>(((chapter % count) + count) % count)];
}

// Chapters: levels 1 to 5, then 7 levels each; divisions truncate toward zero.
std::shared_ptr<platform::Sprite> AssetManager::GetBossAvatar() const {
    const int profileLevel = ProfileLevel();
    return AvatarAt(profileLevel <= 5 ? 0 : (profileLevel - 6) / 7 + 1);
}

std::shared_ptr<platform::Sprite> AssetManager::GetOldBoss() const {
    const int profileLevel = ProfileLevel();
    return AvatarAt(profileLevel >= 0 ? (profileLevel - 6) / 7 : 0);
}

std::shared_ptr<platform::Sprite> AssetManager::GetNewBossAvatar() const {
    const int profileLevel = ProfileLevel();
    return AvatarAt((profileLevel - 6) / 7 + 1);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::AssetManager, "AssetManager") {
    type.field("grassRenderer", &Kivo::AssetManager::grassRenderer);
    type.field("walkable", &Kivo::AssetManager::walkable);
    type.field("side", &Kivo::AssetManager::side);
    type.field("quad", &Kivo::AssetManager::quad);
    type.field("skins", &Kivo::AssetManager::skins);
    type.field("bossAvatars", &Kivo::AssetManager::bossAvatars);
    type.field("bossAvatarsNew", &Kivo::AssetManager::bossAvatarsNew);
    type.field("testLevel", &Kivo::AssetManager::testLevel);
}
