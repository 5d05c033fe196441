// This binary never starts a JVM: the sanitizers and HotSpot's own signal handling do not mix, and the
// game must run without Java anyway. Whatever asks the Java bridge here gets its failure path; the
// Java-backed behaviour is tested in the JVM test binary.
#include <gtest/gtest.h>

#include "platform/java/Jvm.h"

namespace {

class WithoutJava : public testing::Environment {
public:
    void SetUp() override {
        platform::jni::JvmSettings settings;
        settings.libjvmPath = "/nonexistent/libjvm.so";
        platform::jni::configure(std::move(settings));
    }
};

[[maybe_unused]] testing::Environment* const kWithoutJava =
    testing::AddGlobalTestEnvironment(new WithoutJava);

}  // namespace
