#include "platform/nav/NavBuildQueue.h"

#include <pthread.h>

#include <algorithm>

namespace platform::detail {
namespace {

void build(NavBuildJob& job, NavTileTask& task) {
    if (job.discarded.load(std::memory_order_relaxed) || task.superseded.load(std::memory_order_relaxed))
        return;
    task.result = buildNavTile(job.config, job.snapshot, task.sources, task.volumes, task.coord);
}

}  // namespace

int NavBuildQueue::defaultWorkerCount() {
    // A few threads: tile builds are short, and the game and the other engineers' builds share the machine.
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u));
}

NavBuildQueue::NavBuildQueue(int workerCount) {
    for (int i = 0; i < std::max(workerCount, 1); ++i) workers_.emplace_back([this] { workerLoop(); });
}

NavBuildQueue::~NavBuildQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void NavBuildQueue::submit(std::shared_ptr<NavBuildJob> job) {
    std::lock_guard lock(mutex_);
    job->unfinished = static_cast<int>(job->tasks.size());
    for (auto& task : job->tasks) work_.push_back({job.get(), task.get()});
    jobs_.push_back(std::move(job));
}

void NavBuildQueue::wake() {
    std::size_t queued = 0;
    {
        std::lock_guard lock(mutex_);
        queued = work_.size();
    }
    // One worker per tile: waking them all for a one-tile update costs more than the tile.
    for (std::size_t i = 0; i < std::min(queued, workers_.size()); ++i) wake_.notify_one();
}

void NavBuildQueue::takeFinished(std::vector<std::shared_ptr<NavBuildJob>>& done) {
    std::lock_guard lock(mutex_);
    while (!jobs_.empty() && jobs_.front()->unfinished == 0) {
        done.push_back(std::move(jobs_.front()));
        jobs_.pop_front();
    }
}

void NavBuildQueue::finishAll() {
    std::unique_lock lock(mutex_);
    finish(lock);
}

void NavBuildQueue::finish(std::unique_lock<std::mutex>& lock) {
    // This thread takes a tile itself, so a one-tile update wakes nobody.
    for (std::size_t i = 1; i < std::min(work_.size(), workers_.size() + 1); ++i) wake_.notify_one();
    while (runOne(lock)) {
    }
    finished_.wait(lock, [this] {
        return std::ranges::all_of(jobs_, [](const auto& job) { return job->unfinished == 0; });
    });
}

void NavBuildQueue::takeAll(std::vector<std::shared_ptr<NavBuildJob>>& done) {
    std::unique_lock lock(mutex_);
    finish(lock);
    done.insert(done.end(), std::make_move_iterator(jobs_.begin()), std::make_move_iterator(jobs_.end()));
    jobs_.clear();
}

bool NavBuildQueue::empty() const {
    std::lock_guard lock(mutex_);
    return jobs_.empty();
}

void NavBuildQueue::workerLoop() {
    // Named apart from the main thread, which profilers otherwise show under the same process name: Recast
    // on a worker must not pass for Recast on the frame.
    pthread_setname_np(pthread_self(), "navbuild");
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (stopping_) return;
        runOne(lock);
    }
}

bool NavBuildQueue::runOne(std::unique_lock<std::mutex>& lock) {
    if (work_.empty()) return false;
    const Work work = work_.front();
    work_.pop_front();
    lock.unlock();
    build(*work.job, *work.task);
    lock.lock();
    if (--work.job->unfinished == 0) finished_.notify_all();
    return true;
}

}  // namespace platform::detail
