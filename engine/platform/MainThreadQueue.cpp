#include "engine/platform/MainThreadQueue.h"

namespace eng {

MainThreadQueue* MainThreadQueue::getInstance() {
    static MainThreadQueue instance;
    return &instance;
}

void MainThreadQueue::post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(task));
}

size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(pending_);
    }
    // Run outside the lock so that tasks can post (for the next drain) without deadlocking.
    for (auto& task : batch) task();
    return batch.size();
}

size_t MainThreadQueue::clear() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(pending_);
    }
    return dropped.size();  // closures are destroyed outside the lock
}

}  // namespace eng
