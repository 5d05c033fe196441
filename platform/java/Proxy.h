#pragma once
// C++ implementations of Java interfaces. A Proxy names its interface and has one handler per method
// name; handed to Java (as a call argument), it becomes a java.lang.reflect.Proxy whose every call runs
// here, on whatever Java thread made it. toString, hashCode and equals are answered by the proxy itself:
// a fixed description, a stable per-proxy number, and identity with this proxy's Java object.
//
// Lifetime: Java decides. While Java holds the proxy object, the bridge keeps the C++ Proxy alive (so a
// proxy handed to the SDK and dropped here keeps working); when Java collects it, the bridge lets go.
// A handler may therefore run, and finally be destroyed, on a Java thread. To cut a proxy off before
// that (its owner is going away), disconnect() it: later calls are logged and answered with defaults.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/java/Object.h"
#include "platform/java/Result.h"

namespace platform::jni {

namespace detail {
struct WeakRef;
struct ProxyGate;
}  // namespace detail

// The arguments of one call from Java, unboxed. Reading one as the wrong type, or past the end, is
// logged and gives the default.
class ProxyArgs {
public:
    struct Other {
        std::string className;  // an argument of a type the bridge does not unbox
    };
    using Item = std::variant<std::monostate, std::int32_t, bool, std::string, Other>;  // monostate: null

    ProxyArgs(std::string method, std::vector<Item> items)
        : method_(std::move(method)), items_(std::move(items)) {}

    std::size_t size() const { return items_.size(); }
    const std::string& method() const { return method_; }
    std::int32_t integer(std::size_t index) const;
    bool boolean(std::size_t index) const;
    // No text for a Java null.
    std::optional<std::string> string(std::size_t index) const;

private:
    template <class T>
    const T* get(std::size_t index, const char* javaType) const;

    std::string method_;
    std::vector<Item> items_;
};

class Proxy : public std::enable_shared_from_this<Proxy> {
public:
    using Handler = std::function<void(const ProxyArgs&)>;

    // Dotted interface name: "com.zorva.zrv.idal.IZRVAdCallback". Own the proxy with a std::shared_ptr.
    explicit Proxy(std::string interfaceName);
    virtual ~Proxy();
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    // Replaces any handler of that method name. Safe from any thread.
    void on(std::string method, Handler handler);
    // Drops every handler; calls from Java are then logged and answered with defaults.
    void disconnect();
    bool connected() const;

    const std::string& interfaceName() const { return interface_; }
    // What Java's toString() answers.
    std::string description() const;
    // What Java's hashCode() answers.
    std::int32_t hashCode() const { return hash_; }

    // The Java object standing for this proxy: the same one for as long as Java keeps it alive.
    Result<Object> javaObject();

private:
    friend struct detail::ProxyGate;
    // A call from Java: runs the handler (its exceptions are logged), or logs that there is none.
    void dispatch(const ProxyArgs& args);

    const std::string interface_;
    const std::int32_t hash_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Handler> handlers_;
    bool connected_ = true;
    std::mutex createMutex_;  // one Java object at a time, even when two threads ask at once
    std::unique_ptr<detail::WeakRef> java_;
};

}  // namespace platform::jni
