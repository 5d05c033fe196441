#pragma once
// Shared set-up of the core services' tests: a fresh engine per test whose preferences live in a
// temporary data directory, a seeded random stream, and captures of the log and of the analytics events.

#include <gtest/gtest.h>

#include "platform/analytics/AnalyticsSink.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"
#include "platform/storage/Files.h"
#include "tests/platform/storage/TempDirectory.h"
#include "tests/support/TestWorld.h"

namespace core_test {

// Points the preference store at a directory for as long as it lives; the engine, declared after it,
// writes the store there one last time when it shuts down.
class PrefsIn {
public:
    explicit PrefsIn(const TempDirectory& directory) {
        platform::Files::setDataDirectory(directory.path());
        platform::PrefStore::reset();
    }
    ~PrefsIn() {
        platform::PrefStore::reset();
        platform::Files::setDataDirectory({});
    }
    PrefsIn(const PrefsIn&) = delete;
    PrefsIn& operator=(const PrefsIn&) = delete;
};

class CoreTest : public testing::Test {
protected:
    CoreTest() { platform::Random::seed(20240601); }

    TempDirectory dataDirectory;
    PrefsIn prefs{dataDirectory};
    platform::log::Capture log;
    platform::AnalyticsSink::Capture analytics;
    platform::test::TestWorld world;
};

}  // namespace core_test
