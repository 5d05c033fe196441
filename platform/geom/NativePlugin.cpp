/*
 * Finds a shared library by bare name in an ordered list of folders, opens it with dlopen and
 * looks up its functions with dlsym. The constructor searches and stores the handle, which
 * address() reads and close() releases; a move hands it over, so one object closes it. Function
 * pointers may be used only while that handle is open. The configured folder is shared by the
 * whole process and read during construction, so setSearchDir has to come first.
 */
#include "platform/geom/NativePlugin.h"

#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path& searchDirSetting() {
    static fs::path dir;
    return dir;
}

fs::path executableDir() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe.parent_path();
}

// Only a bare name may pick a plug-in, so no caller can make the loader open a file outside its folders.
bool plainName(std::string_view name) {
    // An embedded NUL would cut the file name short once it is passed on as a C string.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Builds log text by appending only (GCC 12 misreports prepending to a temporary string under -O3).
std::string join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
}

std::string inQuotes(std::string_view text) {
    return join({"\"", text, "\""});
}

}  // namespace

std::vector<fs::path> NativePlugin::searchDirs() {
    std::vector<fs::path> dirs;
    if (!searchDirSetting().empty()) dirs.push_back(searchDirSetting());
    // A variable set to nothing counts as unset; an empty folder would make the candidate relative
    // to the working directory.
    if (const char* env = std::getenv("MEADOWRAID_PLUGIN_DIR"); env != nullptr && *env != '\0')
        dirs.emplace_back(env);
    if (fs::path exe = executableDir(); !exe.empty()) dirs.push_back(std::move(exe));
    dirs.emplace_back(MEADOWRAID_PLUGIN_BUILD_DIR);
    return dirs;
}

void NativePlugin::setSearchDir(fs::path dir) {
    searchDirSetting() = std::move(dir);
}

std::string NativePlugin::fileName(std::string_view name) {
    return join({"lib", name, ".so"});
}

NativePlugin::NativePlugin(std::string_view name) : name_(name) {
    if (!plainName(name)) {
        log::error(join({"native plug-in name ", inQuotes(name), " is not a plain library name"}));
        return;
    }
    std::string looked;
    std::string failure;
    for (const fs::path& dir : searchDirs()) {
        const fs::path candidate = dir / fileName(name);
        looked.append(looked.empty() ? "" : ", ").append(dir.string());
        std::error_code error;
        if (!fs::is_regular_file(candidate, error)) continue;
        // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL
        // keeps the library's symbols from resolving those of libraries loaded later.
        handle_ = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ != nullptr) {
            path_ = candidate;
            log::info(join({"native plug-in ", inQuotes(name), " loaded from ", path_.string()}));
            return;
        }
        // A file that will not open does not end the search, and a later failure replaces this
        // reason.
        const char* reason = dlerror();
        failure = reason != nullptr ? reason : join({candidate.string(), ": cannot be opened"});
    }
    if (failure.empty()) failure = join({"no ", fileName(name), " in ", looked});
    log::error(join({"native plug-in ", inQuotes(name), " not loaded: ", failure}));
}

NativePlugin::~NativePlugin() {
    close();
}

NativePlugin::NativePlugin(NativePlugin&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      name_(std::move(other.name_)),
      path_(std::move(other.path_)) {}

NativePlugin& NativePlugin::operator=(NativePlugin&& other) noexcept {
    // Without this test, a self-move would close the library and end up unloaded.
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
        name_ = std::move(other.name_);
        path_ = std::move(other.path_);
    }
    return *this;
}

void* NativePlugin::address(std::string_view symbol) const {
    if (handle_ == nullptr) return nullptr;
    // A string_view need not end in NUL, so dlsym gets a terminated copy.
    void* found = dlsym(handle_, std::string(symbol).c_str());
    if (found == nullptr) {
        log::error(join({"native plug-in ", inQuotes(name_), " has no entry point ", inQuotes(symbol)}));
    }
    return found;
}

void NativePlugin::close() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
    path_.clear();
}

}  // namespace platform
