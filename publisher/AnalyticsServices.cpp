/*
 * Turns each analytics call into a ServiceCall record and copies it into every ServiceCapture
 * alive at that moment; with none alive, the record is dropped. The captures register themselves
 * on construction and leave on destruction, and one mutex guards both that list and the calls each
 * has gathered. Only StatsService::Event goes further and also passes its event to the engine's
 * analytics sink.
 */
#include "publisher/AnalyticsServices.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/analytics/AnalyticsSink.h"

namespace Zorva {

namespace {

// A function-local static is built on first use, so a capture or a call made during static
// initialisation still finds a ready mutex. The list below relies on the same rule.
std::mutex& captureMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<ServiceCapture*>& captures() {
    static std::vector<ServiceCapture*> active;
    return active;
}

}  // namespace

ServiceCapture::ServiceCapture() {
    std::lock_guard lock(captureMutex());
    captures().push_back(this);
}

ServiceCapture::~ServiceCapture() {
    std::lock_guard lock(captureMutex());
    std::erase(captures(), this);
}

std::vector<ServiceCall> ServiceCapture::calls() const {
    std::lock_guard lock(captureMutex());
    return calls_;
}

std::vector<ServiceCall> ServiceCapture::callsTo(const std::string& service) const {
    std::vector<ServiceCall> found;
    // Takes no lock itself: calls() locks, and the mutex is not recursive. The loop runs over the
    // copy it returns, so moving entries out leaves the capture's own record intact.
    for (ServiceCall& call : calls()) {
        if (call.service == service) found.push_back(std::move(call));
    }
    return found;
}

void ServiceCapture::clear() {
    std::lock_guard lock(captureMutex());
    calls_.clear();
}

void ServiceCapture::Record(ServiceCall call) {
    std::lock_guard lock(captureMutex());
    for (ServiceCapture* capture : captures()) capture->calls_.push_back(call);
}

void StatsService::Start(const std::string& appKey, const std::string& channel) {
    ServiceCapture::Record({"stats", "start", {appKey, channel}});
}

void StatsService::SetLogEnabled(bool enabled) {
    ServiceCapture::Record({"stats", "log", {enabled ? "True" : "False"}});
}

void StatsService::Event(const std::string& name, const StringDictionary& pairs) {
    std::vector<platform::AnalyticsEvent::Param> params(pairs.begin(), pairs.end());
    // The arguments are flattened in the dictionary's order: name "win" with the pair level=3 is
    // recorded as {"win", "level", "3"}.
    std::vector<std::string> args{name};
    for (const auto& [key, value] : pairs) {
        args.push_back(key);
        args.push_back(value);
    }
    ServiceCapture::Record({"stats", "event", std::move(args)});
    // Record has released the mutex by now, so the sink runs outside the lock.
    platform::AnalyticsSink::logEvent(name, params);
}

void AttributionService::Connect(const std::string& key) {
    ServiceCapture::Record({"attribution", "connect", {key}});
}

void AttributionService::Event(const std::string& key, const std::string& name) {
    ServiceCapture::Record({"attribution", "event", {key, name}});
}

void GameStatsService::Initialize() {
    ServiceCapture::Record({"gamestats", "initialize", {}});
}

void GameStatsService::ConfigureBuild(const std::string& build) {
    ServiceCapture::Record({"gamestats", "build", {build}});
}

void GameStatsService::Init(const std::string& gameKey, const std::string& secretKey) {
    ServiceCapture::Record({"gamestats", "init", {gameKey, secretKey.empty() ? "" : "(given)"}});
}

void GameStatsService::DesignEvent(const std::string& eventName) {
    ServiceCapture::Record({"gamestats", "design", {eventName}});
}

}  // namespace Zorva
