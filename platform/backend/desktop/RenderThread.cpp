/*
 * Runs queued tasks in order on one thread, with mutex_ guarding the queue and both flags. The
 * context is released on one thread before the other makes it current, at the start and again at
 * the end.
 */
#include "platform/backend/desktop/RenderThread.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace platform::desktop {

RenderThread::RenderThread() : window_(SDL_GL_GetCurrentWindow()), context_(SDL_GL_GetCurrentContext()) {
    if (!context_) log::error("The renderer was made without a current GL context: nothing will be drawn");
    // A context is current on one thread at a time.
    SDL_GL_MakeCurrent(window_, nullptr);
    thread_ = std::thread([this] { loop(); });
}

RenderThread::~RenderThread() {
    {
        // Set under the lock so the loop cannot miss it between testing its condition and going to
        // sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void RenderThread::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void RenderThread::finish() {
    std::unique_lock lock(mutex_);
    // A running task has already left the queue, hence the second test. Called from within a task,
    // this would wait forever.
    idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void RenderThread::loop() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        // Stopping alone does not end the loop; queued tasks run first.
        if (tasks_.empty()) break;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        // Unlocked so that other threads, or the task itself, can post meanwhile.
        lock.unlock();
        task();
        lock.lock();
        running_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
    SDL_GL_MakeCurrent(window_, nullptr);
}

}  // namespace platform::desktop
