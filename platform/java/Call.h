#pragma once
// Calling Java by name. A method is looked up by the exact descriptor that the boxed arguments and the
// requested result give (String -> Ljava/lang/String;, int -> I, a proxy -> its interface, ...); when
// that misses (a parameter of a supertype, an object result), among the class's public methods by name,
// arity and assignability. Every Java exception is caught and cleared and comes back as the error, with
// Java's message and stack trace; nothing is ever left pending. A failed call is also logged once as a
// warning, so a caller that only takes the neutral value still leaves a trace (while the bridge is
// unavailable, its one line at load stands for every call).
//
// Results: void, bool, std::int32_t, std::int64_t, std::optional<std::string> (Java null is no text),
// or Object. Text crosses as UTF-16, so characters outside the BMP survive both ways.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/java/Object.h"
#include "platform/java/Result.h"
#include "platform/java/Value.h"
#include "platform/java/detail/Invoke.h"

namespace platform::jni {

using NullableString = std::optional<std::string>;

// Dotted name; nested classes after "$": "android.os.Build$VERSION".
Result<Class> findClass(std::string_view dottedName);

template <class R, class... Args>
Result<R> callStatic(const Class& cls, std::string_view method, Args&&... args) {
    const std::array<Value, sizeof...(Args)> boxed{Value(std::forward<Args>(args))...};
    return detail::narrow<R>(detail::invoke(cls, true, method, boxed, detail::kindOf<R>()));
}

template <class R, class... Args>
Result<R> call(const Object& target, std::string_view method, Args&&... args) {
    const std::array<Value, sizeof...(Args)> boxed{Value(std::forward<Args>(args))...};
    return detail::narrow<R>(detail::invoke(target, false, method, boxed, detail::kindOf<R>()));
}

template <class R>
Result<R> getStaticField(const Class& cls, std::string_view field) {
    static_assert(!std::is_void_v<R>, "a field always has a value");
    return detail::narrow<R>(detail::readStaticField(cls, field, detail::kindOf<R>()));
}

// A new java.util.HashMap holding the pairs (later pairs win on equal keys).
Result<Object> newHashMap(const std::vector<std::pair<std::string, std::string>>& entries = {});
Result<void> put(const Object& map, std::string_view key, std::string_view value);

}  // namespace platform::jni
