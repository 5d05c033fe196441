/*
 * Pins down how calendar values are written as text, parsed, shifted by days and measured in
 * minutes, and how the current time can be replaced during a test. The date tests compare whole
 * DateTime values, so a wrong field anywhere fails them. The clock test depends on scope: a fake
 * answers for WallClock::now() while it lives, and fakes nest like a stack.
 */
#include <gtest/gtest.h>

#include "platform/text/DateTime.h"
#include "platform/text/WallClock.h"

using platform::DateTime;
using platform::FakeWallClock;
using platform::WallClock;

TEST(DateTime, FormatsTheThreeStoredLayouts) {
    const DateTime t{2024, 3, 5, 7, 8, 9};
    EXPECT_EQ(t.toText(), "2024-03-05 07:08:09");
    EXPECT_EQ(t.toDateText(), "2024-03-05");
    EXPECT_EQ(t.toFileStampText(), "2024-03-05_07-08-09");
}

TEST(DateTime, ParsesOnlyARealDateInTheStoredLayout) {
    EXPECT_EQ(DateTime::parse("2024-02-29 23:59:59"), (DateTime{2024, 2, 29, 23, 59, 59}));
    // White space around the text, the newline included, is dropped before the layout is matched.
    EXPECT_EQ(DateTime::parse("  1990-01-01 00:00:00\n"), (DateTime{1990, 1, 1, 0, 0, 0}));
    // The layout is exact: fixed digit counts, a single space between date and time, and nothing
    // after the seconds. "-024" has the right width and would pass a plain integer reader, so the
    // four year places must be checked as digits.
    const char* refused[] = {
        "",
        "2023-02-29 10:00:00",  // not a leap year
        "2024-13-01 10:00:00",
        "2024-04-31 10:00:00",
        "2024-01-01 24:00:00",
        "2024-01-01 10:60:00",
        "2024-01-01 10:00:60",
        "0000-01-01 10:00:00",
        "2024-1-01 10:00:00",
        "2024-01-01T10:00:00",
        "2024-01-01 10:00",
        "2024-01-01",
        "2024-01-01 10:00:00Z",
        "3/5/2024 10:00:00 AM",
        "2024-0a-01 10:00:00",
        "-024-01-01 10:00:00",
    };
    for (const char* text : refused) EXPECT_FALSE(DateTime::parse(text)) << text;
}

TEST(DateTime, DayOfYearCountsFromOneToThreeHundredSixtySix) {
    EXPECT_EQ((DateTime{2023, 1, 1}).dayOfYear(), 1);
    // January and February give 31 + 28 days, so 1 March is day 60; the leap day makes it 61 in
    // 2024.
    EXPECT_EQ((DateTime{2023, 3, 1}).dayOfYear(), 60);
    EXPECT_EQ((DateTime{2024, 3, 1}).dayOfYear(), 61);
    EXPECT_EQ((DateTime{2023, 12, 31}).dayOfYear(), 365);
    EXPECT_EQ((DateTime{2024, 12, 31}).dayOfYear(), 366);
}

TEST(DateTime, AddDaysCrossesMonthsAndYearsBothWays) {
    struct Case {
        DateTime from;
        int days;
        DateTime expected;
    };
    // The time of day must come through unchanged. Adding 366 days to 5 March 2024 gives 6 March
    // 2025, because 29 February 2024 is already past and the year ahead has 365 days.
    const Case cases[] = {
        {{2024, 1, 31, 22, 0, 0}, 1, {2024, 2, 1, 22, 0, 0}},
        {{2024, 2, 28, 5, 6, 7}, 1, {2024, 2, 29, 5, 6, 7}},
        {{2023, 12, 31, 23, 59, 59}, 1, {2024, 1, 1, 23, 59, 59}},
        {{2024, 1, 1, 0, 0, 0}, -1, {2023, 12, 31, 0, 0, 0}},
        {{2024, 3, 5, 12, 0, 0}, 7, {2024, 3, 12, 12, 0, 0}},
        {{2024, 3, 5, 12, 0, 0}, 366, {2025, 3, 6, 12, 0, 0}},
        {{2024, 3, 5, 12, 0, 0}, 0, {2024, 3, 5, 12, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.from.addDays(c.days), c.expected) << c.from.toText() << " + " << c.days;
}

TEST(DateTime, TimeOfDayReplacesTheClockAndCarriesPastMidnight) {
    const DateTime t{2024, 3, 5, 23, 30, 15};
    // The seconds are cleared too: 23:30:15 becomes 22:00:00, not 22:00:15.
    EXPECT_EQ(t.withTimeOfDay(22, 0), (DateTime{2024, 3, 5, 22, 0, 0}));
    EXPECT_EQ(t.addDays(2).withTimeOfDay(19, 10), (DateTime{2024, 3, 7, 19, 10, 0}));
    // Hour 24 is carried into the date, so 24:05 on 5 March is 00:05 on 6 March.
    EXPECT_EQ(t.withTimeOfDay(24, 5), (DateTime{2024, 3, 6, 0, 5, 0}));
    EXPECT_EQ(t.hourOfDay(), 23);
}

TEST(DateTime, MinutesBetweenIsSignedAndFractional) {
    const DateTime first{2024, 3, 5, 10, 0, 0};
    EXPECT_DOUBLE_EQ(platform::minutesBetween(first, first.addDays(1)), 1440.0);
    EXPECT_DOUBLE_EQ(platform::minutesBetween(first, {2024, 3, 6, 9, 59, 0}), 1439.0);
    EXPECT_DOUBLE_EQ(platform::minutesBetween(first, {2024, 3, 5, 10, 0, 30}), 0.5);
    EXPECT_DOUBLE_EQ(platform::minutesBetween(first, {2024, 3, 5, 9, 0, 0}), -60.0);
    EXPECT_DOUBLE_EQ(platform::minutesBetween({2023, 12, 31, 23, 0, 0}, {2024, 1, 1, 1, 0, 0}), 120.0);
}

TEST(WallClock, AFakePinsNowUntilItGoes) {
    EXPECT_TRUE(WallClock::now().isValid());
    {
        FakeWallClock fake{{2024, 3, 5, 23, 30, 0}};
        EXPECT_EQ(WallClock::now(), (DateTime{2024, 3, 5, 23, 30, 0}));
        {
            FakeWallClock inner{{2000, 1, 1, 0, 0, 0}};
            EXPECT_EQ(WallClock::now().year, 2000);
        }
        // The inner fake has gone by now, so setting the outer one must show through now() again.
        fake.set({2024, 3, 6, 5, 59, 0});
        EXPECT_EQ(WallClock::now(), (DateTime{2024, 3, 6, 5, 59, 0}));
    }
    EXPECT_EQ(WallClock::installed(), nullptr);
}
