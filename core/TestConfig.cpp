/*
 * Both functions go straight to the preference store under one key, with no copy held here.
 */
#include "core/TestConfig.h"

#include "platform/prefs/PrefStore.h"

namespace Kivo {

std::string TestConfig::TestLevelName() {
    return platform::PrefStore::getString(kPrefKey, "");
}

void TestConfig::SetTestLevelName(std::string_view name) {
    platform::PrefStore::setString(kPrefKey, name);
}

}  // namespace Kivo
