#pragma once
// The phone's own services: the plain vibration and the ringer's mute state. The desktop has neither, so
// vibrating does nothing there and the device is never muted; tests read how often it was asked to vibrate.

namespace platform {

class Device {
public:
    static void vibrate();
    static bool isMuted();

    // How many plain vibrations were asked for since start-up (what a phone would have felt).
    static int vibrationCount();
};

}  // namespace platform
