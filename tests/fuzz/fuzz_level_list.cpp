// The level list as the game reads it at every level start, and the position of the profile's level in
// it. The first byte picks the profile's level, the rest is the list's text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CSVReader.h"
#include "platform/assets/Resources.h"
#include "tests/fuzz/FuzzWorld.h"

#ifndef MEADOWRAID_FUZZ_ENGINE_ONLY
#include "core/AssetManager.h"
#include "core/Profile.h"
#include "platform/object/Object.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzWorld::get();
    if (size == 0) return 0;
    fuzz::FuzzWorld::get().putResource("LevelsElementsList.csv", fuzz::asText(data + 1, size - 1));
#ifdef MEADOWRAID_FUZZ_ENGINE_ONLY
    // The text as the list's reader gets it, and every field it hands out.
    const platform::Ref<platform::TextAsset> list =
        platform::Resources::load<platform::TextAsset>("LevelsElementsList");
    if (!list) return 0;
    std::size_t fields = 0;
    Kivo::CSVReader::LoadFromString(list->text(), [&](int, const std::vector<std::string>& line) {
        for (const std::string& field : line) fields += field.size();
    });
    // Quotes and carriage returns are dropped, never added.
    if (fields > size - 1) __builtin_trap();
#else
    static Kivo::Profile& profile = *platform::Object::create("Profile")->addComponent<Kivo::Profile>();
    profile.SetLevel(static_cast<std::int8_t>(data[0]));
    const std::vector<std::string> levels = Kivo::AssetManager::LoadCsv("LevelsElementsList");
    const int index = Kivo::AssetManager::GetLevelIndex(levels);
    // A position is always one of the list's, or -1 for an empty list.
    if (index < -1 || index >= static_cast<int>(levels.size()) || (index == -1) != levels.empty())
        __builtin_trap();
#endif
    return 0;
}
