/*
 * Passes tasks from other threads to the GL thread through one vector guarded by a mutex, and
 * remembers which thread marked itself as the GL thread.
 */
#include "engine/scheduler/GLThreadQueue.h"

namespace engine {

GLThreadQueue* GLThreadQueue::shared() {
    // Never destroyed: worker threads may still post while the process exits.
    static auto* queue = new GLThreadQueue();
    return queue;
}

void GLThreadQueue::post(std::function<void()> task) {
    if (!task)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::size_t GLThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap. Tasks run unlocked, because one that calls post() would
        // otherwise block on the mutex its own thread holds.
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& task : batch) task();
    return batch.size();
}

std::size_t GLThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

void GLThreadQueue::clear() {
    // Declared before the lock, so it is destroyed after the unlock and destructors of captured
    // objects may use the queue.
    std::vector<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(tasks_);
}

void GLThreadQueue::markGLThread() {
    std::lock_guard<std::mutex> lock(mutex_);
    glThread_ = std::this_thread::get_id();
    glThreadMarked_ = true;
}

bool GLThreadQueue::isGLThread() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return glThreadMarked_ && glThread_ == std::this_thread::get_id();
}

}  // namespace engine
