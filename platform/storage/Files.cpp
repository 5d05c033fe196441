/*
 * Reads, writes, copies and renames whole files through POSIX calls and std::filesystem. Where a
 * function has a form with an std::error_code and one without, the first does the work and the
 * second calls it and logs. Atomic writing puts a rename and a directory sync after writeFile, and
 * moveAsideKeepingOlder builds on renameNoReplace. The data directory is shared state: one mutex
 * guards the chosen and the resolved path, and setDataDirectory clears the resolved one so that
 * the next dataDirectory call works it out again.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <system_error>

#include "platform/log/Log.h"

namespace platform {
namespace {

using Path = Files::Path;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kTemporarySuffix = ".tmp";

void warn(std::string_view what, const Path& path, const std::error_code& error) {
    log::warning(std::string(what) + " " + path.string() + ": " + error.message());
}

// Takes errno as it stands, so it must run straight after the failing call, before another call
// can overwrite it.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// write may take just part of the text, so the loop drops what was written and goes on with the
// rest. A call interrupted by a signal is tried again.
bool writeFully(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Creates or truncates `path` and writes `text`; with `durable` the data is on the disk before it returns.
std::error_code writeFile(const Path& path, std::string_view text, bool durable) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return lastError();
    std::error_code error;
    if (!writeFully(fd, text) || (durable && ::fsync(fd) != 0)) error = lastError();
    // Once the file is open, close runs whether or not the writing worked, so the descriptor is
    // not leaked. Its own error counts when nothing failed earlier, since some file systems report
    // a lost write only here.
    if (::close(fd) != 0 && !error) error = lastError();
    return error;
}

// Makes a finished rename survive a power cut; a failure here loses nothing that was not at risk anyway.
void syncDirectoryOf(const Path& path) {
    // A bare file name has no parent part; its directory is then the working directory.
    const Path parent = path.has_parent_path() ? path.parent_path() : Path(".");
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Reads until read returns 0, which marks the end of the file. The descriptor stays the caller's
// to close, on failure too.
std::optional<std::string> readOpenFile(int fd, std::size_t maxBytes, std::error_code& error) {
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = lastError();
            return std::nullopt;
        }
        if (got == 0) return text;
        // Checked as it grows, so a huge file costs one buffer more than the bound, never its whole size.
        if (static_cast<std::size_t>(got) > maxBytes - text.size()) {
            // text never grows past maxBytes, so the subtraction above cannot wrap round. With
            // maxBytes 100 and 60 bytes held, a piece of 40 is accepted and one of 41 refused.
            error = std::make_error_code(std::errc::file_too_large);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// Gives file_exists when `to` is taken; moveAsideKeepingOlder relies on that code to go on to its
// next name.
std::error_code renameNoReplace(const Path& from, const Path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (errno != EINVAL && errno != ENOSYS) return lastError();
    // A file system without the no-replace flag: look first (lstat, so a dangling link counts as taken).
    struct stat taken {};
    if (::lstat(to.c_str(), &taken) == 0) return std::make_error_code(std::errc::file_exists);
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
}

Path defaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is invalid and must be ignored.
    if (xdg && *xdg && Path(xdg).is_absolute()) return Path(xdg) / "meadowraid";
    // An empty value counts as unset, as it does for XDG_DATA_HOME.
    const char* home = std::getenv("HOME");
    if (home && *home) return Path(home) / ".local" / "share" / "meadowraid";
    log::warning("Neither XDG_DATA_HOME nor HOME is set; keeping the game's data in the working directory");
    return Files::workingDirectory() / "meadowraid-data";
}

struct DataDirectory {
    std::mutex mutex;
    // Empty stands for the default directory.
    Path chosen;
    // Empty until dataDirectory fills it in.
    Path resolved;
};

// A function-local static is built on first use, so it is ready even for a call made while other
// static objects are being initialised.
DataDirectory& dataDirectoryState() {
    static DataDirectory state;
    return state;
}

}  // namespace

std::optional<std::string> Files::readAllText(const Path& path) {
    std::error_code error;
    auto text = readAllText(path, std::numeric_limits<std::size_t>::max(), error);
    if (!text && error != std::errc::no_such_file_or_directory) warn("Cannot read", path, error);
    return text;
}

std::optional<std::string> Files::readAllText(const Path& path, std::size_t maxBytes,
                                              std::error_code& error) {
    error.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = lastError();
        return std::nullopt;
    }
    std::optional<std::string> text = readOpenFile(fd, maxBytes, error);
    ::close(fd);
    // The mark is removed after the bounded read, so its three bytes count towards maxBytes: a
    // mark and 98 bytes are refused at a bound of 100.
    if (text && text->starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
    return text;
}

bool Files::writeAllText(const Path& path, std::string_view text) {
    // The target is truncated first and not flushed, so a failure part-way can leave a shortened
    // file.
    const auto error = writeFile(path, text, false);
    if (error) warn("Cannot write", path, error);
    return !error;
}

bool Files::writeAllTextAtomic(const Path& path, std::string_view text) {
    std::error_code error;
    if (writeAllTextAtomic(path, text, error)) return true;
    warn("Cannot write", path, error);
    return false;
}

bool Files::writeAllTextAtomic(const Path& path, std::string_view text, std::error_code& error) {
    Path temporary = path;
    // Added to the full name, so the temporary file lies beside its target and the rename can
    // replace the target in one step.
    temporary += kTemporarySuffix;
    // The text must be on the disk before the rename gives it the real name; otherwise a power cut
    // could leave that name on an incomplete file.
    error = writeFile(temporary, text, true);
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = lastError();
    // error already holds the cause, so whatever unlink does to errno cannot hide it.
    if (error) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

bool Files::exists(const Path& path) {
    std::error_code ignored;
    // An error while looking, such as a directory that may not be searched, gives false.
    return std::filesystem::exists(path, ignored);
}

void Files::createDirectory(const Path& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path.is_relative() ? dataDirectory() / path : path, ignored);
}

bool Files::copyFile(const Path& from, const Path& to) {
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error) warn("Cannot copy " + from.string() + " to", to, error);
    return !error;
}

bool Files::moveAside(const Path& path, std::string_view suffix) {
    Path aside = path;
    aside += suffix;
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) warn("Cannot move aside", path, error);
    return !error;
}

std::optional<Path> Files::moveAsideKeepingOlder(const Path& path, std::string_view suffix, int copies,
                                                 std::error_code& error) {
    // Starting as file_exists lets the loop take its first turn. With copies at zero or below, it
    // is also the error the caller gets.
    error = std::make_error_code(std::errc::file_exists);
    Path aside;
    // Ends at the first success or at an error other than a taken name. With suffix ".bad" and 3
    // copies, the endings tried are ".bad", ".bad.2" and ".bad.3".
    for (int copy = 1; copy <= copies && error == std::errc::file_exists; ++copy) {
        aside = path;
        aside += suffix;
        if (copy > 1) aside += std::string(".").append(std::to_string(copy));
        error = renameNoReplace(path, aside);
        if (!error) return aside;
    }
    // Every name is taken: the newest copy gives way, so the oldest ones stay and the file still moves.
    if (error == std::errc::file_exists && copies > 0) {
        // aside still holds the last name tried, and this rename, unlike renameNoReplace, replaces
        // the file there.
        std::filesystem::rename(path, aside, error);
        if (!error) return aside;
    }
    return std::nullopt;
}

Path Files::dataDirectory() {
    auto& state = dataDirectoryState();
    std::lock_guard lock(state.mutex);
    if (state.resolved.empty()) {
        state.resolved = state.chosen.empty() ? defaultDataDirectory() : state.chosen;
        std::error_code error;
        std::filesystem::create_directories(state.resolved, error);
        // resolved stays set even when the creation fails, so the attempt and its warning are not
        // repeated on later calls.
        if (error) warn("Cannot create the data directory", state.resolved, error);
    }
    return state.resolved;
}

void Files::setDataDirectory(const Path& directory) {
    auto& state = dataDirectoryState();
    std::lock_guard lock(state.mutex);
    state.chosen = directory;
    state.resolved.clear();
}

Path Files::workingDirectory() {
    std::error_code error;
    Path here = std::filesystem::current_path(error);
    return error ? Path(".") : here;
}

std::optional<Path> Files::resolveInside(const Path& root, std::string_view relative) {
    // The length is given because the second character is a NUL, which would otherwise end the
    // literal.
    if (relative.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return std::nullopt;
    std::string_view rest = relative;
    for (;;) {
        const auto slash = rest.find('/');
        const auto segment = rest.substr(0, slash);
        // Whole segments are compared, so "a..b" passes. "a//b", "a/" and an empty text each reach
        // an empty segment and give nothing.
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return root / Path(std::string(relative));
}

}  // namespace platform
