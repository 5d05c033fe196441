#pragma once
// What every Java bridge operation returns: a value, or the error that stopped it. On failure the value
// is the type's default (false, 0, no text, a null object), so value() is always safe to read and a
// caller that only wants the neutral result can ignore the error.

#include <optional>
#include <string>
#include <utility>

namespace platform::jni {

struct Error {
    std::string message;     // Java's Throwable.toString(), or the bridge's own reason
    std::string stackTrace;  // as Java prints it; empty when the failure was the bridge's own
    // The message, then the stack trace on the lines below: one text for the log.
    std::string describe() const { return stackTrace.empty() ? message : message + "\n" + stackTrace; }
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    const T& value() const& { return value_; }
    T value() && { return std::move(value_); }
    // An empty error while ok().
    const Error& error() const { return error_ ? *error_ : noError(); }

private:
    static const Error& noError() {
        static const Error none;
        return none;
    }

    T value_{};
    std::optional<Error> error_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    const Error& error() const {
        static const Error none;
        return error_ ? *error_ : none;
    }

private:
    std::optional<Error> error_;
};

}  // namespace platform::jni
