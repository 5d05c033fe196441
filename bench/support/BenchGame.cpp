/*
 * Boots the game on a throwaway content folder made mostly of links to the shipped one, and takes
 * it down again. The constructor points the process-wide data directory, preferences and content
 * root at that folder before the engine exists, so the boot reads the bench level. The destructor
 * goes the other way: engine first, then the content root, then the folder.
 */
#include "bench/support/BenchGame.h"

#include <unistd.h>

#include <fstream>

#include "platform/assets/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestClock.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"
#include "platform/storage/Files.h"

namespace fs = std::filesystem;

namespace {

// The shipped content (its Resources folder and the Scenes beside it), but with the bench level as the only
// one in the list. Returns the new Resources folder.
fs::path BenchContent(const fs::path& shipped, const fs::path& root, const std::string& level) {
    const fs::path resources = root / "Resources";
    fs::create_directories(resources / "Levels");
    fs::create_directory_symlink(shipped.parent_path() / "Scenes", root / "Scenes");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        const fs::path name = entry.path().filename();
        // These two are written anew below. A link named Levels would clash with the folder made
        // above, and writing through links would change the shipped content.
        if (name == "Levels" || name == "LevelsElementsList.csv") continue;
        if (entry.is_directory()) {
            fs::create_directory_symlink(entry.path(), resources / name);
        } else {
            fs::create_symlink(entry.path(), resources / name);
        }
    }
    // The row's Levels/Bench is the path of the template written next, without its .tpl.json
    // ending.
    std::ofstream(resources / "LevelsElementsList.csv") << "Level,Kind,Note\nLevels/Bench,normal,bench\n";
    std::ofstream(resources / "Levels" / "Bench.tpl.json") << level;
    return resources;
}

}  // namespace

BenchGame::BenchGame(std::string_view name, const std::string& level)
    : shipped(fs::path(platform::Resources::contentRoot()).lexically_normal()) {
    platform::log::setEcho(false);
    work = fs::temp_directory_path() /
           ("meadowraid-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "data");
    platform::Files::setDataDirectory(work / "data");
    platform::PrefStore::reset();
    platform::Resources::setContentRoot(BenchContent(shipped, work / "content", level));
    // Seeded before the engine starts, so draws made during the boot repeat from run to run as
    // well.
    platform::Random::seed(7);
    engine = std::make_unique<platform::Engine>();
    input = std::make_unique<platform::ScriptedInput>();
    platform::registerSceneFiles();
    platform::SceneLoader::loadFirst("GameManager");
    for (int i = 0; i < 600; ++i) platform::TestClock::step();
}

// Input and engine are reset by hand because members are destroyed after this body, when the
// folder would already be gone. Deleting the folder removes the links in it, not the shipped files
// they lead to.
BenchGame::~BenchGame() {
    input.reset();
    engine.reset();
    platform::Resources::setContentRoot(shipped);
    fs::remove_all(work);
}
