#pragma once
// Set-up shared by the profile and save-file tests: the core fixture with the wall clock pinned, and the
// save file read and written as raw text.

#include <cstdlib>
#include <optional>
#include <string>

#include "core/Profile.h"
#include "core/Security.h"
#include "platform/storage/Files.h"
#include "platform/text/WallClock.h"
#include "tests/core/CoreTest.h"

namespace core_test {

// Sets an environment variable (or unsets it, for nothing) for as long as it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { previous_ ? ::setenv(name_, previous_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

class ProfileTest : public CoreTest {
protected:
    static constexpr platform::DateTime kCreated{2026, 3, 14, 9, 26, 53};

    // A profile made now, as at a new start: it reads the save file in its creation hook.
    static Kivo::Profile& startProfile() {
        return *platform::Object::create("Start")->addComponent<Kivo::Profile>();
    }
    static std::optional<std::string> saveText() { return platform::Files::readAllText(savePath()); }
    static std::optional<std::string> asideText() {
        return platform::Files::readAllText(savePath() + ".bad");
    }
    static void writeSave(const std::string& text) {
        ASSERT_TRUE(platform::Files::writeAllText(savePath(), text));
    }
    static void sealSave(const std::string& json) {
        writeSave(Kivo::Security::Encrypt(json, Kivo::Profile::PASSPHASE()).value());
    }
    // The record in the save file, as the next start would read it.
    static std::optional<Kivo::Profile::UserData> savedRecord() {
        const auto text = saveText();
        const auto plain = text ? Kivo::Security::Decrypt(*text, Kivo::Profile::PASSPHASE()) : std::nullopt;
        return plain ? platform::fromJsonText<Kivo::Profile::UserData>(*plain) : std::nullopt;
    }
    static std::string savePath() { return Kivo::Profile::SavePath(); }

    ScopedEnv buildPhrase{"MEADOWRAID_SAVE_PASSPHRASE", nullptr};
    platform::FakeWallClock clock{kCreated};
};

}  // namespace core_test
