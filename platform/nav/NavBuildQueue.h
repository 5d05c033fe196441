#pragma once
// Engine-internal: the navigation builders' worker pool. The main thread submits jobs (one per build
// request, each a list of tile tasks over one snapshot); workers build the tiles; the main thread takes the
// finished jobs back strictly in submission order, so a later request always lands after an earlier one.
//
// Submitting does not wake the workers: waking a thread costs the waker a system call and, on a busy
// machine, often its time slice. The navigation step wakes them once per frame for whatever was submitted.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/nav/NavTileBuilder.h"

namespace platform::detail {

struct NavTileTask {
    NavTileCoord coord;
    std::uint64_t hash = 0;  // of the sources it reads; 0 for a tile that becomes empty
    std::vector<int> sources;
    std::vector<int> volumes;
    // A newer request rebuilds this tile, so building or applying this one would be wasted.
    std::atomic<bool> superseded{false};
    NavTileResult result;
};

// Job and task records are kept by their surface once applied and filled again by later requests, so a steady
// stream of local updates reuses their lists instead of allocating new ones.
struct NavBuildJob {
    std::uint32_t surfaceId = 0;
    NavBuildConfig config;
    NavSnapshot snapshot;  // filled on the main thread before submission, read-only after
    std::vector<std::unique_ptr<NavTileTask>> tasks;
    // Its surface went away or a synchronous build replaced it: nothing of it is applied.
    std::atomic<bool> discarded{false};
    int unfinished = 0;  // guarded by the queue's mutex
};

class NavBuildQueue {
public:
    explicit NavBuildQueue(int workerCount);
    // Workers finish the task in hand and stop; jobs not taken are dropped.
    ~NavBuildQueue();
    NavBuildQueue(const NavBuildQueue&) = delete;
    NavBuildQueue& operator=(const NavBuildQueue&) = delete;

    void submit(std::shared_ptr<NavBuildJob> job);
    // Sets workers on the queued tiles.
    void wake();
    // Appends the finished jobs from the front of the submission order, up to the first one still building.
    void takeFinished(std::vector<std::shared_ptr<NavBuildJob>>& done);
    // Builds whatever is still queued, on the workers and on this thread, waits for them, and appends every
    // job in submission order.
    void takeAll(std::vector<std::shared_ptr<NavBuildJob>>& done);
    // The same, taking nothing.
    void finishAll();
    bool empty() const;

    static int defaultWorkerCount();

private:
    struct Work {
        NavBuildJob* job;
        NavTileTask* task;
    };

    void workerLoop();
    // Runs one queued task with the lock released meanwhile; false when none was queued.
    bool runOne(std::unique_lock<std::mutex>& lock);
    void finish(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Work> work_;
    std::deque<std::shared_ptr<NavBuildJob>> jobs_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace platform::detail
