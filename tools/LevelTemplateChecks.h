#pragma once
// The content checks of the level list and the level templates that need the game's own classes: every
// listed level is a template with a field and a level on its root, laid out as the level's creation
// expects (the field's set-up before the level's counts, everything counted active, the leader on cut
// grass, one real boss at most and only on a chapter's last level, its finish template present). Errors
// and warnings go to the log; the result is the error count.

#include <filesystem>

namespace tools {

int checkLevelTemplates(const std::filesystem::path& assets);

}  // namespace tools
