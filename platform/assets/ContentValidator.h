#pragma once
// The content check the build runs over all content: every resource file of a known kind under
// <assets>/Resources is loaded and every scene under <assets>/Scenes is built (then thrown away), with the
// same error lines a run would give. Needs a running engine.

#include <filesystem>

namespace platform {

struct ContentReport {
    int files = 0;   // files checked
    int errors = 0;  // error lines while checking them
};

ContentReport validateContent(const std::filesystem::path& assets);

}  // namespace platform
