#pragma once
// The level list and the level templates it names, plus the editor-set references the play field and the
// screens take from the first scene (skins, grass and ground templates).
//
// The level list is the text resource "LevelsElementsList": comma-separated, a header line naming the
// columns, and on every later line the resource path of one level's template in the column "Level".
// Levels count from 1; past the end of the list they cycle over the entries from the 13th up to the
// next-to-last, so the last entry is played once; with 13 entries or fewer every later level plays the
// last entry.
//
// A level template is handed out as the Level on its root. The other references are held as plain
// templates and data assets, so this layer needs none of the field's or the screens' classes: the field
// takes `getComponent<GrassRenderer>()` of `GrassRenderer()`, the shop its skins as its own asset type.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/assets/DataAsset.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"

namespace Kivo {

class Level;

class AssetManager : public Singleton<AssetManager> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.AssetManager";

    // Loaded on first use.
    static const std::vector<std::string>& LevelList();
    // Reads the list resource anew (every level start does).
    static void ReloadLevelList();
    // The "Level" column of every line after the header. A missing resource, a header without "Level" or
    // a line too short to reach it is logged; such a line is skipped, and without the column or the
    // resource the list is empty.
    static std::vector<std::string> LoadCsv(std::string_view csvFile);
    // The list position of the profile's level: level - 1 within the list, the cycling rule past its end.
    // A level below 1 (a damaged save, a developer tool) counts as 1. -1 for an empty list, which has no
    // position to give.
    static int GetLevelIndex(const std::vector<std::string>& levels);

    // The level template of the profile's level's list entry, its path trimmed, after the log line
    // "Load Level: " + path. Null (with an error) for an empty list or a path that names no template or
    // a template without a Level on its root.
    Level* GetLevel();
    // Forgets the template GetLevel hands out, once the level is instantiated: the next load reads it
    // again, and a long session does not hold every level it ever played.
    void ForgetLevel();
    // Loads the level's template (kept as `level`) and tells whether its name says "bonus" or "Bonus".
    bool IsBonusLevel();
    // The picture of the level IsBonusLevel looked at last; none before the first look.
    std::shared_ptr<platform::Sprite> GetCapture() const;
    // The first chapter holds levels 1 to 5.
    static bool FirstChapter();
    // Developer: jumps the profile to `testLevel` and logs the list position it plays.
    void TestGetLevel();

    // The chapter boss of the profile's level: avatar 0 for levels 1 to 5 (the first chapter), then one
    // avatar per 7 levels (6 to 12 give 1, 13 to 19 give 2, ...), wrapping round the avatar list.
    std::shared_ptr<platform::Sprite> GetBossAvatar() const;
    // The previous chapter's boss, shown after a level raise.
    std::shared_ptr<platform::Sprite> GetOldBoss() const;
    // The next chapter's boss.
    std::shared_ptr<platform::Sprite> GetNewBossAvatar() const;
    const std::vector<std::shared_ptr<platform::Sprite>>& BossAvatars() const { return bossAvatars; }

    const std::vector<platform::Ref<platform::DataAsset>>& Skins() const { return skins; }
    platform::Object* GrassRenderer() const { return grassRenderer.get(); }
    platform::Object* Walkable() const { return walkable.get(); }
    platform::Object* Side() const { return side.get(); }
    const std::shared_ptr<platform::Mesh>& Quad() const { return quad; }

    // Editor-set.
    platform::Ref<platform::Object> grassRenderer;          // grass quadrant template
    platform::Ref<platform::Object> walkable;               // walkable ground template, with a mesh filter
    platform::Ref<platform::Object> side;                   // side piece along the finish line
    std::shared_ptr<platform::Mesh> quad;                   // given to carved grass blocks
    std::vector<platform::Ref<platform::DataAsset>> skins;  // skin assets, in catalogue order
    std::vector<std::shared_ptr<platform::Sprite>> bossAvatars;     // one per chapter boss
    std::vector<std::shared_ptr<platform::Sprite>> bossAvatarsNew;  // for the LevelsEnemy experiment only
    int testLevel = 34;                                             // the developer's level number

    // The template the last IsBonusLevel looked at.
    platform::Ref<Level> level;

private:
    // The trimmed list entry of the profile's level; none for an empty list.
    static std::optional<std::string> LevelPath();
    // The saved level to play; 0 when the profile is gone (teardown), which plays as level 1.
    static int ProfileLevel();
    // The avatar list in use; it warns and gives null when the list is empty (no first scene to set it).
    const std::vector<std::shared_ptr<platform::Sprite>>* AvatarsFor() const;
    std::shared_ptr<platform::Sprite> AvatarAt(int chapter) const;

    static inline std::vector<std::string> levelList;
    static inline bool levelListLoaded = false;
};

}  // namespace Kivo
