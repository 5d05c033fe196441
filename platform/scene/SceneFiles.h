#pragma once
// Scenes written as content: assets/Scenes/<Name>.scene.json holds {"roots": [...]}, object nodes in the
// template format (platform/assets/FORMAT.md); object paths in it start at a root's name. Each file is
// registered with the scene service under <Name> and read anew at every load, so every load gets fresh
// objects. A bad file loads as an empty scene after its error lines; a bad node is left out.

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class Object;

// "Scenes" beside the resource content root (by default MEADOWRAID_CONTENT_ROOT + "/Scenes").
std::filesystem::path defaultScenesFolder();
// The folder's own name ("Scenes"), which error lines put before a scene file's name.
std::string folderName(const std::filesystem::path& folder);

// Registers every "*.scene.json" directly in the folder with the running engine's scene service; returns
// how many. A missing folder registers none, with a warning.
int registerSceneFiles(const std::filesystem::path& folder = defaultScenesFolder());

// The file's root objects, detached and never live: what a load brings to life, and what the content
// validator checks (and then destroys). `displayName` names the file in error lines.
std::vector<Object*> buildSceneFile(const std::filesystem::path& file, const std::string& displayName);

}  // namespace platform
