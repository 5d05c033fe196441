/*
 * Opens libjvm at run time, joins or creates the JVM, and gives each calling thread its JNIEnv.
 * The first available() call does the loading under the state's mutex and records either the JVM
 * or the reason for failure; later calls read that outcome. configure() therefore has to come
 * first. env() builds on available() and attaches the thread if needed, and a thread-local
 * Detacher undoes that attachment when the thread ends.
 */
#include "platform/java/Jvm.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>

#include "platform/java/detail/Jni.h"
#include "platform/log/Log.h"

namespace platform::jni {
namespace {

constexpr const char* kDefaultJdk = "/usr/lib/jvm/default-java";
constexpr const char* kThreadName = "meadowraid-native";

using CreateVm = jint (*)(JavaVM**, void**, void*);
using CreatedVms = jint (*)(JavaVM**, jsize, jsize*);

// The mutex guards tried, reason and settings. The vm pointer is atomic so that available() can
// answer without the lock once loading has succeeded.
struct State {
    std::mutex mutex;
    // Set at the first attempt and never cleared, so a failed load is not repeated.
    bool tried = false;
    std::string reason;
    JvmSettings settings;
    std::atomic<JavaVM*> vm{nullptr};
};

// Never destroyed: Java threads may still call in while the process exits.
State& state() {
    static State* s = new State;
    return *s;
}

// Threads the bridge attached leave the JVM when they end. The process's main thread stays attached,
// as it lives as long as the JVM.
struct Detacher {
    // Stays null on threads the bridge did not attach, so their end detaches nothing.
    JavaVM* vm = nullptr;
    ~Detacher() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Detacher t_detacher;

JNIEnv* attach(JavaVM* vm) {
    JNIEnv* env = nullptr;
    // A thread that is already attached, such as one Java started, returns here without arming the
    // Detacher; detaching it is not the bridge's business.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), detail::kJniVersion) == JNI_OK) return env;
    JavaVMAttachArgs args{detail::kJniVersion, const_cast<char*>(kThreadName), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    // On Linux the thread id equals the process id only on the main thread.
    if (gettid() != getpid()) t_detacher.vm = vm;
    return env;
}

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so the next source is tried.
    return value && *value ? value : nullptr;
}

std::string classPath(const JvmSettings& settings) {
    if (!settings.classPath.empty()) return settings.classPath;
    if (const char* path = environment("MEADOWRAID_JAVA_CLASSPATH")) return path;
    return MEADOWRAID_STANDIN_JAR;
}

std::vector<std::string> jvmOptions(const JvmSettings& settings, const std::string& path) {
    // -Xrs: the game, not the JVM, decides what Ctrl-C and SIGTERM do.
    std::vector<std::string> options = {"-Djava.class.path=" + path, "-Xrs"};
    if (const char* extra = environment("MEADOWRAID_JAVA_OPTIONS")) {
        std::istringstream words(extra);
        // Splitting knows no quotes: "-Dname=a b" becomes the two options "-Dname=a" and "b".
        for (std::string word; words >> word;) options.push_back(word);
    }
    options.insert(options.end(), settings.options.begin(), settings.options.end());
    return options;
}

void warnIfMissing(const std::string& path) {
    if (path.empty()) {
        log::warning("Java bridge: no class path; only the JDK's own classes can be called");
    } else if (path.find(':') == std::string::npos && !std::filesystem::exists(path)) {
        log::warning("Java bridge: the class path " + path + " does not exist");
    }
}

// Opens the first libjvm that loads; `from` says which.
void* openLibjvm(const JvmSettings& settings, std::string& from, std::string& why) {
    const auto candidates =
        libjvmCandidates(settings.libjvmPath, environment("MEADOWRAID_LIBJVM"), environment("JAVA_HOME"));
    why = "no libjvm could be opened:";
    for (const std::string& path : candidates) {
        if (void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
            from = path;
            why.clear();
            return lib;
        }
        // dlerror describes the latest failure, so it is read before the next dlopen. The text
        // collects a reason for each candidate and is cleared if a later one opens.
        why += " " + path + " (" + dlerror() + ")";
    }
    return nullptr;
}

// The JVM already in the process (the game was started from Java), or a new one.
JNIEnv* startVm(void* lib, const JvmSettings& settings, const std::string& path, JavaVM*& vm,
                std::string& why) {
    const auto created = reinterpret_cast<CreatedVms>(dlsym(lib, "JNI_GetCreatedJavaVMs"));
    const auto create = reinterpret_cast<CreateVm>(dlsym(lib, "JNI_CreateJavaVM"));
    if (!created || !create) {
        why = "libjvm lacks the invocation API";
        return nullptr;
    }
    jsize count = 0;
    // A JVM that is already running keeps its own options; the settings and class path given here
    // are not applied to it.
    if (created(&vm, 1, &count) == JNI_OK && count > 0) {
        JNIEnv* env = attach(vm);
        if (!env) why = "could not join the JVM already running";
        return env;
    }

    std::vector<std::string> options = jvmOptions(settings, path);
    std::vector<JavaVMOption> raw;
    // The raw options point into the strings in `options`, so that vector must stay unchanged
    // until the JVM has been created.
    for (std::string& option : options) raw.push_back(JavaVMOption{option.data(), nullptr});
    // JNI_FALSE makes an unrecognized option fail the start instead of being ignored.
    JavaVMInitArgs args{detail::kJniVersion, static_cast<jint>(raw.size()), raw.data(), JNI_FALSE};
    JNIEnv* env = nullptr;
    const jint rc = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
        why = "the JVM did not start (error " + std::to_string(rc) + "; check the options)";
        return nullptr;
    }
    // Creating the JVM also attaches the calling thread, so it needs the same detaching as in
    // attach().
    if (gettid() != getpid()) t_detacher.vm = vm;
    return env;
}

void load(State& s) {
    std::string why, from;
    void* lib = openLibjvm(s.settings, from, why);
    const std::string path = classPath(s.settings);
    JavaVM* vm = nullptr;
    JNIEnv* env = lib ? startVm(lib, s.settings, path, vm, why) : nullptr;
    // A JVM without the classes and methods the bridge relies on counts as unavailable, even
    // though it is running.
    if (env && !detail::loadKnown(env, why)) env = nullptr;
    if (!env) {
        s.reason = why;
        log::warning("Java bridge unavailable: " + why);
        return;
    }
    warnIfMissing(path);
    // Stored last, with release order: a thread that sees the pointer through the acquire load in
    // available() also sees what loadKnown set up.
    s.vm.store(vm, std::memory_order_release);
    log::info("Java bridge: JVM from " + from + ", class path " + path);
}

}  // namespace

std::vector<std::string> libjvmCandidates(std::string_view configured, const char* environmentOverride,
                                          const char* javaHome) {
    // A named libjvm is used alone: falling back would hide a wrong setting.
    if (!configured.empty()) return {std::string(configured)};
    if (environmentOverride && *environmentOverride) return {environmentOverride};
    std::vector<std::string> out;
    // With JAVA_HOME set to /opt/jdk, /opt/jdk/lib/server/libjvm.so is tried first and the default
    // JDK after it.
    if (javaHome && *javaHome) out.push_back(std::string(javaHome) + "/lib/server/libjvm.so");
    out.push_back(std::string(kDefaultJdk) + "/lib/server/libjvm.so");
    return out;
}

bool configure(JvmSettings settings) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.tried) {
        log::warning("Java bridge: settings given after the JVM was first used are ignored");
        return false;
    }
    s.settings = std::move(settings);
    return true;
}

bool available() {
    State& s = state();
    if (s.vm.load(std::memory_order_acquire)) return true;
    // Threads arriving during the load wait here and then see its outcome. As the lock is held
    // throughout, load() must not call available(), env() or unavailableReason(), which would lock
    // the same mutex again.
    std::lock_guard lock(s.mutex);
    if (!s.tried) {
        s.tried = true;
        load(s);
    }
    return s.vm.load() != nullptr;
}

std::string unavailableReason() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.reason;
}

namespace detail {

JNIEnv* env() {
    // Null means either that there is no JVM or that this thread could not be attached; callers
    // report both as unavailable.
    if (!available()) return nullptr;
    return attach(state().vm.load(std::memory_order_acquire));
}

}  // namespace detail
}  // namespace platform::jni
