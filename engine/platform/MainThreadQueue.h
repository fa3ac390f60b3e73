// Work handed to the main thread from any other thread (HTTP worker, save writer, host callbacks).
//
// post() may be called from any thread; drain() runs on the main thread (the director calls it at
// the start of each frame) and runs everything queued before it started, in posting order. A
// closure posted while drain() runs, even by a closure of that drain, waits for the next drain.
// Nothing runs while the frame loop is stopped: work waits until it runs again.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    static MainThreadQueue* getInstance();

    void post(std::function<void()> task);
    // Returns how many tasks ran.
    size_t drain();
    // Drops everything queued without running it; returns how many were dropped. The test kit calls
    // it so that work one test posted never runs in the next test's frames.
    size_t clear();

private:
    MainThreadQueue() = default;

    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace eng
