// The save file as the game opens it at start: the Base64 envelope, the cipher, the padding and the
// record inside. An input starting with 'P' is taken as the plain record and sealed first, so the fuzzer
// reaches the record reader past the cipher; any other input is the file's bytes as they are.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Security.h"
#include "platform/json/Record.h"
#include "tests/fuzz/FuzzWorld.h"

#ifdef MEADOWRAID_FUZZ_ENGINE_ONLY
namespace {

// The shapes the profile's record is made of: numbers, texts, lists of texts, of enumerations and of
// nested records.
enum class Kind { A = 0, B = 1, C = 3 };
struct Counter {
    std::string id;
    std::int32_t count = 0;
};
MEADOWRAID_RECORD(Counter, id, count)
struct Saved {
    std::int32_t nCoins = 0;
    std::int32_t level = 1;
    std::string firstTime;
    std::vector<std::string> skins;
    std::vector<Kind> availableSkills;
    std::vector<Counter> EventCount;
    float volume = 1.0f;
    bool vip = false;
};
MEADOWRAID_RECORD(Saved, nCoins, level, firstTime, skins, availableSkills, EventCount, volume, vip)

std::string passPhrase() {
    return "Fuzz2026";
}

void open(const std::string& file) {
    const auto plain = Kivo::Security::Decrypt(file, passPhrase());
    if (!plain || !platform::Json::accept(*plain)) return;
    if (const auto record = platform::fromJsonText<Saved>(*plain)) (void)platform::toJsonText(*record);
}

}  // namespace
#else
#include "core/Profile.h"
#include "platform/object/Object.h"

namespace {

std::string passPhrase() {
    return Kivo::Profile::PASSPHASE();
}

void open(const std::string& file) {
    static Kivo::Profile& profile = *platform::Object::create("Profile")->addComponent<Kivo::Profile>();
    platform::Files::writeAllText(Kivo::Profile::SavePath(), file);
    profile.Initialize();
    // What the game does next with a record it opened: write it back.
    if (profile.data) (void)platform::toJsonText(*profile.data);
}

}  // namespace
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzWorld::get();
    const std::string_view text = fuzz::asText(data, size);
    std::string file(text);
    if (text.starts_with('P')) {
        const auto sealed = Kivo::Security::Encrypt(text.substr(1), passPhrase());
        if (!sealed) return 0;
        file = *sealed;
    }
    open(file);
    return 0;
}
