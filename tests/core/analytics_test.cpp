#include "core/Analytics.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/CoreTest.h"

namespace {

using platform::AnalyticsEvent;
using Events = std::vector<AnalyticsEvent>;

class AnalyticsTest : public core_test::CoreTest {};

TEST_F(AnalyticsTest, EachFormSendsExactlyOneEventWithItsParametersInOrder) {
    Kivo::Analytics& analytics = *Kivo::Analytics::Instance();
    analytics.LogEvent("plain");
    EXPECT_EQ(this->analytics.events(), (Events{{"plain", {}}}));
    this->analytics.clear();

    analytics.LogEvent("one", "time", "1.5");
    EXPECT_EQ(this->analytics.events(), (Events{{"one", {{"time", "1.5"}}}}));
    this->analytics.clear();

    analytics.LogEvent("two", "star", "3", "save", "12");
    EXPECT_EQ(this->analytics.events(), (Events{{"two", {{"star", "3"}, {"save", "12"}}}}));
}

TEST_F(AnalyticsTest, TwoParametersWithOneNameAreRefused) {
    Kivo::Analytics::Instance()->LogEvent("twice", "star", "3", "star", "4");
    EXPECT_TRUE(analytics.events().empty());
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "'star' is given twice"), 1);
}

}  // namespace
