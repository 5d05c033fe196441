#pragma once
// The level list and the level templates it names, plus the editor-set references the play field and the
// screens take from the first scene (skins, boss avatars, grass and ground templates).
//
// The level list is the text resource "LevelsElementsList": comma-separated, a header line naming the
// columns, and on every later line the resource path of one level's template in the column "Level".
// Levels count from 1; past the end of the list they cycle over the entries from the 13th up to the
// next-to-last, so the last entry is played once; with 13 entries or fewer every later level plays the
// last entry.

#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"

namespace Kivo {

class AssetManager : public Singleton<AssetManager> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.AssetManager";

    // Loaded on first use.
    static const std::vector<std::string>& LevelList();
    // Reads the list resource anew (every level start does).
    static void ReloadLevelList();
    // The "Level" column of every line after the header. A missing resource, a header without "Level"
    // or a line too short to reach it is logged; such a line is skipped, and without the column or the
    // resource the list is empty.
    static std::vector<std::string> LoadCsv(std::string_view csvFile);
    // The list position of `level`: level - 1 within the list, the cycling rule past its end. A level
    // below 1 counts as 1. -1 for an empty list, which has no position to give.
    static int GetLevelIndex(const std::vector<std::string>& levels, int level);

    // The developer's level number.
    int testLevel = 34;

private:
    static inline std::vector<std::string> levelList;
    static inline bool levelListLoaded = false;
};

}  // namespace Kivo
