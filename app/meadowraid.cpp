// The game's executable: the game in a window (an SDL2 window with OpenGL and SDL audio), or headless with
// --headless for bot play and CI, in frames of a fixed delta so that play is deterministic. --input plays a
// pointer script in either.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/KivoUtils.h"
#include "core/Popup.h"
#include "core/Scene.h"
#include "core/SceneManager.h"
#include "core/SceneNames.h"
#include "platform/assets/Resources.h"
#include "platform/backend/desktop/DesktopRunner.h"
#include "platform/backend/desktop/DesktopWindow.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/nav/Nav.h"
#include "platform/physics/LayerSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Search.h"
#include "platform/ui/Testing.h"

namespace {

// The content's first scene: it holds the boot component and is never unloaded.
constexpr const char* kFirstScene = "GameManager";
constexpr const char* kUsage =
    "usage: meadowraid [--headless] [--frames N] [--screenshot FILE] [--input FILE] [--seed N] "
    "[--data-dir DIR] [--content DIR] [--open SCREEN] [--scene NAME] [--help]\n"
    "  --headless         run without a window (no display needed)\n"
    "  --frames N         stop after N frames and exit\n"
    "  --screenshot FILE  with --frames: write the last frame to FILE as PNG\n"
    "  --input FILE       play the pointer from FILE, one command a line, each line one frame:\n"
    "                       press X Y | move X Y | release | back | wait N | click PATH | # comment\n"
    "                     X and Y are pixels of the 540x960 screen from its top left; click presses and\n"
    "                     releases at the centre of the interface object at PATH (Canvas/Panel/Button),\n"
    "                     waiting up to 10 s for it to take clicks (else the run ends with exit code 1).\n"
    "                     A bad line stops the run before it starts (exit code 2). Without --frames the\n"
    "                     run ends 60 frames (1 s) after the script's last line\n"
    "  --seed N           seed the game's randomness with N (headless runs use a fixed seed without it)\n"
    "  --data-dir DIR     keep saves and preferences in DIR\n"
    "  --open SCREEN      once the first level is up, put its screens away and open SCREEN (a scene\n"
    "                     name such as ChestRoom), as if the game had led there: for scenarios and shots\n"
    "  --content DIR      play the content in DIR (its Resources/ and Scenes/) instead of the game's\n"
    "  --scene NAME       start from the scene NAME instead of the game's first scene: a developer's\n"
    "                     scene such as DevQuadtree or DevTuning\n"
    "  --help             show this text\n";

// The exit codes of a run that cannot start: no window can be opened (no display, no OpenGL 3.3), a bad
// command line or a bad input script.
constexpr int kNoWindow = 2;
constexpr int kBadRequest = 2;
// A run whose script could not be played to its end.
constexpr int kScriptFailed = 1;
// Headless play is repeatable: the same script gives the same analytics file.
constexpr std::uint32_t kHeadlessSeed = 1;
// Frames played after the script's last line, so that what it started can finish.
constexpr int kFramesAfterScript = 60;

struct Options {
    bool help = false;
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    std::string dataDirectory;
    std::string content;
    std::string open;
    std::string scene = kFirstScene;
    std::string input;
    std::optional<std::uint32_t> seed;
};

std::optional<int> parseCount(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<std::uint32_t> parseSeed(std::string_view text) {
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Null on a bad command line, after saying what was wrong.
std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 < argc) return std::string_view(argv[++i]);
            std::fprintf(stderr, "meadowraid: %s needs a value\n", argv[i]);
            return std::nullopt;
        };
        if (arg == "--help") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            auto text = value();
            if (!text) return std::nullopt;
            auto count = parseCount(*text);
            if (!count) {
                std::fprintf(stderr, "meadowraid: --frames needs a whole number, not '%s'\n", argv[i]);
                return std::nullopt;
            }
            options.frames = *count;
        } else if (arg == "--screenshot") {
            auto text = value();
            if (!text) return std::nullopt;
            options.screenshot = std::string(*text);
        } else if (arg == "--input") {
            auto text = value();
            if (!text) return std::nullopt;
            options.input = std::string(*text);
        } else if (arg == "--seed") {
            auto text = value();
            if (!text) return std::nullopt;
            options.seed = parseSeed(*text);
            if (!options.seed) {
                std::fprintf(stderr,
                             "meadowraid: --seed needs a whole number from 0 to 4294967295, not '%s'\n",
                             argv[i]);
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            auto text = value();
            if (!text) return std::nullopt;
            options.dataDirectory = std::string(*text);
        } else if (arg == "--open") {
            auto text = value();
            if (!text) return std::nullopt;
            if (Kivo::SceneNames::GetSceneID(*text) == Kivo::SceneID::END) {
                std::fprintf(stderr, "meadowraid: --open needs a screen's scene name, not '%s'\n",
                             std::string(*text).c_str());
                return std::nullopt;
            }
            options.open = std::string(*text);
        } else if (arg == "--scene") {
            auto text = value();
            if (!text) return std::nullopt;
            options.scene = std::string(*text);
        } else if (arg == "--content") {
            auto text = value();
            if (!text) return std::nullopt;
            options.content = std::string(*text);
        } else {
            std::fprintf(stderr, "meadowraid: unknown option '%s'\n", argv[i]);
            return std::nullopt;
        }
    }
    if (!options.screenshot.empty() && options.frames < 0) {
        std::fputs("meadowraid: --screenshot needs --frames, to know which frame to write\n", stderr);
        return std::nullopt;
    }
    if (!options.screenshot.empty() && options.headless) {
        std::fputs("meadowraid: --screenshot writes what the window shows; it cannot go with --headless\n",
                   stderr);
        return std::nullopt;
    }
    return options;
}

// Boots the first scene, from the game's content or from --content, once the content's layers are set.
bool loadFirstScene(const Options& options) {
    if (options.content.empty()) {
        platform::registerSceneFiles();
    } else {
        const std::filesystem::path root(options.content);
        platform::Resources::setContentRoot(root / "Resources");
        platform::registerSceneFiles(root / "Scenes");
    }
    platform::LayerSettings::load(platform::LayerSettings::defaultFile());
    return platform::SceneLoader::loadFirst(options.scene).isValid();
}

// Seeds the game's random draws: with --seed, or with a fixed seed in a headless run.
void seedRandomness(const Options& options) {
    std::optional<std::uint32_t> seed = options.seed;
    if (!seed && options.headless) seed = kHeadlessSeed;
    if (!seed) return;
    platform::Random::seed(*seed);
    Kivo::KivoUtils::rng = platform::Rng(*seed);
}

// "Gameplay, Home": the navigator's screens on show, scenes first, then popups, each bottom to top.
std::string screensShown() {
    auto* navigator = platform::findFirst<Kivo::SceneManager>();
    std::string names;
    auto add = [&names](const platform::Object& screen) {
        names += (names.empty() ? "" : ", ") + screen.name();
    };
    if (navigator) {
        for (const auto& scene : navigator->VisibleScenes())
            if (auto* shown = scene.get()) add(shown->object());
        for (const auto& popup : navigator->VisiblePopups())
            if (auto* shown = popup.get()) add(shown->object());
    }
    return names.empty() ? "none" : names;
}

// A log line whenever the screens on show change, so that a run's log says where it ended.
void reportScreensShown(platform::Engine& engine) {
    engine.addSystem(platform::FramePhase::EndOfFrame, "screens shown", [last = std::string()]() mutable {
        std::string shown = screensShown();
        if (shown == last) return;
        last = shown;
        platform::log::info("meadowraid: screens shown: " + shown);
    });
}

// --open: once the navigator has shown the first level and is idle, the shown screens are put away and
// the asked one opens, once.
void openScreenLater(platform::Engine& engine, const std::string& screen) {
    if (screen.empty()) return;
    engine.addSystem(platform::FramePhase::EndOfFrame, "open screen", [screen, done = false]() mutable {
        auto* navigator = platform::findFirst<Kivo::SceneManager>();
        if (done || !navigator || navigator->CurrentAction() || navigator->QueuedActions() > 0) return;
        if (navigator->VisibleScenes().empty()) return;
        done = true;
        navigator->CloseScenes();
        navigator->OpenScene(Kivo::SceneNames::GetSceneID(screen));
    });
}

// The script of --input, fed to the pointer frame by frame. A click that never became possible ends the
// run with an error.
class ScriptedPlay {
public:
    ScriptedPlay(const platform::InputScript& script, const Options& options) {
        script.schedule(input_, platform::ui::testing::clickablePoint, [this](const std::string& message) {
            platform::log::error(message);
            failed_ = true;
            platform::Application::quit();
        });
        // The frame being scripted is already the first after the script.
        if (options.frames < 0)
            input_.nextFrame(kFramesAfterScript - 1).call([] { platform::Application::quit(); });
    }

    bool failed() const { return failed_; }

private:
    platform::ScriptedInput input_;
    bool failed_ = false;
};

// Runs the game with the engine's own runner (headless or in the window), the script playing along.
template <class Run>
int play(platform::Engine& engine, const Options& options, const std::optional<platform::InputScript>& script,
         Run run) {
    seedRandomness(options);
    reportScreensShown(engine);
    openScreenLater(engine, options.open);
    std::optional<ScriptedPlay> scripted;
    if (script) scripted.emplace(*script, options);
    if (!loadFirstScene(options)) return 1;
    int frames = run();
    platform::log::info("meadowraid: stopped after " + std::to_string(frames) + " frames");
    return scripted && scripted->failed() ? kScriptFailed : 0;
}

int runHeadless(platform::Engine& engine, const Options& options,
                const std::optional<platform::InputScript>& script) {
    // The window's size, so that a script's pixels and the interface's layout are the same in both.
    platform::Display::setSize(platform::InputScript::kScreenWidth, platform::InputScript::kScreenHeight);
    // Cut grass becomes walkable in the frame after the cut on any machine, so a script plays the same.
    platform::Nav::setBuildsLandInNextStep(true);
    return play(engine, options, script,
                [&] { return platform::HeadlessRunner::run(engine, options.frames); });
}

int runInWindow(platform::Engine& engine, platform::desktop::DesktopWindow& window, const Options& options,
                const std::optional<platform::InputScript>& script) {
    platform::log::info("meadowraid: drawing with " + window.renderer());
    platform::desktop::installDesktopBackends(window);
    platform::desktop::DesktopRunOptions run;
    run.maxFrames = options.frames;
    run.screenshot = options.screenshot;
    return play(engine, options, script,
                [&] { return platform::desktop::DesktopRunner::run(engine, window, run); });
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return kBadRequest;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // A bad script is refused before any window opens or any frame runs.
    std::optional<platform::InputScript> script;
    if (!options->input.empty()) {
        platform::InputScriptRead read = platform::InputScript::readFile(options->input);
        if (!read.script) {
            std::fprintf(stderr, "%s\n", read.error.c_str());
            return kBadRequest;
        }
        script = std::move(read.script);
    }

    // The window goes after the engine, whose renderer needs the window's GL context to the end.
    std::unique_ptr<platform::desktop::DesktopWindow> window;
    if (!options->headless) {
        auto opened = platform::desktop::DesktopWindow::open({});
        if (!opened.window) {
            std::fprintf(stderr, "meadowraid: %s\n", opened.message.c_str());
            return kNoWindow;
        }
        window = std::move(opened.window);
    }

    platform::Engine engine;
    if (!options->dataDirectory.empty()) platform::Application::setDataDirectory(options->dataDirectory);
    return window ? runInWindow(engine, *window, *options, script) : runHeadless(engine, *options, script);
}
