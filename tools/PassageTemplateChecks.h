#pragma once
// The content checks of the captives, pads, doors and passages in the templates: what each one needs set
// for its code to run, and the captives' own rules. Errors and warnings go to the log; the result is the
// error count.

#include <filesystem>

namespace tools {

int checkPassageTemplates(const std::filesystem::path& assets);

}  // namespace tools
