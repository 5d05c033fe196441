// The long soak: one process boots the game headless on the manual clock and plays level after level, the
// list cycling past its end as a long-time player's does. Each load: one tap starts the level, a drag held
// straight up walks the squad forward until the level is won or lost or kFramesPerLoad frames pass; then
// the gameplay screen's developer restart moves the profile to the next level and reloads the screen.
//
// It passes when no error line was logged (but those the game logs at that level by design) and the
// resident memory after the last load is within kGrowthAllowed of that after load kBaselineLoad; the
// sanitizers, when built in, report by themselves. Entries of the level list whose template is not in the
// content are played all the same (the game logs that it cannot find them, and what follows from it); the
// run then ends with kPending, for the test to show as skipped, as long as nothing else failed.
//
//     meadowraid_soak [--loads N] [--content DIR] [--list FILE]
//
// --content plays another content folder (its Resources/ and Scenes/); --list replaces the content's
// level list with FILE (existing-levels.csv here is a list of the same length as the game's that names
// only levels built so far, so the cycle past its end plays real levels too).
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AssetManager.h"
#include "core/Profile.h"
#include "core/SceneID.h"
#include "core/SceneManager.h"
#include "level/Gameplay.h"
#include "level/GameplayScene.h"
#include "level/Level.h"
#include "level/LoseState.h"
#include "level/WinState.h"
#include "platform/assets/Resources.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestClock.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/nav/Nav.h"
#include "platform/physics/LayerSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLoads = 100;
constexpr int kFramesPerLoad = 1200;
constexpr int kBaselineLoad = 10;
constexpr double kGrowthAllowed = 0.10;
// Frames a reload may take before the level stands ready for its first tap.
constexpr int kFramesToReady = 900;
constexpr int kFramesBeforeTap = 60;
constexpr int kPending = 77;
// Lines the game logs at error level by design in a headless run without Java: the A/B variant at every
// load of the gameplay screen, and the silent publisher's SDK once.
constexpr std::string_view kExpectedErrors[] = {" AB Test: ", "the publisher SDK cannot be reached"};
// The same seed as the game's headless runs, so a failing load plays the same again.
constexpr std::uint32_t kSeed = 1;

struct Options {
    int loads = kLoads;
    fs::path content;
    fs::path list;
};

// A folder that is removed with everything in it when it goes.
class WorkFolder {
public:
    WorkFolder() : path_(fs::temp_directory_path() / ("meadowraid-soak-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        const std::string_view value = argv[i + 1];
        if (arg == "--loads") {
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.loads);
            if (error != std::errc() || end != value.data() + value.size() || options.loads <= kBaselineLoad)
                return std::nullopt;
        } else if (arg == "--content") {
            options.content = value;
        } else if (arg == "--list") {
            options.list = value;
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0) return std::nullopt;
    if (!options.list.empty() && !fs::is_regular_file(options.list)) return std::nullopt;
    if (!options.content.empty() && !fs::is_directory(options.content / "Resources")) return std::nullopt;
    return options;
}

// The content's Resources folder, linked file by file into `work` with the level list replaced by `list`.
fs::path WithList(const fs::path& resources, const fs::path& list, const fs::path& work) {
    const fs::path root = work / "content";
    fs::create_directories(root / "Resources");
    fs::create_directory_symlink(fs::absolute(resources.parent_path() / "Scenes"), root / "Scenes");
    for (const fs::directory_entry& entry : fs::directory_iterator(resources)) {
        if (entry.path().filename() == "LevelsElementsList.csv") continue;
        fs::create_symlink(fs::absolute(entry.path()), root / "Resources" / entry.path().filename());
    }
    fs::copy_file(list, root / "Resources" / "LevelsElementsList.csv");
    return root;
}

// The content the game plays, set up as the game's own --content does.
void UseContent(const Options& options, const fs::path& work) {
    fs::path root = options.content;
    if (!options.list.empty()) {
        const fs::path resources =
            root.empty() ? fs::path(platform::Resources::contentRoot()) : root / "Resources";
        root = WithList(resources, options.list, work);
    }
    if (root.empty()) {
        platform::registerSceneFiles();
    } else {
        platform::Resources::setContentRoot(root / "Resources");
        platform::registerSceneFiles(root / "Scenes");
    }
    platform::LayerSettings::load(platform::LayerSettings::defaultFile());
}

// The list's entries that name no template in the content.
std::vector<std::string> MissingLevels() {
    std::vector<std::string> missing;
    const fs::path resources(platform::Resources::contentRoot());
    for (const std::string& entry : Kivo::AssetManager::LoadCsv("LevelsElementsList"))
        if (!fs::exists(resources / (entry + ".tpl.json"))) missing.push_back(entry);
    return missing;
}

std::size_t ResidentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long size = 0;
    unsigned long resident = 0;
    const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

bool NavigatorIdle() {
    const Kivo::SceneManager* navigator = Kivo::SceneManager::Instance();
    return navigator && !navigator->CurrentAction() && navigator->QueuedActions() == 0;
}

bool HomeShown() {
    const Kivo::SceneManager* navigator = Kivo::SceneManager::Instance();
    if (!navigator) return false;
    const auto& scenes = navigator->VisibleScenes();
    return std::any_of(scenes.begin(), scenes.end(),
                       [](const auto& scene) { return scene && scene->id == Kivo::SceneID::Home; });
}

// The level is loaded and the home overlay over it is up, waiting for the tap that starts the level.
bool LevelReady() {
    const Kivo::Gameplay* gameplay = Kivo::Gameplay::Instance.get();
    return gameplay && gameplay->Level() && !gameplay->Started() && NavigatorIdle() && HomeShown() &&
           Kivo::GameplayScene::Instance.get();
}

bool Won() {
    const Kivo::Gameplay* gameplay = Kivo::Gameplay::Instance.get();
    return gameplay && dynamic_cast<const Kivo::WinState*>(gameplay->CurrentState());
}

bool LevelEnded() {
    const Kivo::Gameplay* gameplay = Kivo::Gameplay::Instance.get();
    if (!gameplay) return false;
    const Kivo::GameState* state = gameplay->CurrentState();
    return dynamic_cast<const Kivo::WinState*>(state) || dynamic_cast<const Kivo::LoseState*>(state);
}

// Steps frames until `done` holds, `frames` at most; returns the frames stepped.
template <class Done>
int StepUntil(Done done, int frames) {
    int stepped = 0;
    while (stepped < frames && !done()) {
        platform::TestClock::step();
        ++stepped;
    }
    return stepped;
}

// A point of the script's 540x960 screen, from its top left, as the pointer gets it.
platform::Vec2 ScreenPoint(float x, float y) {
    return {x + 0.5f, static_cast<float>(platform::InputScript::kScreenHeight) - y - 0.5f};
}

// The tap that starts the level, then a drag up the screen, held until released.
void ScriptForwardDrag(platform::ScriptedInput& input) {
    input.press(ScreenPoint(270, 700)).nextFrame().release().nextFrame(30);
    input.press(ScreenPoint(270, 700)).nextFrame();
    for (float y = 650; y >= 500; y -= 50) input.moveTo(ScreenPoint(270, y)).nextFrame();
}

class Soak {
public:
    explicit Soak(const Options& options) : options_(options) {}

    int run() {
        WorkFolder work;
        fs::create_directories(work.path() / "data");
        platform::Application::setDataDirectory((work.path() / "data").string());
        platform::Random::seed(kSeed);
        platform::Display::setSize(platform::InputScript::kScreenWidth, platform::InputScript::kScreenHeight);
        platform::Nav::setBuildsLandInNextStep(true);
        UseContent(options_, work.path());
        missing_ = MissingLevels();
        for (const std::string& level : missing_)
            std::printf("soak: the list names no template '%s'\n", level.c_str());

        platform::SceneLoader::loadFirst("GameManager");
        for (int load = 1; load <= options_.loads; ++load) playLoad(load);
        return verdict();
    }

private:
    void playLoad(int load) {
        const int level = Level();
        const bool missing = std::find(missing_.begin(), missing_.end(), CurrentEntry()) != missing_.end();
        const int waited = StepUntil(LevelReady, kFramesToReady);
        std::string outcome = "never ready";
        int played = 0;
        if (LevelReady()) {
            // A second's look at the screen, as a player takes: taps while the overlay settles in do not
            // steer the squad.
            for (int i = 0; i < kFramesBeforeTap; ++i) platform::TestClock::step();
            ScriptForwardDrag(input_);
            played = StepUntil(LevelEnded, kFramesPerLoad);
            outcome = !LevelEnded() ? "out of frames" : Won() ? "won" : "lost";
            input_.clear();
            input_.release().nextFrame();
            platform::TestClock::step();
        }
        // Free heap pages go back to the system before the reading, so it shows what the game holds rather
        // than what the allocator keeps for later.
        malloc_trim(0);
        if (load == kBaselineLoad) baseline_ = ResidentBytes();
        last_ = ResidentBytes();
        std::printf("soak: load %d, level %d: %s after %d frames (%d to get ready), rss %zu MB\n", load,
                    level, outcome.c_str(), played, waited, last_ >> 20);
        takeErrors(load, missing);
        nextLevel(load + 1);
    }

    static int Level() {
        const Kivo::Profile* profile = Kivo::Profile::Instance();
        return profile ? profile->Level() : 0;
    }

    // The developer restart: the profile's level moves to `level`, and the gameplay screen reloads.
    static void nextLevel(int level) {
        Kivo::GameplayScene* screen = Kivo::GameplayScene::Instance.get();
        if (!screen) return;
        screen->Restart(level - Level());
        // The reload replaces the screen, so the old level is gone before the next one is awaited.
        StepUntil([] { return NavigatorIdle(); }, kFramesToReady);
    }

    // The list's entry the profile's level plays.
    static std::string CurrentEntry() {
        const std::vector<std::string>& levels = Kivo::AssetManager::LevelList();
        const int index = Kivo::AssetManager::GetLevelIndex(levels);
        return index < 0 ? std::string() : levels[static_cast<std::size_t>(index)];
    }

    // Error lines of the load; a load of a missing template only counts them apart, as what follows from it.
    void takeErrors(int load, bool missingLevel) {
        for (const platform::LogEntry& entry : log_.entries()) {
            if (entry.severity != platform::LogSeverity::Error &&
                entry.severity != platform::LogSeverity::Exception)
                continue;
            if (Expected(entry.text)) continue;
            if (missingLevel) {
                ++missingLines_;
                continue;
            }
            ++errors_;
            std::printf("soak: load %d logged an error: %s\n", load, entry.text.c_str());
        }
        log_.clear();
    }

    static bool Expected(const std::string& text) {
        return std::any_of(std::begin(kExpectedErrors), std::end(kExpectedErrors),
                           [&text](std::string_view part) { return text.find(part) != std::string::npos; });
    }

    int verdict() const {
        const double growth =
            baseline_ ? static_cast<double>(last_) / static_cast<double>(baseline_) - 1.0 : 0.0;
        std::printf(
            "soak: %d loads, %d error lines; rss after load %d: %zu MB, after load %d: %zu MB (%+.1f %%)\n",
            options_.loads, errors_, kBaselineLoad, baseline_ >> 20, options_.loads, last_ >> 20,
            growth * 100.0);
        bool failed = errors_ > 0;
        if (growth > kGrowthAllowed) {
            std::printf("soak: FAILED: the resident memory grew by more than %.0f %%\n",
                        kGrowthAllowed * 100.0);
            failed = true;
        }
        if (failed) return 1;
        if (!missing_.empty()) {
            std::printf(
                "soak: pending: %zu entries of the level list have no template yet (%d error lines about "
                "them)\n",
                missing_.size(), missingLines_);
            return kPending;
        }
        return 0;
    }

    Options options_;
    platform::log::Capture log_;
    std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>();
    platform::ScriptedInput input_;
    std::vector<std::string> missing_;
    int errors_ = 0;
    int missingLines_ = 0;
    std::size_t baseline_ = 0;
    std::size_t last_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fputs(
            "usage: meadowraid_soak [--loads N (more than 10)] [--content DIR (with Resources/)] "
            "[--list FILE (a level list)]\n",
            stderr);
        return 2;
    }
    // The publisher's SDK stays silent without a JVM, as on a machine without Java; a JVM would also trip
    // the sanitizers.
    ::setenv("MEADOWRAID_LIBJVM", "/nonexistent/libjvm.so", 0);
    platform::log::setEcho(false);
    return Soak(*options).run();
}
