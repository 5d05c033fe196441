#pragma once
// Whole-file text reads and writes, the per-user data directory, and the path guard for names that come
// from content or from saved text. Failures come back as results (and a warning line); whether to retry or
// stay silent is the caller's choice. The forms that take an std::error_code log nothing, for callers that
// tell the whole story of a failure in one line of their own.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

class Files {
public:
    using Path = std::filesystem::path;

    // The whole file as UTF-8, a leading byte-order mark removed. Nothing when it is missing or unreadable;
    // only the unreadable case logs, since a missing file is the normal first start.
    static std::optional<std::string> readAllText(const Path& path);
    // The same, quietly and bounded: a file larger than maxBytes is refused after reading at most a little
    // more than that (std::errc::file_too_large). A missing file gives std::errc::no_such_file_or_directory.
    static std::optional<std::string> readAllText(const Path& path, std::size_t maxBytes,
                                                  std::error_code& error);
    // Creates or truncates; UTF-8 without a byte-order mark.
    static bool writeAllText(const Path& path, std::string_view text);
    // Writes path + ".tmp" in the same directory, flushes it to the disk and renames it over the target, so a
    // crash or a full disk leaves either the old file or the new one, never a torn one. On failure the old
    // file is untouched and the temporary file removed.
    static bool writeAllTextAtomic(const Path& path, std::string_view text);
    static bool writeAllTextAtomic(const Path& path, std::string_view text, std::error_code& error);

    static bool exists(const Path& path);
    // With any missing parents; a relative path is taken from the data directory, the root screen captures
    // and saves write under. Failures are ignored: a later write into it reports them.
    static void createDirectory(const Path& path);
    // Replaces `to` when it exists.
    static bool copyFile(const Path& from, const Path& to);
    // Renames path to path + suffix ("prefs.json" -> "prefs.json.bad"), replacing an older one, so a damaged
    // file is kept for inspection instead of being overwritten.
    static bool moveAside(const Path& path, std::string_view suffix);
    // Renames path to the first free name of path + suffix, path + suffix + ".2", ... path + suffix + "." +
    // copies, so the earlier copies are kept; when every name is taken the last one is replaced, so the
    // oldest copies stay. A rename needs no read access to the file itself. The name it now has, or
    // nothing when the rename fails.
    static std::optional<Path> moveAsideKeepingOlder(const Path& path, std::string_view suffix, int copies,
                                                     std::error_code& error);

    // Per user and writable: $XDG_DATA_HOME/meadowraid, else $HOME/.local/share/meadowraid. Created when it
    // is first asked for.
    static Path dataDirectory();
    // For the command line and tests; an empty path goes back to the default.
    static void setDataDirectory(const Path& directory);
    static Path workingDirectory();

    // root / relative when `relative` stays inside root: no "..", ".", empty segment (so no leading, doubled
    // or trailing '/'), '\\' or NUL. Resource paths and names read from a save file go through this, so no
    // text can reach a file outside its root.
    static std::optional<Path> resolveInside(const Path& root, std::string_view relative);
};

}  // namespace platform
