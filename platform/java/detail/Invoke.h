/*
 * Lets two plain functions serve every supported C++ result type. kindOf turns the type into a
 * Kind at compile time, invoke or readStaticField answers with a Raw, and narrow takes the typed
 * value out. Both ends must use the same type.
 */
#pragma once
// The untyped core behind Call.h's templates: one result kind picked at run time.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/java/Object.h"
#include "platform/java/Result.h"
#include "platform/java/Value.h"

namespace platform::jni::detail {

// Kinds of result; Value::Kind is the separate list for arguments.
enum class Kind { Void, Bool, Int, Long, String, Object };

using Raw =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::optional<std::string>, Object>;

// `receiver` is the object, or for a static call the Class.
Result<Raw> invoke(const Object& receiver, bool isStatic, std::string_view method,
                   std::span<const Value> args, Kind want);
Result<Raw> readStaticField(const Class& cls, std::string_view field, Kind want);

// Types must match exactly, with no conversion: std::int64_t gives Long, while double stops the
// build.
template <class R>
constexpr Kind kindOf() {
    if constexpr (std::is_void_v<R>) {
        return Kind::Void;
    } else if constexpr (std::is_same_v<R, bool>) {
        return Kind::Bool;
    } else if constexpr (std::is_same_v<R, std::int32_t>) {
        return Kind::Int;
    } else if constexpr (std::is_same_v<R, std::int64_t>) {
        return Kind::Long;
    } else if constexpr (std::is_same_v<R, std::optional<std::string>>) {
        return Kind::String;
    } else {
        static_assert(std::is_same_v<R, Object>,
                      "Java results are void, bool, std::int32_t, std::int64_t, std::optional<std::string> "
                      "or Object");
        return Kind::Object;
    }
}

template <class R>
Result<R> narrow(Result<Raw>&& raw) {
    if (!raw.ok()) return Result<R>(raw.error());
    if constexpr (std::is_void_v<R>) {
        return Result<void>();
    } else {
        // std::get throws if the Raw holds another alternative, so a bool result needs a Raw made
        // for Kind::Bool.
        return Result<R>(std::get<R>(std::move(raw).value()));
    }
}

}  // namespace platform::jni::detail
