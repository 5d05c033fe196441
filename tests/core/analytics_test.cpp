/*
 * Checks that each form of LogEvent sends one event with its parameters in the order given, and
 * that a repeated parameter name stops the event.
 */
#include "core/Analytics.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/CoreTest.h"

namespace {

using platform::AnalyticsEvent;
using Events = std::vector<AnalyticsEvent>;

class AnalyticsTest : public core_test::CoreTest {};

TEST_F(AnalyticsTest, EachFormSendsExactlyOneEventWithItsParametersInOrder) {
    Kivo::Analytics& wrapper = *Kivo::Analytics::Instance();
    wrapper.LogEvent("plain");
    EXPECT_EQ(analytics.events(), (Events{{"plain", {}}}));
    // Cleared between forms, so each comparison covers the events of one call.
    analytics.clear();

    wrapper.LogEvent("one", "time", "1.5");
    EXPECT_EQ(analytics.events(), (Events{{"one", {{"time", "1.5"}}}}));
    analytics.clear();

    wrapper.LogEvent("two", "star", "3", "save", "12");
    EXPECT_EQ(analytics.events(), (Events{{"two", {{"star", "3"}, {"save", "12"}}}}));
}

TEST_F(AnalyticsTest, TwoParametersWithOneNameAreRefused) {
    // The two values differ; the whole event is dropped instead of one value winning.
    Kivo::Analytics::Instance()->LogEvent("twice", "star", "3", "star", "4");
    EXPECT_TRUE(analytics.events().empty());
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "'star' is given twice"), 1);
}

}  // namespace
