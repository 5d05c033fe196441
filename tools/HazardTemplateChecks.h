#pragma once
// The content checks of the drones, cannons, saucers, suicide runners and spear protectors in the
// templates: what each needs set for its code to run, where a cannon's shell and a runner's bomb must
// start, and what a saucer's beam must reach. Errors and warnings go to the log; the result is the error
// count.

#include <filesystem>

namespace tools {

int checkHazardTemplates(const std::filesystem::path& assets);

}  // namespace tools
