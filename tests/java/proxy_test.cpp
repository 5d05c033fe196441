/*
 * Checks C++ objects that stand in for Java interfaces. A Proxy is made with an interface name,
 * handlers are set by method name, and passing it to a Java call hands its Java object over; Java
 * then calls back, often from a thread of its own, and the handler gets the arguments as
 * ProxyArgs. The tests cover the life of both halves, calls that find no handler or no proxy, and
 * failures on either side. The last tests follow the threads that enter Java from C++ and back.
 */
#include "platform/java/Proxy.h"

#include <thread>

#include "tests/java/JavaTest.h"

using namespace java_test;
using jni::NullableString;
using jni::Proxy;
using jni::ProxyArgs;
using platform::LogSeverity;

namespace {

constexpr const char* kRunnable = "java.lang.Runnable";

}  // namespace

class JavaProxy : public JavaTest {};

TEST_F(JavaProxy, ObjectMethodsAreAnsweredByTheProxy) {
    const auto proxy = std::make_shared<Proxy>(kRunnable);
    const auto other = std::make_shared<Proxy>(kRunnable);
    // No handlers are set here: toString, hashCode and equals are answered by the proxy itself.
    const jni::Class p = probe();
    EXPECT_EQ(jni::callStatic<NullableString>(p, "describe", proxy).value(),
              "NativeProxy[java.lang.Runnable]");
    EXPECT_EQ(jni::callStatic<std::int32_t>(p, "hashOf", proxy).value(), proxy->hashCode());
    EXPECT_NE(proxy->hashCode(), other->hashCode());
    EXPECT_TRUE(jni::callStatic<bool>(p, "same", proxy, proxy).value());
    EXPECT_FALSE(jni::callStatic<bool>(p, "same", proxy, other).value());
    // The proxy's Java object stays the same one while Java holds it.
    EXPECT_TRUE(proxy->javaObject().value().sameAs(proxy->javaObject().value()));
}

TEST_F(JavaProxy, HandlerRunsOnTheCallingJavaThreadWithUnboxedArguments) {
    const auto proxy = std::make_shared<Proxy>("com.zorva.zrv.idal.IZRVRewardADCallback");
    std::string seen;
    // Capturing locals by reference works because fireReward returns only after the handler has
    // run. The thread name is asked from inside the handler to show where it runs.
    proxy->on("onReward", [&](const ProxyArgs& args) {
        seen = args.string(0).value_or("?") + "/" + std::to_string(args.integer(1)) + "/" +
               (args.boolean(2) ? "true" : "false") + " on " +
               jni::callStatic<NullableString>(probe(), "currentThreadName").value().value_or("?");
    });
    ASSERT_TRUE(jni::call<void>(sdk(), "setRewardAdCallback", proxy).ok());
    EXPECT_TRUE(jni::callStatic<bool>(control(), "fireReward", "gold \xf0\x9f\x92\xb0", 7, true).value());
    EXPECT_EQ(seen, "gold \xf0\x9f\x92\xb0/7/true on zrv-answer");
}

TEST_F(JavaProxy, ArgumentsReadAsTheWrongTypeGiveDefaults) {
    const auto proxy = std::make_shared<Proxy>("com.zorva.zrv.idal.UserSourceCallback");
    // The starting values differ from the defaults checked below, so each check also proves that
    // the handler ran.
    std::optional<std::string> source = "unset";
    std::int32_t asInt = -1;
    std::string missing = "unset";
    proxy->on("onResult", [&](const ProxyArgs& args) {
        source = args.string(1);
        asInt = args.integer(0);
        missing = args.string(5).value_or("none");
    });
    ASSERT_TRUE(jni::call<void>(sdk(), "getUserSource", proxy).ok());
    EXPECT_TRUE(jni::callStatic<bool>(control(), "fireUserSource", true, NullableString()).value());
    EXPECT_EQ(source, std::nullopt);
    EXPECT_EQ(asInt, 0);
    EXPECT_EQ(missing, "none");
    // Three reads but two warnings: a boolean read as an integer and an index past the end. A null
    // string is a proper value of its type.
    EXPECT_EQ(log_.count(LogSeverity::Warning, "of onResult is not"), 2);
}

TEST_F(JavaProxy, MethodWithoutHandlerIsLoggedAndAnsweredWithTheDefault) {
    const auto proxy = std::make_shared<Proxy>("java.util.function.IntSupplier");
    // getAsInt has to return an int, so Java gets 0 and the call itself succeeds.
    EXPECT_EQ(jni::callStatic<std::int32_t>(probe(), "supply", proxy).value(), 0);
    EXPECT_EQ(log_.count(LogSeverity::Warning, "no handler for java.util.function.IntSupplier.getAsInt"), 1);
}

TEST_F(JavaProxy, ThrowingHandlerIsLoggedAndJavaGoesOn) {
    const auto proxy = std::make_shared<Proxy>(kRunnable);
    // A C++ exception must not unwind through Java frames, so it is stopped and logged before
    // control returns to Java, which sees a normal return.
    proxy->on("run", [](const ProxyArgs&) { throw std::runtime_error("handler broke"); });
    EXPECT_TRUE(jni::callStatic<void>(probe(), "runOnNewThread", proxy).ok());
    EXPECT_EQ(log_.count(LogSeverity::Error, "handler broke"), 1);
}

TEST_F(JavaProxy, DisconnectedProxyIgnoresLaterCalls) {
    int runs = 0;
    const auto proxy = std::make_shared<Proxy>(kRunnable);
    proxy->on("run", [&](const ProxyArgs&) { ++runs; });
    ASSERT_TRUE(jni::callStatic<void>(probe(), "runOnNewThread", proxy).ok());
    proxy->disconnect();
    EXPECT_FALSE(proxy->connected());
    // Java still holds the object and may call it. The call succeeds on the Java side, but the
    // handler does not run again, so the count stays at 1.
    ASSERT_TRUE(jni::callStatic<void>(probe(), "runOnNewThread", proxy).ok());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log_.count(LogSeverity::Warning, "reached a disconnected proxy"), 1);
}

TEST_F(JavaProxy, ProxyDroppedHereKeepsWorkingWhileJavaHoldsIt) {
    // Declared outside the block, since the handler writes to it after the local proxy pointer is
    // gone.
    int calls = 0;
    {
        auto proxy = std::make_shared<Proxy>("com.zorva.zrv.idal.ZRVCalllback");
        proxy->on("onCall", [&calls](const ProxyArgs&) { ++calls; });
        ASSERT_TRUE(jni::call<void>(sdk(), "setZrvCallback", proxy).ok());
    }
    // The only C++ pointer in this test has ended; the Java object held by the SDK keeps the
    // handler alive.
    EXPECT_TRUE(jni::callStatic<bool>(control(), "fireCommon", 1, "after").value());
    EXPECT_EQ(calls, 1);
}

TEST_F(JavaProxy, CallToAReleasedProxyIsLoggedAndIgnored) {
    // An id the bridge never handed out stands for a proxy whose C++ half is gone.
    const auto orphan = jni::callStatic<jni::Object>(standIn("com.meadowraid.engine.NativeInvocationHandler"),
                                                     "create", std::int64_t{1} << 60, kRunnable);
    ASSERT_TRUE(orphan.ok()) << orphan.error().describe();
    EXPECT_TRUE(jni::callStatic<void>(probe(), "runOnNewThread", orphan.value()).ok());
    EXPECT_EQ(jni::callStatic<std::int32_t>(probe(), "hashOf", orphan.value()).value(), 0);
    // Two warnings because two calls arrive, run and hashCode; the second is answered with 0.
    EXPECT_EQ(log_.count(LogSeverity::Warning, "reached a proxy that was already released"), 2);
}

TEST_F(JavaProxy, BadProxiesFailSoft) {
    // On the stack, not owned by a shared_ptr: such a proxy gets no Java object, as nothing could
    // share its ownership with Java.
    Proxy unowned(kRunnable);
    EXPECT_FALSE(unowned.javaObject().ok());
    const auto notAnInterface = std::make_shared<Proxy>("java.lang.String");
    const auto missing = std::make_shared<Proxy>("com.meadowraid.NoSuchInterface");
    EXPECT_FALSE(notAnInterface->javaObject().ok());
    // The Java object is made when the proxy is passed as an argument, so a missing interface
    // shows up as the error of this call.
    const auto result = jni::callStatic<void>(probe(), "runOnNewThread", missing);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find("ClassNotFoundException"), std::string::npos)
        << result.error().message;
}

TEST_F(JavaProxy, HandlerMayCallBackIntoJavaFromTheJavaThread) {
    const auto proxy = std::make_shared<Proxy>(kRunnable);
    std::int32_t sum = 0;
    proxy->on("run",
              [&](const ProxyArgs&) { sum = jni::callStatic<std::int32_t>(probe(), "add", 20, 22).value(); });
    ASSERT_TRUE(jni::callStatic<void>(probe(), "runOnNewThread", proxy).ok());
    // runOnNewThread waits for its thread, so the sum can be read here without a lock: 20 + 22.
    EXPECT_EQ(sum, 42);
    // The Java thread was Java's own: the bridge neither attached nor detached it, and it ended normally.
    EXPECT_EQ(jni::callStatic<std::int32_t>(probe(), "countThreadsNamed", "probe-worker").value(), 0);
}

TEST_F(JavaProxy, GameThreadsAreAttachedOnFirstUseAndDetachedWhenTheyEnd) {
    const jni::Class p = probe();
    // Counted relative to the start, because other attached threads may carry the same name.
    const std::int32_t before =
        jni::callStatic<std::int32_t>(p, "countThreadsNamed", "meadowraid-native").value();
    std::int32_t during = -1;
    std::string name;
    // The new thread does nothing to prepare for Java; its first call attaches it under the
    // bridge's name.
    std::thread worker([&] {
        name = jni::callStatic<NullableString>(p, "currentThreadName").value().value_or("?");
        during = jni::callStatic<std::int32_t>(p, "countThreadsNamed", "meadowraid-native").value();
    });
    // The join makes the captured results readable here, and the thread's end has detached it, so
    // the last count is back to the first.
    worker.join();
    EXPECT_EQ(name, "meadowraid-native");
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(jni::callStatic<std::int32_t>(p, "countThreadsNamed", "meadowraid-native").value(), before);
}
