#pragma once
// One argument of a Java call, boxed with the Java type it is sent as: text as String, std::int32_t as
// int, std::int64_t as long, bool as boolean, an Object as its runtime class, a proxy as its interface.
// Floating-point arguments are deliberately absent: nothing the game calls takes one.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/java/Object.h"

namespace platform::jni {

class Proxy;

class Value {
public:
    enum class Kind { String, Int, Long, Bool, Object, Proxy };

    Value(const char* text) : kind_(Kind::String) {
        if (text) text_ = text;
    }
    Value(std::string_view text) : kind_(Kind::String), text_(std::string(text)) {}
    Value(const std::string& text) : kind_(Kind::String), text_(text) {}
    // No text is a Java null.
    Value(std::optional<std::string> text) : kind_(Kind::String), text_(std::move(text)) {}
    Value(std::int32_t number) : kind_(Kind::Int), number_(number) {}
    Value(std::int64_t number) : kind_(Kind::Long), number_(number) {}
    Value(bool flag) : kind_(Kind::Bool), number_(flag ? 1 : 0) {}
    Value(Object object) : kind_(Kind::Object), object_(std::move(object)) {}
    template <std::derived_from<Proxy> P>
    Value(std::shared_ptr<P> proxy) : kind_(Kind::Proxy), proxy_(std::move(proxy)) {}

    Kind kind() const { return kind_; }
    const std::optional<std::string>& text() const { return text_; }
    std::int64_t number() const { return number_; }
    const Object& object() const { return object_; }
    const std::shared_ptr<Proxy>& proxy() const { return proxy_; }

private:
    Kind kind_;
    std::optional<std::string> text_;
    std::int64_t number_ = 0;
    Object object_;
    std::shared_ptr<Proxy> proxy_;
};

}  // namespace platform::jni
