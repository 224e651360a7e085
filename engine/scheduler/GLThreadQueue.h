#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Tasks that other threads (texture loads, HTTP replies, downloads, Java-side events) hand to the GL thread.
// Director::mainLoop drains it once per frame, in arrival order.
class GLThreadQueue {
public:
    static GLThreadQueue* shared();

    // Safe from any thread.
    void post(std::function<void()> task);
    // Runs the tasks queued so far, in arrival order. Tasks posted while draining run at the next drain,
    // so a task that re-posts itself cannot stall the frame. Returns how many ran.
    std::size_t drain();
    std::size_t pendingCount() const;
    // Drops queued tasks unrun (shutdown).
    void clear();

    // The thread that runs the frame loop marks itself; isGLThread() answers for the calling thread.
    void markGLThread();
    bool isGLThread() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    std::thread::id glThread_;
    bool glThreadMarked_ = false;
};

}  // namespace engine
