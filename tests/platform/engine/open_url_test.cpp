/*
 * Checks the way out of the program: openUrl hands an address to an installed callback or else
 * just logs it, and Process starts another program with an argument list and waits for its exit
 * code. No shell stands between, so arguments arrive as they were given.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Application.h"
#include "platform/engine/Process.h"
#include "platform/log/Log.h"
#include "platform/storage/TempDirectory.h"

namespace platform {
namespace {

TEST(OpenUrl, GoesToTheInstalledOpener) {
    std::vector<std::string> opened;
    Application::setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    Application::openUrl("https://example.org/privacy");
    // The opener holds a reference to the local vector, so it is removed before the test ends.
    Application::setUrlOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
}

// Headless nothing can show a page: the address is only logged, and no program is started.
TEST(OpenUrl, WithoutAnOpenerItIsOnlyLogged) {
    log::Capture log;
    Application::setUrlOpener(nullptr);
    Application::openUrl("https://example.org/terms");
    EXPECT_EQ(log.count(LogSeverity::Info, "https://example.org/terms"), 1);
    EXPECT_EQ(log.count(LogSeverity::Warning), 0);
}

// A link is one argument of the started program: shell syntax in it stays text.
TEST(Process, PassesEachArgumentVerbatimWithoutAShell) {
    TempDirectory dir;
    std::filesystem::path script = dir / "echo-args";
    {
        // The inner scope closes the file before it is run; Linux refuses to execute a file still
        // open for writing.
        std::ofstream out(script);
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.out\"\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::string link = "https://x.org/?a=1&b=2; touch pwned $(id) `id`";

    auto pid = Process::spawn({script.string(), link, "second"});
    ASSERT_TRUE(pid);
    // Waiting first makes sure that the script has written its whole output.
    EXPECT_EQ(Process::wait(*pid), 0);
    std::ifstream in(script.string() + ".out");
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), link + "\nsecond\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(Process, AMissingProgramIsAWarningNotACrash) {
    EXPECT_FALSE(Process::spawn({"meadowraid-no-such-program"}));
    EXPECT_FALSE(Process::spawn({}));
}

}  // namespace
}  // namespace platform
