#pragma once
// The three analytics services the engine-side SDK stack reports to: mobile analytics (named events with
// text pairs), game analytics (design events, through two components on an object of its own) and install
// attribution (named events). This platform carries none of them, so mobile-analytics events go to the
// engine's analytics sink, and every call is also kept in memory while a ServiceCapture lives, for tests
// to read. The services' keys are held by no one here; a secret key is never recorded as given.

#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "publisher/IZRVSDK.h"

namespace Zorva {

struct ServiceCall {
    std::string service;    // "stats", "gamestats" or "attribution"
    std::string operation;  // "start", "event", "design", ...
    std::vector<std::string> args;

    bool operator==(const ServiceCall&) const = default;
};

// Records every service call made while it lives. Captures nest; each sees every call.
class ServiceCapture {
public:
    ServiceCapture();
    ~ServiceCapture();
    ServiceCapture(const ServiceCapture&) = delete;
    ServiceCapture& operator=(const ServiceCapture&) = delete;

    std::vector<ServiceCall> calls() const;
    // Only the calls to one service, in order.
    std::vector<ServiceCall> callsTo(const std::string& service) const;
    void clear();

    static void Record(ServiceCall call);

private:
    std::vector<ServiceCall> calls_;
};

// Mobile analytics.
class StatsService {
public:
    StatsService() = delete;
    static void Start(const std::string& appKey, const std::string& channel);
    static void SetLogEnabled(bool enabled);
    static void Event(const std::string& name, const StringDictionary& pairs = {});
};

// Install attribution, addressed by its key.
class AttributionService {
public:
    AttributionService() = delete;
    static void Connect(const std::string& key);
    static void Event(const std::string& key, const std::string& name);
};

// Game analytics: this component and GameStatsTracker live together on the service's own object.
class GameStatsService : public platform::Behaviour {
public:
    static void Initialize();
    static void ConfigureBuild(const std::string& build);
    // The secret key is recorded only as given or not.
    static void Init(const std::string& gameKey, const std::string& secretKey);
    static void DesignEvent(const std::string& eventName);
    // The service's own warning when a second object of it is about to be made.
    static constexpr const char* kDuplicateWarning =
        "GameStats: only one GameStats object may exist in a scene; using the one there.";
};

class GameStatsTracker : public platform::Behaviour {};

}  // namespace Zorva
