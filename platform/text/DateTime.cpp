/*
 * Does date arithmetic by turning a date and time into seconds since 1970-01-01 and back through
 * std::chrono. addDays and withTimeOfDay make that round trip, so carries over month and year ends
 * need no code of their own, and minutesBetween subtracts two such counts. parse checks the
 * layout, reads the digits and leaves the ranges to isValid.
 */
#include "platform/text/DateTime.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "platform/text/Text.h"

namespace platform {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

year_month_day calendarDate(const DateTime& t) {
    return year_month_day{std::chrono::year{t.year}, std::chrono::month{static_cast<unsigned>(t.month)},
                          std::chrono::day{static_cast<unsigned>(t.day)}};
}

std::int64_t secondsSinceEpoch(const DateTime& t) {
    const std::int64_t dayNumber = sys_days{calendarDate(t)}.time_since_epoch().count();
    return dayNumber * kSecondsPerDay + t.hour * 3600LL + t.minute * 60LL + t.second;
}

DateTime fromSecondsSinceEpoch(std::int64_t seconds) {
    std::int64_t dayNumber = seconds / kSecondsPerDay;
    std::int64_t secondOfDay = seconds % kSecondsPerDay;
    // Division rounds towards zero, so a count before 1970 leaves a negative remainder. For -1,
    // day 0 and second -1 become day -1 and second 86399, which is 1969-12-31 23:59:59.
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --dayNumber;
    }
    const year_month_day date{sys_days{days{dayNumber}}};
    return DateTime{static_cast<int>(date.year()),
                    static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())),
                    static_cast<int>(secondOfDay / 3600),
                    static_cast<int>(secondOfDay / 60 % 60),
                    static_cast<int>(secondOfDay % 60)};
}

// All six values are passed whatever the layout; printf ignores those that toDateText's layout
// does not use.
std::string printed(const char* layout, const DateTime& t) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, layout, t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buffer;
}

// Reads `count` decimal digits at `at`, or -1 when any of them is not a digit.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

bool DateTime::isValid() const {
    const bool timeOk = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    // The ranges come first because chrono's month and day hold small unsigned values, and a
    // number far outside could turn into a valid one. ok() then refuses days the month lacks, such
    // as 29 February 2023.
    const bool inRange = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
    return timeOk && inRange && calendarDate(*this).ok();
}

int DateTime::dayOfYear() const {
    const auto date = calendarDate(*this);
    const sys_days firstOfJanuary{date.year() / std::chrono::January / 1};
    // The difference is 0 on the first of January, hence the + 1: 1 February gives 31 + 1 = 32.
    return static_cast<int>((sys_days{date} - firstOfJanuary).count()) + 1;
}

DateTime DateTime::addDays(int count) const {
    // kSecondsPerDay is 64 bits wide, so the product does not overflow int. A negative count goes
    // back.
    return fromSecondsSinceEpoch(secondsSinceEpoch(*this) + count * kSecondsPerDay);
}

DateTime DateTime::withTimeOfDay(int newHour, int newMinute, int newSecond) const {
    // Counting from midnight drops the old time of day. 25:30 on 31 January gives 01:30 on 1
    // February.
    const DateTime midnight{year, month, day, 0, 0, 0};
    const std::int64_t offset = newHour * 3600LL + newMinute * 60LL + newSecond;
    return fromSecondsSinceEpoch(secondsSinceEpoch(midnight) + offset);
}

std::string DateTime::toText() const {
    return printed("%04d-%02d-%02d %02d:%02d:%02d", *this);
}
std::string DateTime::toDateText() const {
    return printed("%04d-%02d-%02d", *this);
}
std::string DateTime::toFileStampText() const {
    return printed("%04d-%02d-%02d_%02d-%02d-%02d", *this);
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    const std::string_view t = text::trim(text);
    constexpr std::string_view kLayout = "0000-00-00 00:00:00";
    // The equal length also keeps the fixed positions read by digitsAt inside the text.
    if (t.size() != kLayout.size()) return std::nullopt;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (kLayout[i] != '0' && t[i] != kLayout[i]) return std::nullopt;
    }
    const DateTime parsed{digitsAt(t, 0, 4),  digitsAt(t, 5, 2),  digitsAt(t, 8, 2),
                          digitsAt(t, 11, 2), digitsAt(t, 14, 2), digitsAt(t, 17, 2)};
    // A field with a non-digit was read as -1, which isValid refuses for all six fields.
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

double minutesBetween(const DateTime& from, const DateTime& to) {
    return static_cast<double>(secondsSinceEpoch(to) - secondsSinceEpoch(from)) / 60.0;
}

}  // namespace platform
