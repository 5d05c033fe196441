#pragma once
// The platform's analytics service. Every event the game reports is one name with up to two text
// parameters; names and values travel exactly as given (trailing blanks included, since some of the game's
// event names end in one). On the desktop and headless each event is appended as one JSON line,
//     {"name":"level_complete_4","params":{"star":"3","save":"12"}}
// to "analytics.jsonl" in the data directory, made on the first event. Nothing waits for the service and
// nothing reads its result: a failed write is logged once per file and the event dropped. Safe to call
// from any thread.
//
// Tests install a Capture: while one lives, events are recorded in memory instead of written, so no test
// ever appends to a real player's file.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct AnalyticsEvent {
    using Param = std::pair<std::string, std::string>;  // (name, value)

    std::string name;
    std::vector<Param> params;

    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsSink {
public:
    static constexpr std::size_t kMaxParams = 2;

    // Refused with an error line, and not sent, when there are more than two parameters or two of them
    // share a name.
    static void logEvent(const std::string& name, const std::vector<AnalyticsEvent::Param>& params = {});

    // The one line an event is written as, without the line break.
    static std::string jsonLine(const AnalyticsEvent& event);

    // The file events are appended to, in the current data directory.
    static std::filesystem::path filePath();

    // Records every event sent while it lives. Captures nest; each sees every event.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<AnalyticsEvent> events() const;
        // Only the names, in the order sent.
        std::vector<std::string> names() const;
        void clear();

    private:
        friend class AnalyticsSink;
        std::vector<AnalyticsEvent> events_;
    };
};

}  // namespace platform
