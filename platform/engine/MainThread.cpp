/*
 * Holds one process-wide queue behind a mutex: enqueue appends under the lock, and drain swaps the
 * whole queue out and runs it unlocked. The created flag is separate; neither enqueue nor drain
 * checks it.
 */
#include "platform/engine/MainThread.h"

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>

#include "platform/log/Log.h"

namespace platform {
namespace {

std::mutex g_mutex;
std::deque<Callback> g_queue;
std::atomic<bool> g_created{false};

}  // namespace

void MainThread::ensureCreated() { g_created.store(true); }
bool MainThread::isCreated() { return g_created.load(); }

void MainThread::enqueue(Callback action) {
    if (!action) return;
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(action));
}

void MainThread::drain() {
    std::unique_lock lock(g_mutex);
    // Even an empty deque allocates, and most frames have nothing queued.
    if (g_queue.empty()) return;
    std::deque<Callback> batch;
    batch.swap(g_queue);
    // Released before the actions run, since the mutex is not recursive and an action that calls
    // enqueue would otherwise deadlock.
    lock.unlock();
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            log::exception(std::string("main-thread action failed: ") + e.what());
        } catch (...) {
            log::exception("main-thread action failed");
        }
    }
}

int MainThread::pending() {
    std::lock_guard lock(g_mutex);
    return static_cast<int>(g_queue.size());
}

}  // namespace platform
