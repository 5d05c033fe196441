/*
 * Hands each log line to every registered Capture and, when echo is on, to stderr. The
 * per-severity functions all go through write(). One mutex guards both the list of captures and
 * the lines inside them, so one thread can read a Capture while another logs; the two switches are
 * atomics, set without the mutex.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform::log {
namespace {

// Built on first use, like the list below, so logging also works while other files' statics are
// still being initialised.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::vector<Capture*>& captures() {
    static std::vector<Capture*> list;
    return list;
}
std::atomic<bool> g_enabled{true};
std::atomic<bool> g_echo{true};

const char* prefix(LogSeverity severity) {
    switch (severity) {
        case LogSeverity::Debug:
            return "debug";
        case LogSeverity::Info:
            return "info";
        case LogSeverity::Warning:
            return "warning";
        case LogSeverity::Error:
            return "error";
        case LogSeverity::Exception:
            return "exception";
    }
    return "?";
}

}  // namespace

void write(LogSeverity severity, std::string_view text) {
    // Off means captures receive nothing either, and the mutex is not touched.
    if (!g_enabled.load()) return;
    std::lock_guard lock(logMutex());
    // append() takes no lock because write() already holds it; std::mutex is not recursive, so it
    // must not lock again. Captures also get Debug lines, which the echo leaves out.
    for (Capture* c : captures()) c->append(severity, text);
    if (g_echo.load() && severity != LogSeverity::Debug) {
        // A string_view need not end in a null, so the precision limits how much is printed.
        std::fprintf(stderr, "[%s] %.*s\n", prefix(severity), static_cast<int>(text.size()), text.data());
    }
}

void debug(std::string_view text) {
    write(LogSeverity::Debug, text);
}
void info(std::string_view text) {
    write(LogSeverity::Info, text);
}
void warning(std::string_view text) {
    write(LogSeverity::Warning, text);
}
void error(std::string_view text) {
    write(LogSeverity::Error, text);
}
void exception(std::string_view text) {
    write(LogSeverity::Exception, text);
}

void setEnabled(bool on) {
    g_enabled.store(on);
}
bool enabled() {
    return g_enabled.load();
}
void setEcho(bool on) {
    g_echo.store(on);
}

Capture::Capture() {
    std::lock_guard lock(logMutex());
    captures().push_back(this);
}

Capture::~Capture() {
    std::lock_guard lock(logMutex());
    auto& list = captures();
    // Unregistering under the mutex means write() never appends to a Capture that has gone.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Capture::append(LogSeverity severity, std::string_view text) {
    lines_.push_back({severity, std::string(text)});
}

std::vector<LogEntry> Capture::entries() const {
    // The copy is made while the lock is held, so the caller's list does not change with later
    // logging.
    std::lock_guard lock(logMutex());
    return lines_;
}

int Capture::count(LogSeverity severity, std::string_view part) const {
    std::lock_guard lock(logMutex());
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogEntry& e) {
        // An empty part is found in every text, so it counts all lines of that severity.
        return e.severity == severity && e.text.find(part) != std::string::npos;
    }));
}

bool Capture::contains(std::string_view part) const {
    std::lock_guard lock(logMutex());
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogEntry& e) { return e.text.find(part) != std::string::npos; });
}

void Capture::clear() {
    std::lock_guard lock(logMutex());
    lines_.clear();
}

}  // namespace platform::log
