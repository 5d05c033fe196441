/*
 * Drives the analytics sink through its static calls and compares the text it leaves in a JSON
 * lines file, or the events held in memory while a capture is alive. The fixture points the
 * process-wide data directory at a temporary one for each test and records the log, so refusals
 * and write failures can be counted. Checks read the whole file back, which makes order, escaping
 * and line ends part of each comparison.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsSink.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/TempDirectory.h"

using platform::AnalyticsEvent;
using platform::AnalyticsSink;
using platform::Files;
using platform::LogSeverity;
using Params = std::vector<AnalyticsEvent::Param>;

namespace {

class AnalyticsSinkTest : public testing::Test {
protected:
    void SetUp() override { Files::setDataDirectory(dir_.path()); }
    // Runs before dir_ is destroyed, so the global setting does not keep pointing into the
    // temporary directory.
    void TearDown() override { Files::setDataDirectory({}); }

    // Has no value when the file does not exist, which lets tests tell "never written" from
    // "written".
    std::optional<std::string> written() const { return Files::readAllText(dir_ / "analytics.jsonl"); }

    platform::log::Capture log_;
    TempDirectory dir_;
};

TEST_F(AnalyticsSinkTest, EachEventIsAppendedAsOneJsonLineWithNamesKeptExactly) {
    struct Case {
        AnalyticsEvent event;
        const char* line;
    };
    // The expected lines are raw strings, so a backslash in them is a real character of the file.
    // Trailing spaces stay, quotes, backslashes and line breaks are escaped, and an empty name or
    // key is accepted.
    const Case cases[] = {
        {{"level_3_home", {}}, R"({"name":"level_3_home","params":{}})"},
        {{"level_3_duration_lose", {{"time", "12.5"}}},
         R"({"name":"level_3_duration_lose","params":{"time":"12.5"}})"},
        {{"level_complete_4", {{"star", "3"}, {"save", "12"}}},
         R"({"name":"level_complete_4","params":{"star":"3","save":"12"}})"},
        {{"level_2_gas_kill ", {{" key ", " value "}}},
         R"({"name":"level_2_gas_kill ","params":{" key ":" value "}})"},
        {{"skin_\"Dino\"_show", {{"a\\b", "line\nbreak"}}},
         R"({"name":"skin_\"Dino\"_show","params":{"a\\b":"line\nbreak"}})"},
        {{"", {{"", ""}}}, R"({"name":"","params":{"":""}})"},
    };
    EXPECT_FALSE(written()) << "the file is made by the first event";
    std::string expected;
    for (const Case& c : cases) {
        AnalyticsSink::logEvent(c.event.name, c.event.params);
        EXPECT_EQ(AnalyticsSink::jsonLine(c.event), c.line);
        expected += std::string(c.line) + "\n";
    }
    // Comparing all the lines at once shows that later events are appended and do not replace
    // earlier ones.
    EXPECT_EQ(written(), expected);
    EXPECT_EQ(AnalyticsSink::filePath(), dir_ / "analytics.jsonl");
    EXPECT_EQ(log_.count(LogSeverity::Error), 0);
}

TEST_F(AnalyticsSinkTest, ParameterOrderIsKeptAndMalformedTextStillGivesValidJson) {
    AnalyticsSink::logEvent("e", {{"zeta", "1"}, {"alpha", "2"}});
    // 0xff cannot occur in UTF-8 and 0xc3 lacks its second byte, so each becomes the replacement
    // character, bytes EF BF BD.
    AnalyticsSink::logEvent("bad\xff", {{"k", "\xc3"}});
    EXPECT_EQ(written(),
              "{\"name\":\"e\",\"params\":{\"zeta\":\"1\",\"alpha\":\"2\"}}\n"
              "{\"name\":\"bad\xef\xbf\xbd\",\"params\":{\"k\":\"\xef\xbf\xbd\"}}\n");
}

TEST_F(AnalyticsSinkTest, ARepeatedOrThirdParameterRefusesTheEventWithAnErrorLine) {
    struct Case {
        Params params;
        const char* reason;
    };
    const Case cases[] = {
        {{{"star", "1"}, {"star", "2"}}, "'star' is given twice"},
        {{{"a", "1"}, {"b", "2"}, {"c", "3"}}, "3 parameters"},
        {{{"", "1"}, {"", "2"}}, "'' is given twice"},
    };
    AnalyticsSink::Capture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Without this the count of 1 below would include errors from earlier cases.
        log_.clear();
        AnalyticsSink::logEvent("refused", c.params);
        EXPECT_EQ(log_.count(LogSeverity::Error, "event 'refused' not sent"), 1);
        EXPECT_TRUE(log_.contains(c.reason));
    }
    EXPECT_TRUE(capture.events().empty());
    // Two parameters are still accepted, and "star" and "Star" count as different names.
    AnalyticsSink::logEvent("kept", {{"star", "1"}, {"Star", "2"}});
    EXPECT_EQ(capture.names(), std::vector<std::string>{"kept"}) << "names differ by case";
}

TEST_F(AnalyticsSinkTest, CapturesRecordInMemoryInsteadOfTheFileAndNest) {
    {
        AnalyticsSink::Capture outer;
        AnalyticsSink::logEvent("first", {{"k", "v"}});
        {
            AnalyticsSink::Capture inner;
            AnalyticsSink::logEvent("second");
            EXPECT_EQ(inner.events(), (std::vector<AnalyticsEvent>{{"second", {}}}));
        }
        // Once inner has ended, outer also holds "second", after its own "first".
        EXPECT_EQ(outer.events(), (std::vector<AnalyticsEvent>{{"first", {{"k", "v"}}}, {"second", {}}}));
        outer.clear();
        EXPECT_TRUE(outer.names().empty());
    }
    // Ending the captures does not flush their events to the file.
    EXPECT_FALSE(written());
    AnalyticsSink::logEvent("third");
    EXPECT_EQ(written(), "{\"name\":\"third\",\"params\":{}}\n");
}

TEST_F(AnalyticsSinkTest, AFailedWriteIsLoggedOncePerFileAndTheEventDropped) {
    // A plain file where a parent directory is needed makes the append fail without relying on
    // permissions.
    ASSERT_TRUE(Files::writeAllText(dir_ / "plain", "not a directory"));
    Files::setDataDirectory(dir_ / "plain" / "data");
    AnalyticsSink::logEvent("lost");
    AnalyticsSink::logEvent("lost again");
    EXPECT_EQ(log_.count(LogSeverity::Error, "[Analytics] cannot append to"), 1);

    Files::setDataDirectory(dir_.path());
    AnalyticsSink::logEvent("kept");
    // Only "kept" is present: the two lost events were not queued for a later retry.
    EXPECT_EQ(written(), "{\"name\":\"kept\",\"params\":{}}\n");
    EXPECT_EQ(log_.count(LogSeverity::Error), 1);
}

}  // namespace
