#pragma once
// The process's Java VM, loaded on first use. libjvm is opened at run time, so the game runs on a machine
// without Java: the bridge then reports itself unavailable (one log line) and every call fails soft.
// A JVM cannot be created again after it is destroyed, so it lives as long as the process.

#include <string>
#include <string_view>
#include <vector>

namespace platform::jni {

struct JvmSettings {
    // Empty: MEADOWRAID_LIBJVM, then $JAVA_HOME/lib/server/libjvm.so, then the Debian default JDK.
    std::string libjvmPath;
    // Empty: MEADOWRAID_JAVA_CLASSPATH, then the stand-in jar built with the game.
    std::string classPath;
    // Extra JVM options ("-Dkey=value", "-Xmx64m"), after those in MEADOWRAID_JAVA_OPTIONS (split at spaces).
    std::vector<std::string> options;
};

// Takes effect only before the JVM is first used; afterwards it is logged and refused.
bool configure(JvmSettings settings);

// Loads the JVM on the first call (attaching the calling thread); later calls only report.
bool available();

// Why the bridge is unavailable; empty while it is available or not yet tried.
std::string unavailableReason();

// Where libjvm is looked for, in order: the setting, the environment override, JAVA_HOME, the default JDK.
std::vector<std::string> libjvmCandidates(std::string_view configured, const char* environmentOverride,
                                          const char* javaHome);

}  // namespace platform::jni
