/*
 * Chooses the variant index that ABTest looks up and keeps it in the preference store between
 * runs. Construction loads or draws the index; NextTestIndex steps it, flushes it and has the
 * level list reloaded.
 */
#include "core/ExperimentManager.h"

#include "core/Analytics.h"
#include "core/AssetManager.h"
#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"
#include "platform/text/Text.h"

namespace Kivo {

std::string_view LeveListTypeName(LeveListType type) {
    switch (type) {
        case LeveListType::LevelsElements:
            return "LevelsElements";
    }
    return "LevelsElements";
}

ExperimentManager::ExperimentManager() {
    testIndex = LoadTestIndex(TestCount());
    SetupLevelList();
}

int ExperimentManager::LoadTestIndex(int range) {
    // The fallback of -1 lies below the range, so a missing key takes the same path as a stored
    // index the list no longer covers: a fresh draw.
    int index = platform::PrefStore::getInt(EXPERIMENT_NAME, -1);
    if (index < 0 || index >= range) {
        index = platform::Random::range(0, range);
        platform::PrefStore::setInt(EXPERIMENT_NAME, index);
    }
    // Null only while the game shuts down, when nothing is reported any more.
    if (Analytics* analytics = Analytics::Instance()) {
        analytics->LogEvent(platform::text::format("{0}_{1}", EXPERIMENT_NAME, index));
    }
    return index;
}

void ExperimentManager::NextTestIndex() {
    // Wraps at the end of the list: with two variants, 0 goes to 1 and 1 back to 0.
    testIndex = (testIndex + 1) % TestCount();
    platform::PrefStore::setInt(EXPERIMENT_NAME, testIndex);
    platform::PrefStore::save();
    SetupLevelList();
    AssetManager::ReloadLevelList();
}

void ExperimentManager::SetupLevelList() {
    levelListName = LeveListType::LevelsElements;
}

AB ExperimentManager::ABTest() const {
    return androidAbTests[static_cast<std::size_t>(testIndex)];
}

}  // namespace Kivo
