#pragma once
// The content checks of the field's pieces that need the game's own classes: the level templates' carve
// poly-lines and lakes, and the walkable template the grass takes its walkable meshes from. Errors go to
// the log; the result is the error count.

#include <filesystem>

namespace tools {

int checkFieldTemplates(const std::filesystem::path& assets);

}  // namespace tools
