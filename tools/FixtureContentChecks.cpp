// The engine's fixture content under tests/data has no game rules: loading it cleanly is the check.
#include "tools/ContentChecks.h"

namespace tools {

std::vector<platform::ContentCheck> contentChecks() {
    return {};
}

}  // namespace tools
