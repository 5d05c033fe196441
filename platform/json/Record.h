#pragma once
// Plain records as compact JSON, the form save files and data assets are written in.
//
// A record lists its fields once, after its definition and in the same namespace (a nested record by its
// qualified name, after its owner):
//
//     struct Counter { std::string id; int count = 0; };
//     MEADOWRAID_RECORD(Counter, id, count)
//
// Writing: one object, members in the listed order, keys = field names, no spaces; nested records as
// objects, std::vector as arrays, enumerations as their integers, texts with UTF-8 kept as it is (malformed
// UTF-8 is written as U+FFFD, so the output is always valid JSON).
//
// Reading fills a default-constructed record: present members overwrite, absent ones keep their defaults,
// unknown ones are ignored. A present list replaces the default list even when empty; null reads as an
// empty list, an empty text, or (for a nested record) its defaults. A wrong type, an integer that does not
// fit its field, or bad JSON fails the whole read, so a caller never sees half a record.
//
// Supported field types: records, std::vector of any of these, enumerations, bool, integers, float, double
// and std::string.

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

using Json = nlohmann::ordered_json;

// A failed read, with where it failed ("rewardSkillProgess.availableSkills[2]") and why.
class RecordReadError : public std::runtime_error {
public:
    RecordReadError(std::string path, std::string problem);
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }
    // The same failure seen from the record or list that holds it.
    RecordReadError inside(std::string_view outerName) const;

private:
    std::string path_;
    std::string problem_;
};

// A float as its shortest decimal (0.1, not 0.10000000149011612). JSON has no NaN or infinity: those are
// written as 0 with a warning, so the text always reads back.
Json jsonNumber(float value);
Json jsonNumber(double value);
// The float nearest to `value`; nothing when it is not finite or would round to infinity. The shortest
// decimal of the largest float lies a little above it and still reads back as that float.
std::optional<float> nearestFloat(double value);

namespace record_detail {

struct IgnoreField {
    template <class Field>
    void operator()(const char*, Field&) const {}
};

template <class T>
concept Record = requires(T& record) {
    meadowraidRecordFields(record, IgnoreField{});
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class Allocator>
struct IsVector<std::vector<T, Allocator>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

std::string compactText(const Json& json);
// Nothing, with the parser's reason, for text that is not one JSON value.
std::optional<Json> parseText(std::string_view text, std::string& reason);
[[noreturn]] void fail(std::string problem);

template <class T>
Json toJsonValue(const T& value) {
    if constexpr (Record<T>) {
        Json object = Json::object();
        meadowraidRecordFields(
            value, [&](const char* name, const auto& field) { object[name] = toJsonValue(field); });
        return object;
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(toJsonValue<typename T::value_type>(element));
        return array;
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return jsonNumber(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else {
        static_assert(kUnsupported<T>, "not a field type a record can hold");
    }
}

template <class T>
T readInteger(const Json& json) {
    if (json.is_number_unsigned()) {
        const auto n = json.get<std::uint64_t>();
        if (!std::in_range<T>(n)) fail("the integer " + std::to_string(n) + " is out of range");
        return static_cast<T>(n);
    }
    if (!json.is_number_integer()) fail("expected an integer");
    const auto n = json.get<std::int64_t>();
    if (!std::in_range<T>(n)) fail("the integer " + std::to_string(n) + " is out of range");
    return static_cast<T>(n);
}

template <class T>
T readFloating(const Json& json) {
    if (!json.is_number()) fail("expected a number");
    const double d = json.get<double>();
    if constexpr (std::is_same_v<T, float>) {
        const auto narrowed = nearestFloat(d);
        if (!narrowed) fail("the number is out of range");
        return *narrowed;
    } else {
        if (!std::isfinite(d)) fail("the number is out of range");
        return static_cast<T>(d);
    }
}

template <class T>
void readValue(const Json& json, T& out);

template <class T>
void readRecord(const Json& json, T& record) {
    if (json.is_null()) return;
    if (!json.is_object()) fail("expected an object");
    meadowraidRecordFields(record, [&](const char* name, auto& field) {
        const auto member = json.find(name);
        if (member == json.end()) return;
        try {
            readValue(*member, field);
        } catch (const RecordReadError& e) {
            throw e.inside(name);
        }
    });
}

template <class T>
void readList(const Json& json, T& list) {
    if (json.is_null()) {
        list.clear();
        return;
    }
    if (!json.is_array()) fail("expected a list");
    T read;
    read.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        typename T::value_type element{};
        try {
            readValue(json[i], element);
        } catch (const RecordReadError& e) {
            throw e.inside("[" + std::to_string(i) + "]");
        }
        read.push_back(std::move(element));
    }
    list = std::move(read);
}

template <class T>
void readValue(const Json& json, T& out) {
    if constexpr (Record<T>) {
        readRecord(json, out);
    } else if constexpr (IsVector<T>::value) {
        readList(json, out);
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(readInteger<std::underlying_type_t<T>>(json));
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) fail("expected true or false");
        out = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        out = readInteger<T>(json);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = readFloating<T>(json);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_null()) {
            out.clear();
        } else if (json.is_string()) {
            out = json.get_ref<const std::string&>();
        } else {
            fail("expected a text");
        }
    } else {
        static_assert(kUnsupported<T>, "not a field type a record can hold");
    }
}

}  // namespace record_detail

template <record_detail::Record T>
Json toJson(const T& record) {
    return record_detail::toJsonValue(record);
}

template <record_detail::Record T>
std::string toJsonText(const T& record) {
    return record_detail::compactText(toJson(record));
}

// Nothing when the value is not an object or any member fails; `reason` then says where and why.
template <record_detail::Record T>
std::optional<T> fromJson(const Json& json, std::string* reason = nullptr) {
    try {
        if (!json.is_object()) record_detail::fail("expected an object");
        T record{};
        record_detail::readRecord(json, record);
        return record;
    } catch (const std::exception& e) {
        if (reason) *reason = e.what();
        return std::nullopt;
    }
}

template <record_detail::Record T>
std::optional<T> fromJsonText(std::string_view text, std::string* reason = nullptr) {
    std::string parseReason;
    const auto json = record_detail::parseText(text, parseReason);
    if (!json) {
        if (reason) *reason = parseReason;
        return std::nullopt;
    }
    return fromJson<T>(*json, reason);
}

}  // namespace platform

// Lists a record's fields (see the top of this file). Also gives nlohmann the record's to_json and from_json,
// so `Json j = record;` and `j.get<T>()` work; that from_json throws RecordReadError.
#define MEADOWRAID_RECORD(Type, ...)                                           \
    template <class Self, class Visitor>                                       \
    requires std::is_same_v<std::remove_const_t<Self>, Type>                   \
    void meadowraidRecordFields(Self& record, Visitor&& visit) {               \
        MEADOWRAID_DETAIL_FOR_EACH(MEADOWRAID_DETAIL_VISIT_FIELD, __VA_ARGS__) \
    }                                                                          \
    inline void to_json(::platform::Json& json, const Type& record) {          \
        json = ::platform::toJson(record);                                     \
    }                                                                          \
    inline void from_json(const ::platform::Json& json, Type& record) {        \
        record = Type{};                                                       \
        ::platform::record_detail::readRecord(json, record);                   \
    }

#define MEADOWRAID_DETAIL_VISIT_FIELD(field) visit(#field, record.field);

// Applies a macro to each argument (up to 256), by re-scanning a self-deferring step.
#define MEADOWRAID_DETAIL_FOR_EACH(macro, ...) \
    __VA_OPT__(MEADOWRAID_DETAIL_EXPAND(MEADOWRAID_DETAIL_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define MEADOWRAID_DETAIL_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(MEADOWRAID_DETAIL_FOR_EACH_AGAIN MEADOWRAID_DETAIL_PARENS(macro, __VA_ARGS__))
#define MEADOWRAID_DETAIL_FOR_EACH_AGAIN() MEADOWRAID_DETAIL_FOR_EACH_STEP
#define MEADOWRAID_DETAIL_PARENS ()
#define MEADOWRAID_DETAIL_EXPAND(...) \
    MEADOWRAID_DETAIL_EXPAND3(        \
        MEADOWRAID_DETAIL_EXPAND3(MEADOWRAID_DETAIL_EXPAND3(MEADOWRAID_DETAIL_EXPAND3(__VA_ARGS__))))
#define MEADOWRAID_DETAIL_EXPAND3(...) \
    MEADOWRAID_DETAIL_EXPAND2(         \
        MEADOWRAID_DETAIL_EXPAND2(MEADOWRAID_DETAIL_EXPAND2(MEADOWRAID_DETAIL_EXPAND2(__VA_ARGS__))))
#define MEADOWRAID_DETAIL_EXPAND2(...) \
    MEADOWRAID_DETAIL_EXPAND1(         \
        MEADOWRAID_DETAIL_EXPAND1(MEADOWRAID_DETAIL_EXPAND1(MEADOWRAID_DETAIL_EXPAND1(__VA_ARGS__))))
#define MEADOWRAID_DETAIL_EXPAND1(...) __VA_ARGS__
