#pragma once
// The thread that owns the GL context: it takes over the context current on the thread that makes it,
// runs the tasks handed to it one after another, and gives the context back when it ends (so whoever
// made it may delete it). Every GL call of the renderer runs on it; the main thread only hands over work.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

struct SDL_Window;

namespace platform::desktop {

class RenderThread {
public:
    RenderThread();
    // Runs what is left, then ends the thread.
    ~RenderThread();
    RenderThread(const RenderThread&) = delete;
    RenderThread& operator=(const RenderThread&) = delete;

    void post(std::function<void()> task);
    // Blocks until every task posted so far has run.
    void finish();

private:
    void loop();

    SDL_Window* window_;
    void* context_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false;  // a task is running
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform::desktop
