#pragma once
// The checks validate-content runs over one content set beyond loading it: the game's rules for the
// game's assets, none for the engine's fixture content. Each program links one definition.

#include <vector>

#include "platform/assets/ContentValidator.h"

namespace tools {

std::vector<platform::ContentCheck> contentChecks();

}  // namespace tools
