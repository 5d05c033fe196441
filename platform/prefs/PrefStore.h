#pragma once
// The process-wide preference store: small typed values by key, kept in "prefs.json" in the data directory.
// Each key holds one type at a time (the last write decides); reading it as another type gives the default.
// Writes are visible at once and reach the disk on save(), which the engine also calls at quit and whenever
// the application pauses, since phones kill paused games without warning. Safe to call from any thread.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class PrefStore {
public:
    // The file holds a few options: one this large is not ours, and is treated as damaged without parsing it.
    static constexpr std::size_t kFileSizeLimit = 1 << 20;

    static int getInt(std::string_view key, int defaultValue = 0);
    static void setInt(std::string_view key, int value);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    // A NaN or infinite value is refused with a warning, so the file always reads back.
    static void setFloat(std::string_view key, float value);
    static std::string getString(std::string_view key, std::string_view defaultValue = {});
    static void setString(std::string_view key, std::string_view value);

    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();

    // Writes the file atomically when something changed since the last load or save. False when the write
    // failed (the values stay in memory for the next try) or when a damaged file could not be moved aside:
    // the store never overwrites a file it could not read.
    static bool save();

    // Reads the file in the current data directory now, dropping unsaved values. A damaged, unreadable or
    // far too large file gives an empty store and is renamed to "prefs.json.bad", with one warning line
    // that names the cause but never quotes the file.
    static void load();
    // Forgets everything in memory; the next call reads the file again. Tests use it after pointing
    // Files::setDataDirectory at a temporary directory.
    static void reset();

    // The file the store reads and writes, in the data directory of its last load.
    static std::filesystem::path filePath();
};

}  // namespace platform
