#pragma once
// A local calendar date and time of day, to the second, with no time zone: what the game stores as text,
// keys its daily records by and plans reminders with. Arithmetic is on the plain calendar, so a
// daylight-saving change never makes a day longer or shorter.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

    // A real calendar date (leap years included) with a time of day from 00:00:00 to 23:59:59.
    bool isValid() const;

    // 1 for the first of January, up to 366 in a leap year.
    int dayOfYear() const;
    int hourOfDay() const { return hour; }
    DateTime addDays(int days) const;
    // The same date at the given time; values past the day's end carry into the following days.
    DateTime withTimeOfDay(int hour, int minute, int second = 0) const;

    std::string toText() const;           // "yyyy-MM-dd HH:mm:ss"
    std::string toDateText() const;       // "yyyy-MM-dd"
    std::string toFileStampText() const;  // "yyyy-MM-dd_HH-mm-ss", safe in file names

    // Reads the toText() form, white space around it allowed; nothing for any other text or an
    // impossible date, so a damaged stored value falls back instead of throwing.
    static std::optional<DateTime> parse(std::string_view text);
};

// Whole and fractional minutes from `from` to `to`; negative when `to` is earlier.
double minutesBetween(const DateTime& from, const DateTime& to);

}  // namespace platform
