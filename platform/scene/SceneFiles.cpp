/*
 * Finds scene files in a folder and registers a builder for each, which parses its file whenever
 * that scene is built. Registration looks only at file names, so a malformed file is reported at
 * load time. buildSceneFile() returns roots that belong to no scene yet, and buildInto() then
 * moves them into the one being built.
 */
#include "platform/scene/SceneFiles.h"

#include <algorithm>
#include <system_error>

#include "platform/assets/Loaders.h"
#include "platform/assets/ObjectTree.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/scene/SceneLoader.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSceneExtension = ".scene.json";

// The builder runs while the scene is being built (not yet live), so its roots join it without hooks;
// the scene service brings them to life together.
void buildInto(SceneRef scene, const fs::path& file, const std::string& displayName) {
    detail::World* world = detail::World::current();
    // The SceneRef is resolved to its data first; if there is no such scene, the file is not read
    // and no objects are made.
    detail::SceneData* target = world ? world->scene(scene.id()) : nullptr;
    if (!target) return;
    for (Object* root : buildSceneFile(file, displayName)) world->moveRootToScene(*root, target);
}

}  // namespace

std::string folderName(const fs::path& folder) {
    // A path ending in a separator has an empty filename: "assets/Scenes/" is first cut to
    // "assets/Scenes", which gives "Scenes".
    return (folder.has_filename() ? folder : folder.parent_path()).filename().string();
}

fs::path defaultScenesFolder() {
    fs::path resources = Resources::contentRoot();
    if (!resources.has_filename()) resources = resources.parent_path();  // a trailing '/'
    return resources.parent_path() / "Scenes";
}

int registerSceneFiles(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The strict size test skips a file called just ".scene.json", whose scene name would be
        // empty.
        if (it->is_regular_file(ec) && name.size() > kSceneExtension.size() &&
            name.ends_with(kSceneExtension)) {
            files.push_back(it->path());
        }
    }
    // Files found before the listing failed are still registered and counted.
    if (ec) log::warning("registerSceneFiles: cannot list " + folder.string() + ": " + ec.message());
    // Directory iteration has no specified order; sorting makes the registration order repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string fileName = file.filename().string();
        // "Level1.scene.json" has 17 characters and the extension 11, which leaves "Level1".
        const std::string sceneName = fileName.substr(0, fileName.size() - kSceneExtension.size());
        const std::string displayName = folderName(folder) + "/" + fileName;
        // Captures copies, because the builder runs long after this loop has ended.
        SceneLoader::registerScene(
            sceneName, [file, displayName](SceneRef scene) { buildInto(scene, file, displayName); });
    }
    return static_cast<int>(files.size());
}

std::vector<Object*> buildSceneFile(const fs::path& file, const std::string& displayName) {
    ContentReader reader(displayName);
    std::optional<Json> json = detail::readContentJson(file, reader);
    if (!json) return {};
    if (!json->is_object()) {
        reader.fail("expected an object with \"roots\", got " + std::string(jsonTypeName(*json)));
        return {};
    }
    checkKeys(*json, {"roots"}, reader);
    auto step = reader.at("roots");
    const Json* roots = json->contains("roots") ? &(*json)["roots"] : nullptr;
    // A missing key and a value that is not a list are reported alike; an empty list is valid and
    // gives no roots.
    if (!roots || !roots->is_array()) {
        reader.fail("expected a list of root objects");
        return {};
    }
    detail::ObjectTreeBuilder builder(reader, detail::ObjectTreeBuilder::Paths::FromRootName);
    for (std::size_t i = 0; i < roots->size(); ++i) {
        auto element = reader.at(i);
        builder.addRoot((*roots)[i], nullptr);
    }
    // Runs after the last root is added, so the roots an object path can start from are all there
    // by then.
    builder.readFields();
    return builder.roots();
}

}  // namespace platform
