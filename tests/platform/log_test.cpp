/*
 * Writes log lines while a Capture is alive, then asks the capture how many it recorded by
 * severity and by text fragment.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <thread>

using platform::LogSeverity;
namespace log = platform::log;

TEST(Log, CapturesSeverityAndTextFromManyThreads) {
    log::Capture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) log::warning("from a worker");
        });
    }
    // Joining first makes the counts final: 4 threads times 100 lines must give exactly 400, so a
    // lost or doubled line fails.
    for (auto& t : threads) t.join();
    log::error("[Error] failed");
    EXPECT_EQ(capture.count(LogSeverity::Warning, "worker"), 400);
    EXPECT_EQ(capture.count(LogSeverity::Error), 1);
    EXPECT_TRUE(capture.contains("[Error] failed"));
}

TEST(Log, SwitchedOffWritesNothing) {
    log::Capture capture;
    log::setEnabled(false);
    log::info("hidden");
    // The switch outlives the test, so leaving it off would silence later tests in the same
    // process.
    log::setEnabled(true);
    log::info("shown");
    EXPECT_FALSE(capture.contains("hidden"));
    EXPECT_TRUE(capture.contains("shown"));
}

TEST(Log, DebugLinesReachTheCapturesButNotTheTerminal) {
    log::Capture capture;
    ::testing::internal::CaptureStderr();
    log::debug("library chatter");
    log::info("the game's own line");
    // Reading the captured text also ends the redirection of stderr, so it has to follow both
    // writes.
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(capture.count(LogSeverity::Debug, "library chatter"), 1);
    EXPECT_EQ(terminal.find("library chatter"), std::string::npos);
    EXPECT_NE(terminal.find("the game's own line"), std::string::npos);
}
