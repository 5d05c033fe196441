// The save file as the game opens it at start: the Base64 envelope, the cipher, the padding and the
// record inside. An input starting with 'P' is taken as the plain record and sealed first, so the fuzzer
// reaches the record reader past the cipher; any other input is the file's bytes as they are.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Profile.h"
#include "core/Security.h"
#include "platform/json/Record.h"
#include "platform/object/Object.h"
#include "tests/fuzz/FuzzWorld.h"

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
