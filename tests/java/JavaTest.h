#pragma once
// Shared set-up of the JVM tests: one JVM for the process, the stand-in jar reset before each test,
// and short ways to reach the stand-in's controls.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/MainThread.h"
#include "platform/java/Call.h"
#include "platform/java/Jvm.h"
#include "platform/log/Log.h"

namespace java_test {

namespace jni = platform::jni;

inline jni::Class standIn(const char* name) {
    jni::Result<jni::Class> cls = jni::findClass(name);
    EXPECT_TRUE(cls.ok()) << cls.error().describe();
    return cls.value();
}

inline jni::Class control() {
    return standIn("com.zorva.zrv.StandInControl");
}
inline jni::Class probe() {
    return standIn("com.meadowraid.standin.Probe");
}

// Every stand-in call recorded since the test began, one per line.
inline std::string callLog() {
    return jni::callStatic<jni::NullableString>(standIn("com.meadowraid.standin.CallLog"), "text")
        .value()
        .value_or("");
}

inline jni::Object sdk() {
    auto instance = jni::callStatic<jni::Object>(standIn("com.zorva.zrv.ZRVProxyJava"), "getInstance");
    EXPECT_TRUE(instance.ok()) << instance.error().describe();
    return instance.value();
}

class JavaTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(jni::available()) << jni::unavailableReason();
        platform::MainThread::ensureCreated();
        platform::MainThread::drain();
        ASSERT_TRUE(jni::callStatic<void>(control(), "reset").ok());
    }

    platform::log::Capture log_;
};

}  // namespace java_test
