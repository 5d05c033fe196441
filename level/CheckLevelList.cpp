/*
 * Compares two sources by bare name: it loads the templates from the folder into a set, then looks
 * up the last path part of each list entry. The result goes only to the log, and a missing level
 * does not stop the check.
 */
#include "level/CheckLevelList.h"

#include <set>
#include <string_view>

#include "core/AssetManager.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"

namespace Kivo {
namespace {

// List entries are resource paths; a template is named after its file.
std::string_view fileName(std::string_view path) {
    // "a/b/c" gives "c", and a path without a slash is returned whole.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void CheckLevelList::onStart() {
    // The transparent comparer lets contains take a string_view without building a string for each
    // lookup.
    std::set<std::string, std::less<>> names;
    for (const platform::Ref<Level>& level : platform::Resources::loadAll<Level>(LevelsPath))
        if (level) names.insert(level->object().name());
    for (const std::string& entry : AssetManager::LoadCsv(LevelList)) {
        if (names.contains(fileName(entry)))
            platform::log::info(entry + " ok");
        else
            platform::log::error("Level: " + entry + "not found at:" + LevelsPath);
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::CheckLevelList, "CheckLevelList") {
    type.field("LevelList", &Kivo::CheckLevelList::LevelList);
    type.field("LevelsPath", &Kivo::CheckLevelList::LevelsPath);
}

MEADOWRAID_TYPE(Kivo::RunTunning, "RunTunning") {
    type.field("animator", &Kivo::RunTunning::animator);
}
