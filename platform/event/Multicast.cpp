/*
 * Holds the event template's two warnings as plain functions, so Multicast.h can report them
 * without including the log header.
 */
#include "platform/event/Multicast.h"

#include "platform/log/Log.h"

namespace platform::detail {

void noteExpiredHandler() {
#ifndef NDEBUG
    log::warning("Multicast: skipped and dropped a handler whose target was destroyed (a missed remove?)");
#endif
}

void noteEmptyHandler() {
    log::warning("Multicast: an empty handler was not added");
}

}  // namespace platform::detail
