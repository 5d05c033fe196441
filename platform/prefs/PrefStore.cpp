/*
 * Keeps preferences in memory as a map of ints, floats and strings, backed by one JSON file in the
 * data directory. The first access through withContents loads the file; setters and deletes then
 * change only the map and mark it dirty, and nothing reaches the disk until save. A single mutex
 * guards the shared Store for the whole of each operation. load and reset both drop unsaved
 * changes, the first reading the file again at once, the second leaving that to the next access.
 */
#include "platform/prefs/PrefStore.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <variant>

#include "platform/json/JsonDepth.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

constexpr std::string_view kFileName = "prefs.json";
constexpr std::string_view kAsideSuffix = ".bad";

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// A default-built Contents means "not loaded yet", which is how reset returns to the start.
struct Contents {
    bool loaded = false;
    // Set when the map may differ from the file; save skips the write while it is false.
    bool dirty = false;
    // A damaged file could not be moved aside, so saving would destroy it.
    bool protectFile = false;
    Files::Path file;
    Values values;
};

struct Store {
    std::mutex mutex;
    Contents contents;
};

Store& store() {
    static Store instance;
    return instance;
}

std::string serialise(const Values& values) {
    Json root = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            root[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            root[key] = jsonNumber(*f);
        } else {
            root[key] = std::get<std::string>(value);
        }
    }
    // Invalid UTF-8 in a text is replaced rather than making dump throw, so such a text reads back
    // changed.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Value> valueOf(const Json& json) {
    // Tested before the signed case, since an unsigned number also counts as an integer and a huge
    // one would wrap: 18446744073709551615 would read as -1. Here 2147483647 passes and 2147483648
    // is refused.
    if (json.is_number_unsigned()) {
        const auto n = json.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(n);
    }
    if (json.is_number_integer()) {
        const auto n = json.get<std::int64_t>();
        if (n < INT_MIN || n > INT_MAX) return std::nullopt;
        return static_cast<int>(n);
    }
    // The notation decides the type: 3 loads as an int, 3.0 as a float.
    if (json.is_number_float()) {
        const auto f = nearestFloat(json.get<double>());
        if (!f) return std::nullopt;
        return *f;
    }
    if (json.is_string()) return json.get<std::string>();
    // Booleans, nulls, arrays and nested objects end here, and parse then rejects the whole file.
    return std::nullopt;
}

// The whole file or nothing: a value this store could not have written means the file is not ours to trust.
std::optional<Values> parse(const std::string& text, std::string& reason) {
    // Runs on the raw text, before the parser builds anything from it.
    if (jsonTooDeepAt(text)) {
        reason = "it nests deeper than any preferences file";
        return std::nullopt;
    }
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception&) {
        // The parser's own message quotes the bytes it stopped at, and those are the player's file.
        reason = "it is not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        reason = "it is not a JSON object";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, json] : root.items()) {
        auto value = valueOf(json);
        if (!value) {
            reason = "the value of \"" + key + "\" is not a 32-bit integer, a float or a text";
            return std::nullopt;
        }
        values.insert_or_assign(key, std::move(*value));
    }
    return values;
}

// Expects c.file to be set and the values still empty, as loadLocked leaves them.
void keepAside(Contents& c, const std::string& reason) {
    const std::string file = c.file.string();
    // Once the file is moved, its path is free and a later save can write a new one.
    if (Files::moveAside(c.file, kAsideSuffix)) {
        log::warning("Preferences file " + file + " is damaged (" + reason +
                     "); starting with empty preferences and keeping it as " + file +
                     std::string(kAsideSuffix));
        return;
    }
    // Makes save return false until load or reset replaces these contents.
    c.protectFile = true;
    log::warning("Preferences file " + file + " is damaged (" + reason +
                 ") and cannot be moved aside; starting with empty preferences and leaving it untouched");
}

// The caller must hold the store's mutex.
void loadLocked(Contents& c) {
    c = Contents{};
    // Set before reading, so a failed load is not tried again on every access.
    c.loaded = true;
    c.file = Files::dataDirectory() / kFileName;
    std::error_code error;
    const auto text = Files::readAllText(c.file, PrefStore::kFileSizeLimit, error);
    // No file at all is the normal first start.
    if (!text && error == std::errc::no_such_file_or_directory) return;
    // Prepared for the case with no text; when there is text, parse overwrites it on failure.
    std::string reason = !text && error == std::errc::file_too_large
                             ? "it is larger than any preferences file"
                             : "it cannot be read: " + error.message();
    auto values = text ? parse(*text, reason) : std::nullopt;
    if (values) {
        c.values = std::move(*values);
    } else {
        keepAside(c, reason);
    }
}

// Runs `action` on the loaded contents under the store's lock.
template <class Action>
auto withContents(Action&& action) {
    // The lock is held while `action` runs and the mutex is not recursive, so an action must not
    // call back into PrefStore. Results are returned by value, so no reference into the map gets
    // out.
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (!s.contents.loaded) loadLocked(s.contents);
    return action(s.contents);
}

template <class T, class Default>
T getTyped(std::string_view key, Default&& defaultValue) {
    return withContents([&](Contents& c) -> T {
        const auto found = c.values.find(key);
        if (found != c.values.end()) {
            // The stored type must match exactly: a key set with setInt gives getFloat its
            // default, with no conversion.
            if (const T* value = std::get_if<T>(&found->second)) return *value;
        }
        return T(std::forward<Default>(defaultValue));
    });
}

// Replaces an old value of whatever type, and marks the contents dirty even if the new value is
// equal.
void setValue(std::string_view key, Value value) {
    withContents([&](Contents& c) {
        c.values.insert_or_assign(std::string(key), std::move(value));
        c.dirty = true;
    });
}

}  // namespace

int PrefStore::getInt(std::string_view key, int defaultValue) {
    return getTyped<int>(key, defaultValue);
}
void PrefStore::setInt(std::string_view key, int value) {
    setValue(key, value);
}

float PrefStore::getFloat(std::string_view key, float defaultValue) {
    return getTyped<float>(key, defaultValue);
}

void PrefStore::setFloat(std::string_view key, float value) {
    // JSON has no way to write NaN or infinity, so they are stopped before reaching the map.
    if (!std::isfinite(value)) {
        log::warning("Preference \"" + std::string(key) +
                     "\" refuses a NaN or infinite value; it keeps its old one");
        return;
    }
    setValue(key, value);
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) {
    return getTyped<std::string>(key, defaultValue);
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    // The string is built explicitly because a string_view does not convert to Value by itself.
    setValue(key, std::string(value));
}

bool PrefStore::hasKey(std::string_view key) {
    // True for a value of any type, so a typed getter may still return its default for this key.
    return withContents([&](Contents& c) { return c.values.find(key) != c.values.end(); });
}

void PrefStore::deleteKey(std::string_view key) {
    withContents([&](Contents& c) {
        const auto found = c.values.find(key);
        // A missing key leaves the dirty flag alone, sparing save a needless write.
        if (found == c.values.end()) return;
        c.values.erase(found);
        c.dirty = true;
    });
}

void PrefStore::deleteAll() {
    withContents([](Contents& c) {
        if (c.values.empty()) return;
        c.values.clear();
        // The next save writes an empty object; the file itself is not deleted.
        c.dirty = true;
    });
}

bool PrefStore::save() {
    return withContents([](Contents& c) {
        // Checked before the dirty flag, so a protected file reports failure even with nothing to
        // write.
        if (c.protectFile) return false;
        if (!c.dirty) return true;
        if (!Files::writeAllTextAtomic(c.file, serialise(c.values))) return false;
        // Cleared only after a successful write, so a failed save can be repeated with the changes
        // intact.
        c.dirty = false;
        return true;
    });
}

void PrefStore::load() {
    auto& s = store();
    // Locks directly, as withContents would load a second time on first use.
    std::lock_guard lock(s.mutex);
    loadLocked(s.contents);
}

void PrefStore::reset() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.contents = Contents{};
}

std::filesystem::path PrefStore::filePath() {
    // Asking for the path also loads the file if needed, since loadLocked is what fills it in.
    return withContents([](Contents& c) { return c.file; });
}

}  // namespace platform
