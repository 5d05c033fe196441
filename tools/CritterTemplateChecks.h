#pragma once
// The content checks of the critters, the kick props, the gas barrels, the guards' tints and the streak
// popup: what each one needs set for its code to run. Errors and warnings go to the log; the result is the
// error count.

#include <filesystem>

namespace tools {

int checkCritterTemplates(const std::filesystem::path& assets);

}  // namespace tools
