#pragma once
// The engine log: info, warning, error and exception lines, safe to write from any thread (the Java SDK
// answers log from its own threads). Lines go to stderr, and to every active Capture (tests read them).
// Debug lines (chatter of the libraries under the engine) go to the captures only, never to the terminal.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogSeverity { Debug, Info, Warning, Error, Exception };

struct LogEntry {
    LogSeverity severity;
    std::string text;
};

namespace log {

void debug(std::string_view text);
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void exception(std::string_view text);
void write(LogSeverity severity, std::string_view text);

// The global switch: while off, nothing is written anywhere.
void setEnabled(bool on);
bool enabled();

// While off (the default under tests that capture), lines reach only the captures, not stderr.
void setEcho(bool on);

// Collects every line written while it lives. Captures nest; each sees every line.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<LogEntry> entries() const;
    // Lines of the given severity whose text contains `part`.
    int count(LogSeverity severity, std::string_view part = {}) const;
    bool contains(std::string_view part) const;
    void clear();

private:
    friend void write(LogSeverity, std::string_view);
    void append(LogSeverity severity, std::string_view text);
    std::vector<LogEntry> lines_;
};

}  // namespace log
}  // namespace platform
