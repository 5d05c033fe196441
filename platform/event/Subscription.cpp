#include "platform/event/Subscription.h"

#include <utility>

namespace platform {

Subscription::Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        remove_ = std::exchange(other.remove_, nullptr);
    }
    return *this;
}

void Subscription::reset() {
    // Cleared before the call, so a removal that ends up destroying this token does not run twice.
    if (auto remove = std::exchange(remove_, nullptr)) remove();
}

}  // namespace platform
