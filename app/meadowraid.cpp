// The game's executable. Until the window back end exists every run is headless: frames of a fixed delta,
// so bot play is deterministic.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"

namespace {

// The content's first scene: it holds the boot component and is never unloaded.
constexpr const char* kFirstScene = "GameManager";
constexpr const char* kUsage =
    "usage: meadowraid [--headless] [--frames N] [--data-dir DIR] [--help]\n"
    "  --headless      run without a window\n"
    "  --frames N      stop after N frames and exit\n"
    "  --data-dir DIR  keep saves and preferences in DIR\n"
    "  --help          show this text\n";

struct Options {
    bool help = false;
    bool headless = false;
    int frames = -1;
    std::string dataDirectory;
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
        } else if (arg == "--data-dir") {
            auto text = value();
            if (!text) return std::nullopt;
            options.dataDirectory = std::string(*text);
        } else {
            std::fprintf(stderr, "meadowraid: unknown option '%s'\n", argv[i]);
            return std::nullopt;
        }
    }
    return options;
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

    platform::Engine engine;
    if (!options->dataDirectory.empty()) platform::Application::setDataDirectory(options->dataDirectory);
    if (!options->headless)
        platform::log::warning("meadowraid: this build has no window yet; running headless");

    platform::registerSceneFiles();
    if (!platform::SceneLoader::loadFirst(kFirstScene).isValid()) return 1;

    int frames = platform::HeadlessRunner::run(engine, options->frames);
    platform::log::info("meadowraid: stopped after " + std::to_string(frames) + " frames");
    return 0;
}
