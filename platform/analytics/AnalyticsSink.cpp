/*
 * Checks each reported event, then either copies it into every registered capture or, when there
 * is none, appends it as one JSON line to a file. One shared record holds the mutex, the live
 * captures and the last path that failed. Captures enter that list when built and leave it when
 * destroyed, and they guard their own event lists with the same mutex. A refused event is turned
 * away before the lock is taken, so captures do not see it either.
 */
#include "platform/analytics/AnalyticsSink.h"

#include <algorithm>
#include <fstream>
#include <mutex>

#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

constexpr std::string_view kFileName = "analytics.jsonl";

struct Sink {
    std::mutex mutex;
    std::vector<AnalyticsSink::Capture*> captures;
    // The file whose write failed last; its failures are not logged again.
    std::filesystem::path failedFile;
};

Sink& sink() {
    // Built on first use, so a call made during static initialisation still finds it ready.
    static Sink instance;
    return instance;
}

// Why the event cannot be sent, or empty when it can.
std::string refusal(const std::vector<AnalyticsEvent::Param>& params) {
    if (params.size() > AnalyticsSink::kMaxParams) {
        return std::to_string(params.size()) + " parameters, at most 2 are sent";
    }
    // With more than two already refused, this one comparison covers every possible repeat.
    if (params.size() == 2 && params[0].first == params[1].first) {
        return "the parameter name '" + params[0].first + "' is given twice";
    }
    return {};
}

bool append(const std::filesystem::path& file, const std::string& line) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << line << '\n';
    out.flush();
    return static_cast<bool>(out);
}

// The caller must hold the mutex, since failedFile is read and set here. One path is remembered:
// failures on A, A, B, A log three lines.
void writeToFile(Sink& state, const std::string& line) {
    const std::filesystem::path file = AnalyticsSink::filePath();
    if (append(file, line)) return;
    if (state.failedFile == file) return;
    state.failedFile = file;
    log::error("[Analytics] cannot append to " + file.string() + "; events are dropped");
}

}  // namespace

void AnalyticsSink::logEvent(const std::string& name, const std::vector<AnalyticsEvent::Param>& params) {
    if (const std::string why = refusal(params); !why.empty()) {
        log::error("[Analytics] event '" + name + "' not sent: " + why);
        return;
    }
    AnalyticsEvent event{name, params};
    Sink& state = sink();
    std::lock_guard lock(state.mutex);
    if (state.captures.empty()) {
        writeToFile(state, jsonLine(event));
        return;
    }
    for (Capture* capture : state.captures) capture->events_.push_back(event);
}

std::string AnalyticsSink::jsonLine(const AnalyticsEvent& event) {
    Json params = Json::object();
    for (const auto& [key, value] : event.params) params[key] = value;
    const Json line = {{"name", event.name}, {"params", std::move(params)}};
    // The replace handler puts U+FFFD in place of bytes that are not valid UTF-8, where the
    // default handler would throw.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::filesystem::path AnalyticsSink::filePath() {
    return Files::dataDirectory() / kFileName;
}

AnalyticsSink::Capture::Capture() {
    Sink& state = sink();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

AnalyticsSink::Capture::~Capture() {
    Sink& state = sink();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

std::vector<AnalyticsEvent> AnalyticsSink::Capture::events() const {
    std::lock_guard lock(sink().mutex);
    return events_;
}

std::vector<std::string> AnalyticsSink::Capture::names() const {
    std::lock_guard lock(sink().mutex);
    std::vector<std::string> names;
    names.reserve(events_.size());
    for (const AnalyticsEvent& event : events_) names.push_back(event.name);
    return names;
}

void AnalyticsSink::Capture::clear() {
    std::lock_guard lock(sink().mutex);
    events_.clear();
}

}  // namespace platform
