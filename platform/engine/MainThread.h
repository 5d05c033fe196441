#pragma once
// The main-thread task queue: any thread may enqueue; the frame drains it once, on the main thread,
// running in FIFO order only the actions queued before the drain began.

#include <functional>

namespace platform {

using Callback = std::function<void()>;

class MainThread {
public:
    // Idempotent; called on the main thread at boot, before the publisher SDK starts answering.
    static void ensureCreated();
    static bool isCreated();
    static void enqueue(Callback action);
    // Runs what was queued before this call; actions queued meanwhile wait for the next drain.
    // A throwing action is logged and the drain goes on.
    static void drain();
    static int pending();
};

}  // namespace platform
