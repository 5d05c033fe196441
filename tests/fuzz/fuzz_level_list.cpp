// The level list as the game reads it at every level start, and the position of the profile's level in
// it. The first byte picks the profile's level, the rest is the list's text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/AssetManager.h"
#include "core/Profile.h"
#include "platform/object/Object.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzWorld::get();
    if (size == 0) return 0;
    fuzz::FuzzWorld::get().putResource("LevelsElementsList.csv", fuzz::asText(data + 1, size - 1));
    static Kivo::Profile& profile = *platform::Object::create("Profile")->addComponent<Kivo::Profile>();
    profile.SetLevel(static_cast<std::int8_t>(data[0]));
    const std::vector<std::string> levels = Kivo::AssetManager::LoadCsv("LevelsElementsList");
    const int index = Kivo::AssetManager::GetLevelIndex(levels);
    // A position is always one of the list's, or -1 for an empty list.
    if (index < -1 || index >= static_cast<int>(levels.size()) || (index == -1) != levels.empty())
        __builtin_trap();
    return 0;
}
