#pragma once
// Text and number helpers whose output the game shows, logs or sends: everything is locale-independent,
// so a player's regional settings never change an event name, a log line or a stored value.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform::text {

// Up to 7 significant digits, "." as separator, no trailing zeros ("1.5", "0.1", "1e-05"); "NaN",
// "Infinity" and "-Infinity" for the non-finite values; negative zero prints as "0".
std::string floatText(float value);
// The same with up to 15 significant digits.
std::string doubleText(double value);

// The "0.##" form: at most two decimals, trailing zeros dropped, halves rounded away from zero on the
// value's shortest decimal digits (7 significant for a float, 15 for a double), so 0.125 gives "0.13"
// where "%.2f" would give "0.12".
std::string formatFixed2(float value);
std::string formatFixed2(double value);

// At least `width` digits, zero padded after the sign: zeroPad(-5, 3) is "-005", zeroPad(1234, 3) "1234".
std::string zeroPad(long long value, int width);
inline std::string pad3(long long value) {
    return zeroPad(value, 3);
}

// The length in UTF-16 code units, which is what text fields count. A malformed byte counts as one unit.
int utf16Length(std::string_view utf8);

// Surrounding white space and one leading sign are allowed; anything else, or overflow, gives 0.
int parseIntLenient(std::string_view text);
// Always "." as separator; surrounding white space and a leading sign are allowed.
std::optional<float> parseFloatInvariant(std::string_view text);

// ASCII white space and letters only: the texts these serve are keys and identifiers.
std::string_view trim(std::string_view text);
std::string toLower(std::string_view text);
// Every segment, empty ones included: split("a,,b", ',') is {"a", "", "b"}; split("", ',') is {""}.
std::vector<std::string> split(std::string_view text, char separator);

// Replaces "{0}", "{1}", ... with the arguments; "{{" and "}}" give single braces. A placeholder
// without a matching argument is kept as written and logged, so a bad pattern never loses the line.
std::string formatTexts(std::string_view pattern, std::span<const std::string> args);

template <class T>
std::string argumentText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return floatText(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return doubleText(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
        const char* chars = value;
        return chars ? std::string(chars) : std::string();
    } else {
        static_assert(std::is_convertible_v<const T&, std::string_view>,
                      "format takes numbers, booleans and texts; give an enumeration its name first");
        return std::string(std::string_view(value));
    }
}

// format("{0} of {1}", 3, true) is "3 of True": integers as plain decimals, booleans as "True"/"False",
// floats as floatText, texts as they are.
template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
    const std::array<std::string, sizeof...(Args)> texts{argumentText(args)...};
    return formatTexts(pattern, texts);
}

}  // namespace platform::text
