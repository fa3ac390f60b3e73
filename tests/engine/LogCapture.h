// Collects eng::log lines for the lifetime of one test scope.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testutil {

class LogCapture {
public:
    LogCapture() {
        // The sink holds this, so the object must stay at one address until the destructor clears
        // it.
        eng::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    // Installs an empty sink, not the previous one, so an inner capture that ends also ends an
    // outer one.
    ~LogCapture() { eng::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    // Locks inside lines(), so it must not be called with mutex_ held.
    size_t count() const { return lines().size(); }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace testutil
