// Checks content folders (each holding Resources/, Scenes/ and Layers.json) the way the game loads them,
// each on a fresh engine as the game boots one, and exits non-zero when anything is wrong. With no folder
// it checks the game's own assets/.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/ContentValidator.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "tools/ContentChecks.h"

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> folders(argv + 1, argv + argc);
    if (folders.empty()) folders.emplace_back(MEADOWRAID_CONTENT_ROOT);
    if (folders.front() == "--help") {
        std::puts(
            "usage: validate-content [ASSETS_FOLDER...]   (each holds Resources/, Scenes/ and Layers.json)");
        return 0;
    }
    platform::log::setEcho(true);
    const std::vector<platform::ContentCheck> checks = tools::contentChecks();
    int errors = 0;
    for (const std::filesystem::path& folder : folders) {
        if (!std::filesystem::is_directory(folder)) {
            std::fprintf(stderr, "validate-content: %s is not a folder\n", folder.string().c_str());
            ++errors;
            continue;
        }
        platform::Engine engine;
        const platform::ContentReport report = platform::validateContent(folder, checks);
        engine.shutdown();
        std::printf("validate-content: %s: %d files, %d errors\n", folder.string().c_str(), report.files,
                    report.errors);
        errors += report.errors;
    }
    return errors == 0 ? 0 : 1;
}
