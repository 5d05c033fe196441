// The preferences file as a fresh run reads it: the store's loader, the game's options read from it, and
// the file written back.
#include <cstddef>
#include <cstdint>

#include "core/Preference.h"
#include "platform/object/Object.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzWorld::get();
    platform::Files::writeAllText(platform::PrefStore::filePath(), fuzz::asText(data, size));
    platform::PrefStore::reset();
    platform::Object* holder = platform::Object::create("Preference");
    Kivo::Preference* options = holder->addComponent<Kivo::Preference>();
    options->SetSfxOn(!options->SfxOn());
    platform::destroy(holder);
    platform::PrefStore::setInt("OPTION_SFX", platform::PrefStore::getInt("OPTION_SFX", 1) ^ 1);
    (void)platform::PrefStore::getString("SINGLE_TAP");
    (void)platform::PrefStore::getFloat("OPTION_MUSIC");
    platform::PrefStore::save();
    fuzz::FuzzWorld::settle(1);
    return 0;
}
