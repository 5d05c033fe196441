// Run in processes where no JVM can start: ctest names a missing libjvm, or passes an option the JVM
// refuses.
#include <cstdlib>

#include "platform/java/Android.h"
#include "platform/java/Proxy.h"
#include "tests/java/JavaTest.h"

using namespace java_test;

TEST(JavaUnavailable, TheBridgeSaysSoOnceAndEveryCallFailsSoft) {
    // Capturing starts before the first bridge call of the test, so a warning given by that call
    // is counted too.
    platform::log::Capture log;
    if (jni::available()) GTEST_SKIP() << "a JVM loaded; this test needs a process without one";
    const char* libjvm = std::getenv("MEADOWRAID_LIBJVM");
    // With a library named in the environment, the reason must contain that name; otherwise it
    // must contain the general text.
    const std::string cause = libjvm ? libjvm : "the JVM did not start";
    EXPECT_NE(jni::unavailableReason().find(cause), std::string::npos) << jni::unavailableReason();

    const auto cls = jni::findClass("com.zorva.zrv.ZRVProxyJava");
    EXPECT_FALSE(cls.ok());
    EXPECT_EQ(cls.error().message, "Java bridge unavailable");
    // The class from the failed lookup is used on purpose: calling through it must give false, not
    // crash.
    EXPECT_FALSE(jni::callStatic<bool>(cls.value(), "isRewardAdReady").value());
    // The 3 is an argument meant for Java, so it does not come back; the neutral 0 does.
    EXPECT_EQ(jni::call<std::int32_t>(jni::Object(), "getConfigInt", "k", 3).value(), 0);
    EXPECT_EQ(jni::call<jni::NullableString>(jni::Object(), "getChannel").value(), std::nullopt);
    EXPECT_FALSE(jni::newHashMap({{"a", "b"}}).ok());
    EXPECT_FALSE(std::make_shared<jni::Proxy>("java.lang.Runnable")->javaObject().ok());
    EXPECT_FALSE(jni::currentActivity().ok());
    EXPECT_FALSE(jni::systemVersion().ok());
    EXPECT_FALSE(jni::hasLaunchIntent("com.example").value());
    // One warning covers all the failed calls above.
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "Java bridge unavailable"), 1);
}
