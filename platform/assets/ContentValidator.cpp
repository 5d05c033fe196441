/*
 * Checks content by running it through the loaders and counting the errors they log, so a file is
 * valid when loading it logs none. validateContent points Resources at the given folder and starts
 * capturing the log; layer settings load first, then resources and scenes, and the caller's checks
 * run last. Templates and scene objects are also walked for triggers that a NavAgent moves without
 * a rigid body, which is a warning and so stays out of the error count.
 */
#include "platform/assets/ContentValidator.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerSettings.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneFiles.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemplateExtension = ".tpl.json";

std::vector<fs::path> filesUnder(const fs::path& folder, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code overloads report through ec instead of throwing, so a missing folder simply
    // gives an empty list.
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
    // Directory order is unspecified; sorting keeps the log order the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// "Guard/Model/Zone": the names from the file's root down.
std::string objectPath(const Transform& t) {
    return t.parent() ? objectPath(*t.parent()) + "/" + t.object().name() : t.object().name();
}

// Whether `t`'s object or one above it carries a T, enabled or not (code may enable it later).
template <class T>
bool carriedAtOrAbove(const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent()) {
        if (at->object().getComponent<T>()) return true;
    }
    return false;
}

// Static pairs raise nothing, so a trigger the agent carries around meets only colliders with bodies.
void checkMovedTriggers(const Transform& t, const std::string& file) {
    const Object& object = t.object();
    for (int i = 0; i < object.componentCount(); ++i) {
        const auto* collider = dynamic_cast<const Collider*>(object.componentAt(i));
        if (!collider || !collider->isTrigger()) continue;
        // The body or agent may sit on a parent: a trigger on Guard/Zone with a NavAgent on Guard
        // is reported, unless Zone or Guard has a RigidBody.
        if (carriedAtOrAbove<RigidBody>(t) || !carriedAtOrAbove<NavAgent>(t)) continue;
        log::warning(file + ": " + objectPath(t) +
                     ": a trigger its NavAgent moves raises contacts only with colliders that have a rigid "
                     "body; give it a kinematic RigidBody");
        // The test above depends on the object, not the collider, so a second trigger here would
        // only repeat the line.
        break;
    }
    for (int i = 0; i < t.childCount(); ++i) checkMovedTriggers(*t.child(i), file);
}

int checkResources(const fs::path& root) {
    int checked = 0;
    for (const fs::path& file : filesUnder(root, true)) {
        const std::string relative = file.lexically_relative(root).generic_string();
        if (!detail::loadResourceFile(relative)) continue;
        ++checked;
        if (!relative.ends_with(kTemplateExtension)) continue;
        // Resources::load takes the path without the extension: "Enemies/Guard.tpl.json" is loaded
        // as "Enemies/Guard".
        const std::string path = relative.substr(0, relative.size() - kTemplateExtension.size());
        if (Ref<Object> tpl = Resources::load<Object>(path)) checkMovedTriggers(tpl->transform(), relative);
    }
    return checked;
}

int checkScenes(const fs::path& folder) {
    int checked = 0;
    // Not recursive, so only scenes directly in the folder are checked.
    for (const fs::path& file : filesUnder(folder, false)) {
        const std::string name = file.filename().string();
        if (!name.ends_with(".scene.json")) continue;
        const std::string displayName = folderName(folder) + "/" + name;
        for (Object* root : buildSceneFile(file, displayName)) {
            checkMovedTriggers(root->transform(), displayName);
            // The built roots are live objects, released here once checked.
            destroy(root);
        }
        ++checked;
    }
    return checked;
}

// Used only for the file count; the settings are loaded whether or not the file exists.
bool hasLayerFile(const fs::path& assets) {
    std::error_code ec;
    return fs::is_regular_file(assets / "Layers.json", ec);
}

}  // namespace

ContentReport validateContent(const fs::path& assets, std::span<const ContentCheck> checks) {
    const fs::path previousRoot = Resources::contentRoot();
    Resources::setContentRoot(assets / "Resources");
    // Must exist before the layer settings load below, or their errors would be missed.
    log::Capture capture;
    ContentReport report;
    const ContentSet set{assets, LayerSettings::load(assets / "Layers.json")};
    report.files = (hasLayerFile(assets) ? 1 : 0) + checkResources(assets / "Resources") +
                   checkScenes(assets / "Scenes");
    for (const ContentCheck& check : checks) check(set);
    // Read after the checks, so errors they log count too.
    report.errors = capture.count(LogSeverity::Error);
    Resources::setContentRoot(previousRoot);
    return report;
}

}  // namespace platform
