#include "platform/assets/ContentValidator.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneFiles.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesUnder(const fs::path& folder, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    auto collect = [&](auto it) {
        for (decltype(it) end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec)) files.push_back(it->path());
        }
    };
    if (recursive) {
        collect(fs::recursive_directory_iterator(folder, ec));
    } else {
        collect(fs::directory_iterator(folder, ec));
    }
    std::sort(files.begin(), files.end());
    return files;
}

int checkResources(const fs::path& root) {
    int checked = 0;
    for (const fs::path& file : filesUnder(root, true)) {
        if (detail::loadResourceFile(file.lexically_relative(root).generic_string())) ++checked;
    }
    return checked;
}

int checkScenes(const fs::path& folder) {
    int checked = 0;
    for (const fs::path& file : filesUnder(folder, false)) {
        const std::string name = file.filename().string();
        if (!name.ends_with(".scene.json")) continue;
        for (Object* root : buildSceneFile(file, folderName(folder) + "/" + name)) destroy(root);
        ++checked;
    }
    return checked;
}

}  // namespace

ContentReport validateContent(const fs::path& assets) {
    const fs::path previousRoot = Resources::contentRoot();
    Resources::setContentRoot(assets / "Resources");
    log::Capture capture;
    ContentReport report;
    report.files = checkResources(assets / "Resources") + checkScenes(assets / "Scenes");
    report.errors = capture.count(LogSeverity::Error);
    Resources::setContentRoot(previousRoot);
    return report;
}

}  // namespace platform
