#pragma once
// What every fuzz target stands on: one engine for the whole process with an empty first scene, the log
// kept quiet, and a private data directory and content root, so a target writes the file under test where
// the game would read it.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestClock.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneLoader.h"
#include "platform/storage/Files.h"

namespace fuzz {

class FuzzWorld {
public:
    FuzzWorld() {
        platform::log::setEcho(false);
        root_ = std::filesystem::temp_directory_path() / ("meadowraid-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(dataDirectory());
        std::filesystem::create_directories(resources());
        platform::Files::setDataDirectory(dataDirectory());
        platform::PrefStore::reset();
        engine_ = std::make_unique<platform::Engine>();
        platform::SceneLoader::registerScene("FuzzFirst", {});
        platform::SceneLoader::loadFirst("FuzzFirst");
    }
    ~FuzzWorld() {
        engine_.reset();
        std::filesystem::remove_all(root_);
    }
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

    // Made on the first call and kept for the process: libFuzzer never says when it is done.
    static FuzzWorld& get() {
        static FuzzWorld* world = new FuzzWorld();
        return *world;
    }

    std::filesystem::path dataDirectory() const { return root_ / "data"; }
    std::filesystem::path resources() const { return root_ / "content" / "Resources"; }
    std::filesystem::path scenes() const { return root_ / "content" / "Scenes"; }

    // Writes `text` as `relative` inside the content root and points the engine at it anew, which forgets
    // whatever was loaded from the previous input.
    void putResource(const std::string& relative, std::string_view text) const {
        const std::filesystem::path file = resources() / relative;
        std::filesystem::create_directories(file.parent_path());
        platform::Files::writeAllText(file, text);
        platform::Resources::setContentRoot(resources());
    }

    // Runs the frames that finish deferred work (destroys, queued calls).
    static void settle(int frames = 2) {
        for (int i = 0; i < frames; ++i) platform::TestClock::step();
    }

private:
    std::filesystem::path root_;
    std::unique_ptr<platform::Engine> engine_;
};

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
