/*
 * Keeps the vibration count in an atomic, so requests from several threads are all counted.
 */
#include "platform/device/Device.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<int> g_vibrations{0};

}  // namespace

void Device::vibrate() {
    ++g_vibrations;
}

bool Device::isMuted() {
    return false;
}

int Device::vibrationCount() {
    return g_vibrations.load();
}

}  // namespace platform
