// Checks content folders (each holding Resources/ and Scenes/) the way the game loads them and exits
// non-zero when anything is wrong. With no folder it checks the game's own assets/.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/ContentValidator.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#ifdef MEADOWRAID_LEVEL_CHECKS
#include "tools/FieldTemplateChecks.h"
#include "tools/LevelTemplateChecks.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> folders(argv + 1, argv + argc);
    if (folders.empty()) folders.emplace_back(MEADOWRAID_CONTENT_ROOT);
    if (folders.front() == "--help") {
        std::puts("usage: validate-content [ASSETS_FOLDER...]   (each holds Resources/ and Scenes/)");
        return 0;
    }
    platform::log::setEcho(true);
    platform::Engine engine;
    int errors = 0;
    for (const std::filesystem::path& folder : folders) {
        if (!std::filesystem::is_directory(folder)) {
            std::fprintf(stderr, "validate-content: %s is not a folder\n", folder.string().c_str());
            ++errors;
            continue;
        }
        platform::ContentReport report = platform::validateContent(folder);
#ifdef MEADOWRAID_LEVEL_CHECKS
        report.errors += tools::checkLevelTemplates(folder);
        report.errors += tools::checkFieldTemplates(folder);
#endif
        std::printf("validate-content: %s: %d files, %d errors\n", folder.string().c_str(), report.files,
                    report.errors);
        errors += report.errors;
    }
    engine.shutdown();
    return errors == 0 ? 0 : 1;
}
