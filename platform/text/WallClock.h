#pragma once
// The local date and time of the device. The game reads it only through WallClock::now(), so tests and bot
// play can pin "now" with a FakeWallClock and stay deterministic; game time never comes from here.

#include "platform/text/DateTime.h"

namespace platform {

class WallClockSource {
public:
    virtual ~WallClockSource() = default;
    virtual DateTime now() const = 0;
};

class WallClock {
public:
    // The installed source's time, else the system's local time.
    static DateTime now();
    // nullptr goes back to the system clock. The source must outlive its installation.
    static void install(const WallClockSource* source);
    static const WallClockSource* installed();
};

// Installs itself for its lifetime and puts the previous source back when it goes.
class FakeWallClock : public WallClockSource {
public:
    explicit FakeWallClock(DateTime start);
    ~FakeWallClock() override;
    FakeWallClock(const FakeWallClock&) = delete;
    FakeWallClock& operator=(const FakeWallClock&) = delete;

    void set(DateTime now) { now_ = now; }
    DateTime now() const override { return now_; }

private:
    DateTime now_;
    const WallClockSource* previous_;
};

}  // namespace platform
