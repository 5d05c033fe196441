#include "platform/text/WallClock.h"

#include <atomic>
#include <ctime>

namespace platform {
namespace {

// Atomic because the Java SDK's threads may ask for the time while a test swaps the source.
std::atomic<const WallClockSource*> g_source{nullptr};

DateTime systemLocalNow() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return DateTime{};
    // A leap second reads as :59, so the value is always a valid time of day.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace

DateTime WallClock::now() {
    const WallClockSource* source = g_source.load();
    return source ? source->now() : systemLocalNow();
}

void WallClock::install(const WallClockSource* source) {
    g_source.store(source);
}
const WallClockSource* WallClock::installed() {
    return g_source.load();
}

FakeWallClock::FakeWallClock(DateTime start) : now_(start), previous_(WallClock::installed()) {
    WallClock::install(this);
}

FakeWallClock::~FakeWallClock() {
    WallClock::install(previous_);
}

}  // namespace platform
