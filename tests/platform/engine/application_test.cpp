/*
 * Checks what the application facade reports about its surroundings: the system language, whether
 * the internet is reachable, and where the shipped assets lie. On the desktop the language comes
 * from environment variables, unless a FakeSystemState is alive, which then answers in place of
 * the device and counts the questions. Both the environment and the content root belong to the
 * whole process, so the tests save them before a change and put them back afterwards.
 */
#include "platform/engine/Application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/engine/FakeSystemState.h"
#include "platform/storage/Files.h"
#include "platform/storage/TempDirectory.h"

namespace platform {
namespace {

// Sets the locale variables for one test and puts back what the shell had.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            const char* value = std::getenv(kNames[i]);
            // An unset variable stays nullopt, apart from one set to an empty string, so the
            // destructor can restore either state.
            if (value) saved_[i] = value;
        }
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    void set(const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    // Only these names are saved and restored, so a test should set no other through this class.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::optional<std::string> saved_[std::size(kNames)];
};

TEST(SystemLanguage, TheDesktopReadsTheLocaleOfMessages) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage expected;
    };
    // LC_ALL wins over LC_MESSAGES, and that over LANG; a null leaves the variable unset. Encoding
    // and modifier do not change the language: de_DE.UTF-8@euro is plain German.
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {nullptr, nullptr, "zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {nullptr, nullptr, "zh_HK", SystemLanguage::ChineseTraditional},
        {nullptr, nullptr, "zh_Hans_HK", SystemLanguage::ChineseSimplified},  // the script decides
        {nullptr, nullptr, "zh", SystemLanguage::Chinese},
        {nullptr, nullptr, "de_DE.UTF-8@euro", SystemLanguage::German},
        {nullptr, nullptr, "pt_BR", SystemLanguage::Portuguese},
        {nullptr, nullptr, "C.UTF-8", SystemLanguage::English},
        {nullptr, nullptr, "tlh_KL", SystemLanguage::Unknown},
        {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
        {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", SystemLanguage::Japanese},  // messages over LANG
        {"fr_FR.UTF-8", "ja_JP.UTF-8", "en_US.UTF-8", SystemLanguage::French},
        {"", "", "ko_KR.UTF-8", SystemLanguage::Korean},  // empty counts as unset
    };
    LocaleEnvironment environment;
    for (const Case& c : cases) {
        // All three are set for each case, nulls included, so nothing from the shell or the
        // previous case remains.
        environment.set("LC_ALL", c.lcAll);
        environment.set("LC_MESSAGES", c.lcMessages);
        environment.set("LANG", c.lang);
        EXPECT_EQ(Application::systemLanguage(), c.expected) << (c.lang ? c.lang : "(no LANG)");
    }
}

TEST(SystemLanguage, NamesAreTheEnumeratorsOwn) {
    EXPECT_STREQ(systemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_STREQ(systemLanguageName(SystemLanguage::English), "English");
    EXPECT_STREQ(systemLanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST(FakeSystemState, AnswersForTheDeviceAndCountsTheQuestions) {
    EXPECT_TRUE(Application::internetReachable()) << "the desktop is always online";
    {
        // The fake answers only while it lives; leaving this scope hands the questions back to the
        // device.
        FakeSystemState fake;
        fake.setLanguage(SystemLanguage::ChineseSimplified);
        fake.setInternetReachable(false);
        EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseSimplified);
        EXPECT_FALSE(Application::internetReachable());
        EXPECT_FALSE(Application::internetReachable());
        EXPECT_EQ(fake.languageQueries(), 1);
        EXPECT_EQ(fake.reachabilityQueries(), 2);
    }
    LocaleEnvironment environment;
    // The first variable in the order of precedence, so the shell's LANG need not be cleared.
    environment.set("LC_ALL", "it_IT.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Italian) << "the device answers again";
    EXPECT_TRUE(Application::internetReachable());
}

TEST(AssetDirectory, IsTheFolderAboveTheContentRootAndHoldsThePublisherConfiguration) {
    const auto previous = Resources::contentRoot();
    TempDirectory dir;
    Files::createDirectory(dir / "Configs/CN");
    ASSERT_TRUE(Files::writeAllText(dir / "Configs/CN/zrv_config.properties", "pyx_app_id=42\n"));
    // Both spellings must give the same folder. std::filesystem takes the parent of x/Resources/
    // to be x/Resources, so a trailing slash needs care.
    for (const auto& root : {dir / "Resources", dir / "Resources/"}) {
        Resources::setContentRoot(root);
        EXPECT_EQ(std::filesystem::path(Application::assetDirectory()), dir.path());
        EXPECT_EQ(Application::streamingAssetsPath(), Application::assetDirectory());
        EXPECT_EQ(Application::packagePath(), Application::assetDirectory());
    }
    const auto config =
        std::filesystem::path(Application::streamingAssetsPath()) / "Configs/CN/zrv_config.properties";
    EXPECT_EQ(Files::readAllText(config), "pyx_app_id=42\n");
    Resources::setContentRoot(previous);
}

}  // namespace
}  // namespace platform
