// Collects log lines for the duration of a test.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

// The sink holds this object's address, so the destructor replaces it before the mutex and the
// lines go away.
class LogCapture {
public:
    LogCapture() {
        eng::setLogSink([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogCapture() { eng::setLogSink({}); }

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool contains(const std::string& part) const {
        // Searches the copy that lines() returns, so the mutex is free during the search and a
        // line logged meanwhile is not seen.
        for (const auto& l : lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    size_t count() const { return lines().size(); }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};
