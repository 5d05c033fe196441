// The game's executable: the game in a window (an SDL2 window with OpenGL and SDL audio), or headless with
// --headless for bot play and CI, in frames of a fixed delta so that play is deterministic.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/Resources.h"
#include "platform/backend/desktop/DesktopRunner.h"
#include "platform/backend/desktop/DesktopWindow.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/log/Log.h"
#include "platform/physics/LayerSettings.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"

namespace {

// The content's first scene: it holds the boot component and is never unloaded.
constexpr const char* kFirstScene = "GameManager";
constexpr const char* kUsage =
    "usage: meadowraid [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--content DIR] "
    "[--help]\n"
    "  --headless         run without a window (no display needed)\n"
    "  --frames N         stop after N frames and exit\n"
    "  --screenshot FILE  with --frames: write the last frame to FILE as PNG\n"
    "  --data-dir DIR     keep saves and preferences in DIR\n"
    "  --content DIR      play the content in DIR (its Resources/ and Scenes/) instead of the game's\n"
    "  --help             show this text\n";

// The exit code when no window can be opened (no display, no OpenGL 3.3).
constexpr int kNoWindow = 2;

struct Options {
    bool help = false;
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    std::string dataDirectory;
    std::string content;
};

std::optional<int> parseCount(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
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
        } else if (arg == "--data-dir") {
            auto text = value();
            if (!text) return std::nullopt;
            options.dataDirectory = std::string(*text);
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
        std::fputs("meadowraid: --screenshot writes what the window shows; it cannot go with --headless\n", stderr);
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
    return platform::SceneLoader::loadFirst(kFirstScene).isValid();
}

int runHeadless(platform::Engine& engine, const Options& options) {
    if (!loadFirstScene(options)) return 1;
    int frames = platform::HeadlessRunner::run(engine, options.frames);
    platform::log::info("meadowraid: stopped after " + std::to_string(frames) + " frames");
    return 0;
}

int runInWindow(platform::Engine& engine, platform::desktop::DesktopWindow& window, const Options& options) {
    platform::log::info("meadowraid: drawing with " + window.renderer());
    platform::desktop::installDesktopBackends(window);
    if (!loadFirstScene(options)) return 1;
    platform::desktop::DesktopRunOptions run;
    run.maxFrames = options.frames;
    run.screenshot = options.screenshot;
    int frames = platform::desktop::DesktopRunner::run(engine, window, run);
    platform::log::info("meadowraid: stopped after " + std::to_string(frames) + " frames");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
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
    return window ? runInWindow(engine, *window, *options) : runHeadless(engine, *options);
}
