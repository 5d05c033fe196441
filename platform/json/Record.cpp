/*
 * The non-template half of reading and writing records: error paths, number conversion, and the
 * step between text and Json. Bad text comes back as a reason string, while fail() throws with an
 * empty path that inside() extends outwards, level by level.
 */
#include "platform/json/Record.h"

#include <cfloat>
#include <charconv>
#include <cmath>

#include "platform/json/JsonDepth.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

Json zeroForNonFinite() {
    log::warning("JSON has no NaN or infinity; writing 0 instead");
    return 0.0;
}

}  // namespace

RecordReadError::RecordReadError(std::string path, std::string problem)
    : std::runtime_error(path.empty() ? problem : path + ": " + problem),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

RecordReadError RecordReadError::inside(std::string_view outerName) const {
    std::string path(outerName);
    // An index attaches directly and a name takes a dot: "id" inside "[2]" inside "skills" becomes
    // "skills[2].id".
    if (!path_.empty()) path += (path_.front() == '[' ? "" : ".") + path_;
    return RecordReadError(std::move(path), problem_);
}

Json jsonNumber(float value) {
    if (!std::isfinite(value)) return zeroForNonFinite();
    // The shortest digits that give back this float, read as a double, print as those same digits.
    char buffer[32];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
    double decimal = 0;
    // to_chars writes no terminating null, so printed.ptr marks where the digits end.
    std::from_chars(buffer, printed.ptr, decimal);
    return decimal;
}

Json jsonNumber(double value) {
    if (!std::isfinite(value)) return zeroForNonFinite();
    return value;
}

std::optional<float> nearestFloat(double value) {
    // Halfway between the largest float and 2^128: from here up, rounding gives infinity.
    constexpr double kOverflow = 0x1.ffffffp+127;
    if (!std::isfinite(value) || std::fabs(value) >= kOverflow) return std::nullopt;
    // Between FLT_MAX and kOverflow the nearest float is still FLT_MAX; it is returned by hand
    // because the value lies outside the range a cast can rely on.
    if (std::fabs(value) > FLT_MAX) return value > 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(value);
}

namespace record_detail {

std::string compactText(const Json& json) {
    // An indent of -1 keeps the output on one line; the default error handler would throw on
    // malformed UTF-8.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> parseText(std::string_view text, std::string& reason) {
    // Must come before the parse, so that no deeply nested Json value is ever built here.
    if (const std::size_t deep = jsonTooDeepAt(text)) {
        reason = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels at byte " + std::to_string(deep);
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        reason = e.what();
        return std::nullopt;
    }
}

void fail(std::string problem) {
    throw RecordReadError({}, std::move(problem));
}

}  // namespace record_detail
}  // namespace platform
