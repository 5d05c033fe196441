#include "platform/java/Android.h"

#include "tests/java/JavaTest.h"

using namespace java_test;

class JavaAndroid : public JavaTest {
protected:
    jni::Class device() { return standIn("com.meadowraid.standin.Device"); }
};

TEST_F(JavaAndroid, SystemVersionFollowsTheDevice) {
    // Read once before the change, so that the 25 below shows a fresh read of the device, not a
    // value kept from the first call.
    EXPECT_EQ(jni::systemVersion().value(), 30);
    ASSERT_TRUE(jni::callStatic<void>(device(), "setSystemVersion", 25).ok());
    EXPECT_EQ(jni::systemVersion().value(), 25);
}

TEST_F(JavaAndroid, LaunchIntentOnlyForInstalledPackages) {
    ASSERT_TRUE(jni::callStatic<void>(device(), "install", "com.example.maps").ok());
    EXPECT_TRUE(jni::hasLaunchIntent("com.example.maps").value());
    const auto other = jni::hasLaunchIntent("com.example.none");
    // An unknown package is a successful query whose answer is false; only a query that could not
    // be made is an error.
    ASSERT_TRUE(other.ok());
    EXPECT_FALSE(other.value());
}

TEST_F(JavaAndroid, WithoutAnActivityEveryQueryFails) {
    ASSERT_TRUE(jni::callStatic<void>(device(), "setActivityPresent", false).ok());
    EXPECT_FALSE(jni::currentActivity().ok());
    const auto installed = jni::hasLaunchIntent("com.example.maps");
    EXPECT_FALSE(installed.ok());
    // The value of a failed result may still be read and is false.
    EXPECT_FALSE(installed.value());
}

TEST_F(JavaAndroid, VibrationPluginFromTheCurrentActivity) {
    const auto activity = jni::currentActivity();
    ASSERT_TRUE(activity.ok()) << activity.error().describe();
    // createInstance takes an Activity; the current one is the engine's subclass.
    const auto plugin = jni::callStatic<jni::Object>(standIn("com.tavelo52.utilslibrary.Utils"),
                                                     "createInstance", activity.value());
    ASSERT_TRUE(plugin.ok()) << plugin.error().describe();
    ASSERT_TRUE(jni::call<void>(plugin.value(), "Vibrate", 40, 100).ok());
    EXPECT_EQ(callLog(), "Utils.createInstance(GameActivity)\nUtils.Vibrate(40, 100)\n");
}

TEST_F(JavaAndroid, FailingPluginCreationIsAnError) {
    ASSERT_TRUE(
        jni::callStatic<void>(standIn("com.meadowraid.standin.CallLog"), "throwOn", "Utils.createInstance")
            .ok());
    const auto plugin = jni::callStatic<jni::Object>(standIn("com.tavelo52.utilslibrary.Utils"),
                                                     "createInstance", jni::currentActivity().value());
    EXPECT_FALSE(plugin.ok());
    // The failed result holds a null object.
    EXPECT_TRUE(plugin.value().isNull());
}
